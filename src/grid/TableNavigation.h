#pragma once
// Where the current cell goes when the user ends an entry with a key, as in a spreadsheet:
// Enter and Down go to the next row, Shift+Enter and Up to the row above, Tab to the next
// column and on to the first column of the next row, Shift+Tab back. The same move follows
// whether a cell editor was open or not; a refused entry moves nowhere (the grid's business).

#include "grid/CellRange.h"

namespace vintrel {

enum class EntryKey { Enter, ShiftEnter, Down, Up, Tab, ShiftTab };

// The cell after from for key, in a table of rowTotal rows and columnCount columns; the
// edges of the table hold the cell where it is.
CellPos NextCell(CellPos from, EntryKey key, int rowTotal, int columnCount);

}  // namespace vintrel
