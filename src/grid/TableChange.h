#pragma once
// Undo for the tables: what one user action did to a table, as the rows it touched before and
// after. A change is found by comparing the table with the state it had after the previous
// step (the rows both share at the top and at the bottom are left out), so every way a table
// changes (typing, paste, Insert and Delete Row(s), an import) is described the same way,
// row growth included.
//
// A tab that loads itself from the document rebuilds its table (rows without a name and gaps
// are dropped) without changing the records. TableRecorder keeps the state its steps lead to,
// so a load in between is folded into the next step, and undoing goes back to exactly what
// the table held.

#include "grid/CellRange.h"

#include <string>
#include <vector>

namespace vintrel {

class ItemTable;

using TableRow = std::vector<std::string>;

// Every row of a table (RowTotal of them, each ColumnCount cells) and its NextFreeRow mark.
struct TableState {
    std::vector<TableRow> rows;
    int nextFreeRow = 1;
    bool operator==(const TableState&) const = default;
};

struct TableChange {
    // The rows from firstRow (1-based) on that differ: `before` were replaced by `after`.
    int firstRow = 1;
    std::vector<TableRow> before;
    std::vector<TableRow> after;
    int nextFreeBefore = 1;
    int nextFreeAfter = 1;

    bool Empty() const { return before == after && nextFreeBefore == nextFreeAfter; }
    // The cells to show once the change is undone (forward false) or redone: the rows it
    // leaves there, and the columns whose cells differ (every column when rows came or went).
    CellRange Touched(bool forward) const;
};

// The change that turns `before` into `after`.
TableChange DiffTables(const TableState& before, const TableState& after);
// Redoes (forward) or undoes a change on a state; false, and the state untouched, when the
// state does not hold the rows the change starts from.
bool ApplyChange(TableState& state, const TableChange& change, bool forward);

// The undo history's view of one table.
class TableRecorder {
public:
    explicit TableRecorder(ItemTable& table);

    // The table as it stands is where the history starts (a new or newly filled table).
    void Rebase();
    // What the table went through since the last step; the history moves on to the table
    // as it is now. Empty when nothing changed.
    TableChange Take();
    // Undoes (forward false) or redoes a step: the table takes the state the history
    // reaches. False (nothing changed) when the step does not follow from the history.
    bool Apply(const TableChange& change, bool forward);

private:
    ItemTable& table_;
    TableState base_;
};

}  // namespace vintrel
