#pragma once
// What the Sample and Analysis tabs share: the table on the left; on the right the number of
// blank labels and the three group buttons (whose dialogs connect to the ...Requested
// signals); the rows Create Group stores; and the group Create Group last stored into, held
// by name so that it can be looked up again after the library replaced its groups. A page
// adds its own boxes above the blank count (AddSideField) and says how its library finds a
// group by name.

#include "groups/GroupLibrary.h"
#include "shell/qt/SamplePage.h"

#include <string>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace vintrel {

class BlankCountBox;
class CItemGrid;

class ItemGridPage : public SamplePage {
    Q_OBJECT
public:
    ~ItemGridPage() override;

    // Takes the blank count from its box; false (after the message) when it fails its
    // check. The sheet asks this before it lets the user leave the tab.
    bool TakeControls() override;

    // Create Group's rows: the rows in use that have a name.
    std::vector<GroupRow> GroupRows() const;

    // Where the remembered group is looked up; may be null (no library: nothing is
    // remembered).
    void SetLibrary(GroupLibrary* library) { library_ = library; }
    // The library replaced its groups: look the remembered group up again by name.
    void RefreshRememberedGroup();
    // The sheet's call after a library reload or a confirmed Edit Group dialog.
    void GroupLibraryChanged() { RefreshRememberedGroup(); }

    BlankCountBox& BlankBox() { return *blankBox_; }
    QPushButton& SelectButton() { return *select_; }
    QPushButton& CreateButton() { return *create_; }
    QPushButton& EditButton() { return *edit_; }

signals:
    void SelectFromGroupRequested();
    void CreateGroupRequested();
    void EditGroupRequested();

protected:
    // grid: the page's table, made without a parent (the page takes it); blankTitle: the
    // label of the blank count box, with its mnemonic.
    ItemGridPage(CItemGrid* grid, const QString& blankTitle, QWidget* parent);

    // The table given to the constructor.
    CItemGrid& ItemGrid() const { return *grid_; }
    // Puts a labelled box above the blank count, in the order of the calls.
    void AddSideField(const QString& title, QWidget* box);
    // Tab order: the table, the side boxes, the blank count, the buttons.
    void SetTabOrder();

    // The blank count last taken from the box (0 to 100); the same for the print job, taking
    // the box's text first (a bad entry is reported and the previous number kept).
    int Blank() const { return blank_; }
    int TakeBlankCount();
    // Create Group's first check: false, after the warning, when no row is in use.
    bool CheckRowsForGroup(const char* caption, const char* text);

    // The remembered group's name ("" for none), and the page's own lookup in its library.
    void RememberName(const std::string& name) { rememberedName_ = name; }
    virtual void LookUpRemembered(GroupLibrary* library, const std::string& name) = 0;

private:
    CItemGrid* grid_;
    QVBoxLayout* fields_;
    QList<QWidget*> sideBoxes_;
    BlankCountBox* blankBox_;
    QPushButton* select_;
    QPushButton* create_;
    QPushButton* edit_;
    int blank_ = 0;
    GroupLibrary* library_ = nullptr;
    std::string rememberedName_;
};

}  // namespace vintrel
