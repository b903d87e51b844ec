#pragma once
// The Sample tab: the project's samples in a CSampleGrid, the Matrix Type default for new
// rows, the number of blank samples and the three group buttons (ItemGridPage). The document
// owns the samples: Load fills the table, and every change in the table asks the view for a
// store (PageNotify(0, 1)).

#include "shell/qt/ItemGridPage.h"

#include <vector>

class QComboBox;

namespace vintrel {

class CSample;
class CSampleGrid;
class CSampleGroup;

class SampleGridPage : public ItemGridPage {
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

    CSampleGrid& Grid() const;
    // The number of blank samples last taken from the box (0 to 100).
    int BlankSamples() const { return Blank(); }
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankSampleCount() { return TakeBlankCount(); }
    // Takes Matrix Type and Blank Samples from their boxes; false (after the message) when
    // the number fails its check. The sheet asks this before it lets the user leave the tab.
    bool TakeControls() override;

    // Select From Group's result: appends the picked samples after the rows in use (those
    // that do not fit are reported) and asks for a store.
    void AppendFromGroup(const std::vector<CSample>& picked);
    // Create Group's first check: false, after the warning, when no row is in use.
    bool CheckRowsForGroup();

    // The group Create Group last stored into, or null.
    CSampleGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CSampleGroup* group);

    QComboBox& MatrixTypeBox() { return *matrixType_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LookUpRemembered(GroupLibrary* library, const std::string& name) override;
    void MatrixTypeChosen();

    QComboBox* matrixType_;
    bool matrixTyped_ = false;
    CSampleGroup* remembered_ = nullptr;
};

}  // namespace vintrel
