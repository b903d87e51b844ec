#pragma once
// The Sample tab: the project's samples in a CSampleGrid, the Matrix Type default for new
// rows, the number of blank samples and the three group buttons (whose dialogs connect to
// the ...Requested signals). The document owns the samples: Load fills the table, and every
// change in the table asks the view for a store (PageNotify(0, 1)).

#include "groups/GroupLibrary.h"
#include "shell/qt/SamplePage.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace vintrel {

class BlankCountBox;
class CSample;
class CSampleGrid;
class CSampleGroup;

class SampleGridPage : public SamplePage {
    Q_OBJECT
public:
    explicit SampleGridPage(QWidget* parent = nullptr);
    ~SampleGridPage() override;

    int PageNumber() const override { return kSample; }
    void Load(CSampleDoc& doc) override { LoadSamples(doc); }
    void Store(CSampleDoc& doc) override { StoreSamples(doc); }

    // Fills the table from the document (no store follows: the document stays unmodified).
    void LoadSamples(CSampleDoc& doc);
    // Replaces the document's samples by the table's rows.
    void StoreSamples(CSampleDoc& doc);

    CSampleGrid& Grid() { return *grid_; }
    // The number of blank samples last taken from the box (0 to 100).
    int BlankSamples() const { return blank_; }
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankSampleCount();
    // Takes Matrix Type and Blank Samples from their boxes; false (after the message) when
    // the number fails its check. The sheet asks this before it lets the user leave the tab.
    bool TakeControls() override;

    // Select From Group's result: appends the picked samples after the rows in use (those
    // that do not fit are reported) and asks for a store.
    void AppendFromGroup(const std::vector<CSample>& picked);
    // Create Group's rows: the rows in use that have a sample name.
    std::vector<GroupRow> GroupRows() const;
    // Create Group's first check: false, after the warning, when no row is in use.
    bool CheckRowsForGroup();

    // Where RememberedGroup is looked up; may be null (no library: nothing is remembered).
    void SetLibrary(GroupLibrary* library) { library_ = library; }
    // The group Create Group last stored into, or null.
    CSampleGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CSampleGroup* group);
    // The library replaced its groups: look the remembered group up again by name.
    void RefreshRememberedGroup();
    // The sheet's call after a library reload or a confirmed Edit Group dialog.
    void GroupLibraryChanged() { RefreshRememberedGroup(); }

    QComboBox& MatrixTypeBox() { return *matrixType_; }
    BlankCountBox& BlankBox() { return *blankBox_; }
    QPushButton& SelectButton() { return *select_; }
    QPushButton& CreateButton() { return *create_; }
    QPushButton& EditButton() { return *edit_; }

signals:
    void SelectFromGroupRequested();
    void CreateGroupRequested();
    void EditGroupRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MatrixTypeChosen();

    CSampleGrid* grid_;
    QComboBox* matrixType_;
    BlankCountBox* blankBox_;
    QPushButton* select_;
    QPushButton* create_;
    QPushButton* edit_;
    int blank_ = 0;
    bool matrixTyped_ = false;
    GroupLibrary* library_ = nullptr;
    CSampleGroup* remembered_ = nullptr;
    std::string rememberedName_;
};

}  // namespace vintrel
