#pragma once
// The Analysis tab: the project's analyses in a CAnalyteGrid, the number of blank analyses
// and the three group buttons (whose dialogs connect to the ...Requested signals). The
// document owns the analyses: Load fills the table, and every change in the table asks the
// view for a store (PageNotify(0, 1)).

#include "groups/GroupLibrary.h"
#include "shell/qt/SamplePage.h"

#include <string>
#include <vector>

class QPushButton;

namespace vintrel {

class BlankCountBox;
class CAnalyte;
class CAnalyteGrid;
class CAnalyteGroup;

class AnalytePage : public SamplePage {
    Q_OBJECT
public:
    explicit AnalytePage(QWidget* parent = nullptr);
    ~AnalytePage() override;

    int PageNumber() const override { return kAnalysis; }
    void Load(CSampleDoc& doc) override { LoadAnalyses(doc); }
    void Store(CSampleDoc& doc) override { StoreAnalyses(doc); }

    // Fills the table from the document (no store follows: the document stays unmodified).
    void LoadAnalyses(CSampleDoc& doc);
    // Replaces the document's analyses by the table's rows.
    void StoreAnalyses(CSampleDoc& doc);

    CAnalyteGrid& Grid() { return *grid_; }
    // The number of blank analyses last taken from the box (0 to 100).
    int BlankAnalyses() const { return blank_; }
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankAnalysisCount();
    // Takes Blank Analyses from its box; false (after the message) when it fails its check.
    // The sheet asks this before it lets the user leave the tab.
    bool TakeControls() override;

    // Select From Group's result: appends the picked analyses after the rows in use (those
    // that do not fit are reported) and asks for a store.
    void AppendFromGroup(const std::vector<CAnalyte>& picked);
    // Create Group's rows: the rows in use that have an analysis name.
    std::vector<GroupRow> GroupRows() const;
    // Create Group's first check: false, after the warning, when no row is in use.
    bool CheckRowsForGroup();

    // Where RememberedGroup is looked up; may be null (no library: nothing is remembered).
    void SetLibrary(GroupLibrary* library) { library_ = library; }
    // The group Create Group last stored into, or null.
    CAnalyteGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CAnalyteGroup* group);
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

private:
    CAnalyteGrid* grid_;
    BlankCountBox* blankBox_;
    QPushButton* select_;
    QPushButton* create_;
    QPushButton* edit_;
    int blank_ = 0;
    GroupLibrary* library_ = nullptr;
    CAnalyteGroup* remembered_ = nullptr;
    std::string rememberedName_;
};

}  // namespace vintrel
