#pragma once
// The Analysis tab: the project's analyses in a CAnalyteGrid, the number of blank analyses
// and the three group buttons (ItemGridPage). The document owns the analyses: Load fills the
// table, and every change in the table asks the view for a store (PageNotify(0, 1)).

#include "shell/qt/ItemGridPage.h"

#include <vector>

namespace vintrel {

class CAnalyte;
class CAnalyteGrid;
class CAnalyteGroup;

class AnalytePage : public ItemGridPage {
    Q_OBJECT
public:
    explicit AnalytePage(QWidget* parent = nullptr);

    int PageNumber() const override { return kAnalysis; }
    void Load(CSampleDoc& doc) override { LoadAnalyses(doc); }
    void Store(CSampleDoc& doc) override { StoreAnalyses(doc); }

    // Fills the table from the document (no store follows: the document stays unmodified).
    void LoadAnalyses(CSampleDoc& doc);
    // Replaces the document's analyses by the table's rows.
    void StoreAnalyses(CSampleDoc& doc);

    CAnalyteGrid& Grid() const;
    // The number of blank analyses last taken from the box (0 to 100).
    int BlankAnalyses() const { return Blank(); }
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankAnalysisCount() { return TakeBlankCount(); }

    // Select From Group's result: appends the picked analyses after the rows in use (those
    // that do not fit are reported) and asks for a store.
    void AppendFromGroup(const std::vector<CAnalyte>& picked);
    // Create Group's first check: false, after the warning, when no row is in use.
    bool CheckRowsForGroup();

    // The group Create Group last stored into, or null.
    CAnalyteGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CAnalyteGroup* group);

private:
    void LookUpRemembered(GroupLibrary* library, const std::string& name) override;

    CAnalyteGroup* remembered_ = nullptr;
};

}  // namespace vintrel
