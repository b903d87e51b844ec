/*
 * Computes, applies and records undo steps for an ItemTable. DiffTables trims the rows two states
 * share at the top and bottom, ApplyChange swaps the differing block after checking the state
 * still holds it, and TableRecorder keeps base_ as the state its steps lead to, so Take diffs
 * against it and Apply edits it before restoring the table.
 */
#include "grid/TableChange.h"

#include "grid/ItemTable.h"

#include <algorithm>

namespace vintrel {

CellRange TableChange::Touched(bool forward) const {
    const std::vector<TableRow>& shown = forward ? after : before;
    int columns = 1;
    for (const auto* rows : {&before, &after}) {
        if (!rows->empty()) {
            columns = std::max(columns, int(rows->front().size()));
        }
    }
    // At least one row, even when the shown side holds none.
    CellRange range{firstRow, 1, firstRow + std::max(1, int(shown.size())) - 1, columns};
    if (before.size() != after.size()) {
        return range;
    }
    // Narrowed to the leftmost and rightmost differing columns: cells differing only in columns 2
    // and 4 give left 2, right 4. With no difference the full width stays.
    int left = columns + 1;
    int right = 0;
    for (size_t r = 0; r < before.size(); ++r) {
        for (size_t c = 0; c < before[r].size() && c < after[r].size(); ++c) {
            if (before[r][c] != after[r][c]) {
                left = std::min(left, int(c) + 1);
                right = std::max(right, int(c) + 1);
            }
        }
    }
    if (right > 0) {
        range.left = left;
        range.right = right;
    }
    return range;
}

TableChange DiffTables(const TableState& before, const TableState& after) {
    const size_t shorter = std::min(before.rows.size(), after.rows.size());
    size_t head = 0;
    while (head < shorter && before.rows[head] == after.rows[head]) {
        ++head;
    }
    size_t tail = 0;
    // tail stops at shorter - head so the shared bottom never overlaps the shared top: with 3 rows
    // before, 4 after and the first two equal, head is 2 and tail at most 1.
    while (tail < shorter - head &&
           before.rows[before.rows.size() - 1 - tail] == after.rows[after.rows.size() - 1 - tail]) {
        ++tail;
    }
    TableChange change;
    change.firstRow = int(head) + 1;
    change.before.assign(before.rows.begin() + long(head), before.rows.end() - long(tail));
    change.after.assign(after.rows.begin() + long(head), after.rows.end() - long(tail));
    change.nextFreeBefore = before.nextFreeRow;
    change.nextFreeAfter = after.nextFreeRow;
    return change;
}

bool ApplyChange(TableState& state, const TableChange& change, bool forward) {
    const std::vector<TableRow>& from = forward ? change.before : change.after;
    const std::vector<TableRow>& to = forward ? change.after : change.before;
    const size_t at = size_t(change.firstRow - 1);
    // The state must hold exactly the rows and mark the change starts from; otherwise nothing is
    // touched.
    if (change.firstRow < 1 || at + from.size() > state.rows.size() ||
        state.nextFreeRow != (forward ? change.nextFreeBefore : change.nextFreeAfter) ||
        !std::equal(from.begin(), from.end(), state.rows.begin() + long(at))) {
        return false;
    }
    auto first = state.rows.begin() + long(at);
    state.rows.erase(first, first + long(from.size()));
    state.rows.insert(state.rows.begin() + long(at), to.begin(), to.end());
    state.nextFreeRow = forward ? change.nextFreeAfter : change.nextFreeBefore;
    return true;
}

TableRecorder::TableRecorder(ItemTable& table) : table_(table), base_(table.State()) {}

void TableRecorder::Rebase() {
    base_ = table_.State();
}

TableChange TableRecorder::Take() {
    TableState now = table_.State();
    TableChange change = DiffTables(base_, now);
    base_ = std::move(now);
    return change;
}

bool TableRecorder::Apply(const TableChange& change, bool forward) {
    if (!ApplyChange(base_, change, forward)) {
        return false;
    }
    table_.Restore(base_);
    return true;
}

}  // namespace vintrel
