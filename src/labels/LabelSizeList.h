#pragma once
// What the label-size chooser shows and answers: one row per built-in label type, in the
// catalogue's list order (the 3" x 1.4" polyester sheet, type 16, sits between types 8
// and 9). The chooser widget only maps the user's row through these.

#include <cstdint>
#include <string>

namespace vintrel {

// The type of a selected row; -1 (the Test type) for no selection or a row out of range.
int32_t LabelSizeTypeOfRow(int row);
// The row that shows a type; -1 for type 0 and for every number without a row.
int LabelSizeRowOfType(int32_t type);
// The row that stays chosen after the user changed the list's selection from row `before`
// to row `after` (-1: nothing selected). A project always has a type, so a change that
// would leave no row selected (Ctrl+click or Ctrl+Space on the chosen row) is refused.
int LabelSizeRowAfterUserChange(int before, int after);
// The text of a row (Windows-1252), empty out of range.
std::string LabelSizeRowText(int row);

}  // namespace vintrel
