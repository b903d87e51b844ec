/*
 * Fills and reads back the Analysis tab's table of analytes, and remembers the analyte group that
 * Create Group last stored into. Loading appends the document's analyses to a growing grid and
 * marks each row against the project's current label. Storing hands the grid's analytes back to
 * the document. Rows picked from a group are appended and reported as a single change named after
 * the command.
 */
#include "shell/qt/AnalytePage.h"

#include "grid/qt/CAnalyteGrid.h"
#include "groups/CAnalyteGroup.h"
#include "printing/RunTextFit.h"
#include "project/CSampleDoc.h"
#include "shell/PageRows.h"

namespace vintrel {

AnalytePage::AnalytePage(QWidget* parent)
    : ItemGridPage(new CAnalyteGrid, tr("Blan&k Analyses:"), parent) {}

CAnalyteGrid& AnalytePage::Grid() const {
    // The cast holds because the constructor hands ItemGridPage a CAnalyteGrid.
    return static_cast<CAnalyteGrid&>(ItemGrid());
}

void AnalytePage::LoadAnalyses(CSampleDoc& doc) {
    Grid().AppendItems(doc.Analyses, true, CItemGrid::Room::Grow);
    // The label type may have changed on another tab: the marks follow it.
    Grid().SetFitLabel(ProjectLabel(doc, doc.GetDateText(), doc.GetTimeText()));
}

void AnalytePage::StoreAnalyses(CSampleDoc& doc) {
    StoreAnalysisRows(Grid().Analytes(), doc);
}

void AnalytePage::AppendFromGroup(const std::vector<CAnalyte>& picked) {
    // An empty pick appends nothing and reports no change.
    if (picked.empty())
        return;
    Grid().AppendItems(picked, false);
    Grid().ReportChange(tr("Select From Group"));
}

bool AnalytePage::CheckRowsForGroup() {
    return ItemGridPage::CheckRowsForGroup("Create Analyte Group",
                                           "Please add analytes before creating an analyte group");
}

void AnalytePage::SetRememberedGroup(CAnalyteGroup* group) {
    remembered_ = group;
    RememberName(group ? group->GetName() : std::string());
}

void AnalytePage::LookUpRemembered(GroupLibrary* library, const std::string& name) {
    // A missing library, or a name it does not know, leaves no remembered group and clears the
    // remembered name.
    remembered_ = library ? library->FindAnalyteGroup(name) : nullptr;
    if (!remembered_)
        RememberName({});
}

}  // namespace vintrel
