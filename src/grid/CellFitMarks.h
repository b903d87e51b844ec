#pragma once
// Which cells of the Sample and Analysis tables hold a text that the project's labels will
// print cut (too wide for its place even with its glyphs narrowed), and the tooltip that says
// so. The answers are FieldFitCheck's, so the tables, the print dialog and vintrel-batch's
// warnings name the same texts. Without a label nothing is marked.

#include "grid/ItemTable.h"
#include "labels/CLabel.h"
#include "labels/FieldFitCheck.h"
#include "labels/TextMeasure.h"

#include <memory>
#include <string>

namespace vintrel {

class CellFitMarks {
public:
    enum class Table { Samples, Analyses };

    // measure must outlive the marks.
    CellFitMarks(Table table, const TextMeasure& measure) : table_(table), measure_(measure) {}

    // The project's label (its type, numbering and project lines; its resolution is set to
    // the measuring one). Every answer follows the new label.
    void SetLabel(const CLabel& label);
    // The label type of the marks; -1 before SetLabel.
    int32_t LabelType() const { return type_; }

    // Why the cell (1-based) will print cut, for its tooltip; empty when it prints whole,
    // for a column that is not printed as text (Matrix, Containers) and before SetLabel.
    std::string Mark(const ItemTable& table, int row, int column) const;

private:
    Table table_;
    const TextMeasure& measure_;
    std::unique_ptr<FieldFitCheck> check_;
    int32_t type_ = -1;
};

}  // namespace vintrel
