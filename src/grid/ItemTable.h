#pragma once
// The cells of one table and the rules every table shares; SampleTable and AnalyteTable add
// their columns' defaults and checks. The widgets (grid/qt) show a table and pass the user's
// typing, pastes, cuts and searches in; everything decided about them is decided here.
//
// Rows and columns count from 1. Cells hold Windows-1252 bytes; text from the user arrives
// as UTF-8 and is converted here, so a character Windows-1252 cannot hold is refused with a
// message naming it.
//
// NextFreeRow: rows 1 to NextFreeRow - 1 are in use. It rises with accepted entries, pastes,
// appends and inserted rows, and falls only through ClearRows; clearing or cutting cells
// leaves it, and the pages skip rows whose first column is empty.

#include "grid/CellRange.h"
#include "grid/TableChange.h"
#include "grid/TableLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// Asked when an entry is over its column's limit: true cuts it to fit ("Truncate"), false
// refuses it ("Edit"). The message is Windows-1252.
using TruncateDecision = std::function<bool(const std::string& message)>;

enum class EntryResult {
    Unchanged,  // the text equals the cell's: nothing to check or store
    Accepted,   // stored, with the row's defaults and the mark
    Refused,    // nothing changed; keep the cell in editing
};

struct EntryOutcome {
    EntryResult result = EntryResult::Unchanged;
    // Why the entry was refused, for the user; empty when the user chose Edit.
    std::string message;
};

// What a paste or a Replace All did. Either every cell was written or none.
struct BatchOutcome {
    bool done = false;
    // The cells written (a paste's block).
    CellRange block;
    int cellsChanged = 0;
    // Why nothing was written, for the user; empty when the user chose Edit or there was
    // nothing to write.
    std::string message;
};

class ItemTable {
public:
    explicit ItemTable(const TableLayout& layout);
    virtual ~ItemTable() = default;
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    const TableLayout& Layout() const { return layout_; }
    int ColumnCount() const { return int(layout_.columns.size()); }
    // The title of a data column (1 to ColumnCount).
    const std::string& ColumnTitle(int column) const;
    int RowTotal() const { return int(rows_.size()); }

    // kInitialRowTotal empty rows, mark 1.
    void SetUp();

    // The text of a cell; empty outside the table.
    const std::string& Cell(int row, int column) const;
    // Every cell of the range gets the text; false (and nothing written) when the range
    // leaves the data cells.
    bool FillRange(const CellRange& range, std::string_view text);
    void EmptyRange(const CellRange& range);
    // count empty rows before row at; an at past the last row adds them at the end.
    void InsertEmptyRows(int at, int count);
    // Edit > Delete Row(s): removes count rows from row first on; the rows below move up and
    // as many empty rows come in at the end, so the table keeps its size. NextFreeRow falls
    // by the rows in use that went. False (nothing removed) when the rows leave the table.
    bool DeleteRows(int first, int count);

    // Every cell and the mark, for undo; Restore puts a state back (rows of another width
    // are made to fit).
    TableState State() const;
    void Restore(const TableState& state);

    int NextFreeRow() const { return nextFreeRow_; }
    // Empties every cell and sets the mark to 1.
    void ClearRows();
    // After Insert Row(s) added count rows.
    void ShiftNextFreeRow(int count);
    // How many rows the table lacks for count more records from NextFreeRow on (0 when
    // they fit).
    int RowsShort(int count) const;
    // Adds the rows count more records lack at the end, as Insert Row(s) there would.
    void GrowFor(int count);

    // Column 1 and column 2 of a row.
    const std::string& ItemName(int row) const { return Cell(row, 1); }
    const std::string& ItemSecondText(int row) const { return Cell(row, 2); }

    // What is wrong with a cell the checks never saw (it came from a file or a group), for a
    // mark and its tooltip; empty when nothing is.
    virtual std::string CellProblem(int row, int column) const;

    // The user finished typing utf8 into a cell: the column's checks, the question about
    // an over-long entry, the row's defaults and the mark.
    EntryOutcome EnterText(int row, int column, std::string_view utf8,
                           const TruncateDecision& decide);

    // The cells of a range as tab-separated UTF-8 text.
    std::string CopyText(const CellRange& range) const;
    // Cut and Clear: empties the range; answers whether any of its cells held text.
    bool ClearRange(const CellRange& range);
    // Tab-separated UTF-8 text from the clipboard, placed with its first cell at the
    // target's top-left; a single cell fills the whole target instead. Every cell passes the
    // checks of a typed entry; a block that does not fit, a refused character or a refused
    // value refuses the whole paste, and over-long cells are asked about once (Truncate cuts
    // every one of them, Edit pastes nothing).
    BatchOutcome Paste(const CellRange& target, std::string_view utf8,
                       const TruncateDecision& decide);

    // The next cell after `after` (row by row, wrapping round, `after` itself last) whose
    // text contains utf8; {0, 0} starts at the first cell.
    std::optional<CellPos> Find(const CellPos& after, std::string_view utf8, bool matchCase) const;
    // Replaces every match in one cell, as if the user typed the result.
    EntryOutcome ReplaceIn(const CellPos& cell, std::string_view findUtf8,
                           std::string_view withUtf8, bool matchCase,
                           const TruncateDecision& decide);
    // Replaces every match in the table, all or nothing like a paste.
    BatchOutcome ReplaceAll(std::string_view findUtf8, std::string_view withUtf8, bool matchCase,
                            const TruncateDecision& decide);

protected:
    // After an entry was stored in column of row: fill the row's empty default cells.
    virtual void FillDefaults(int row, int column) = 0;
    // Why a column refuses a text ("" when it takes it).
    virtual std::string ValueRefusal(int column, const std::string& text) const;
    // Writes the texts of a record into row NextFreeRow, column 1 on; string 665 when
    // there is no free row.
    bool AppendRow(const std::vector<std::string>& texts);
    // Writes records into the rows from NextFreeRow on; the records that do not fit are
    // named in one message (string 665 for one). Answers the number written.
    int AppendRows(const std::vector<std::vector<std::string>>& records);

private:
    // Writes one record; false (nothing said) when no row is free.
    bool WriteRow(const std::vector<std::string>& texts);
    struct Write {
        CellPos cell;
        std::string text;
    };
    bool InTable(int row, int column) const;
    // Converts and checks a text for a column: "" when it may be stored, else why not.
    std::string CheckText(int column, std::string_view utf8, std::string& bytes) const;
    void MarkRow(int row);
    BatchOutcome ApplyBatch(std::vector<Write> writes, const TruncateDecision& decide,
                            const char* action);

    const TableLayout& layout_;
    std::vector<std::vector<std::string>> rows_;
    int nextFreeRow_ = 1;
};

}  // namespace vintrel
