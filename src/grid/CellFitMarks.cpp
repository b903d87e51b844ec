/*
 * Answers each cell from a FieldFitCheck built on a copy of the project's label, set to the
 * measuring resolution. Mark hands the cell's text to the check and turns a cut into the tooltip.
 */
#include "grid/CellFitMarks.h"

#include "platform/Strings.h"

namespace vintrel {

void CellFitMarks::SetLabel(const CLabel& label) {
    CLabel measured(label);
    measured.SetResolution(kMeasureUnitsPerInch, kMeasureUnitsPerInch);
    check_ = std::make_unique<FieldFitCheck>(measured, measure_);
    type_ = label.GetLayout().GetType();
}

std::string CellFitMarks::Mark(const ItemTable& table, int row, int column) const {
    // A row with an empty column 1 is marked in no column.
    if (!check_ || table.Cell(row, 1).empty()) {
        return {};
    }
    std::optional<FieldFit> cut;
    if (table_ == Table::Samples) {
        // The name is drawn with its matrix: the name's cell carries the mark.
        if (column == 1) {
            // The check gets a sample built from the name and the matrix, since both are drawn
            // together.
            cut = check_->SampleCut(CSample(table.Cell(row, 1), table.Cell(row, 2)));
        }
    } else if (column == 1) {
        cut = check_->AnalysisCut(table.Cell(row, 1));
    } else if (column == 2) {
        cut = check_->PreservativeCut(table.Cell(row, 2));
    }
    if (!cut) {
        return {};
    }
    // The narrowest glyph factor shows as a whole percent, rounded half up.
    return Format(
        "Too wide for label type %d: prints cut at the label's edge, even with its letters "
        "narrowed to %d %%",
        int(type_), int(kNarrowestGlyphs * 100 + 0.5));
}

}  // namespace vintrel
