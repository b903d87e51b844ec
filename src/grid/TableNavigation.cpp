/*
 * Moves the current cell one step for an entry key, keeping it inside the table.
 */
#include "grid/TableNavigation.h"

#include <algorithm>

namespace vintrel {

CellPos NextCell(CellPos from, EntryKey key, int rowTotal, int columnCount) {
    if (rowTotal < 1 || columnCount < 1) {
        return from;
    }
    // A starting cell outside the table is first pulled to its nearest edge.
    CellPos to{std::clamp(from.row, 1, rowTotal), std::clamp(from.column, 1, columnCount)};
    switch (key) {
        case EntryKey::Enter:
        case EntryKey::Down:
            to.row = std::min(to.row + 1, rowTotal);
            break;
        case EntryKey::ShiftEnter:
        case EntryKey::Up:
            to.row = std::max(to.row - 1, 1);
            break;
        // Tab wraps, so (5, last column) goes to (6, 1). On the last row's last column, the cell
        // stays where it is.
        case EntryKey::Tab:
            if (to.column < columnCount) {
                ++to.column;
            } else if (to.row < rowTotal) {
                to = {to.row + 1, 1};
            }
            break;
        case EntryKey::ShiftTab:
            if (to.column > 1) {
                --to.column;
            } else if (to.row > 1) {
                to = {to.row - 1, columnCount};
            }
            break;
    }
    return to;
}

}  // namespace vintrel
