/*
 * Holds a table as rows of Windows-1252 text cells, counted from 1, with titles, length limits and
 * forbidden-character rules taken from a TableLayout. nextFreeRow_ is the row after the last one
 * used: appends write there, and edits move it forward through MarkRow. Typing goes through
 * EnterText, and paste and Replace All through ApplyBatch. Each checks the text, asks the
 * TruncateDecision about texts over a limit, calls the subclass's ValueRefusal, stores, then lets
 * FillDefaults complete the row. State and Restore copy the whole table for undo.
 */
#include "grid/ItemTable.h"

#include "grid/GridMessages.h"
#include "grid/TabText.h"
#include "grid/TextMatch.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"

#include <algorithm>

namespace vintrel {
namespace {

// Out-of-range reads return this by reference, so a returned reference never points into a row
// that may move.
const std::string kEmpty;

// The first character of valid UTF-8 text that Windows-1252 cannot hold; false when there
// is none or the text is not valid UTF-8.
bool FirstUnrepresentable(std::string_view utf8, unsigned& codePoint) {
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = utf8[i];
        // Lead bytes 0xC0, 0xC1, above 0xF4, and continuation bytes all give length 0, so the text
        // counts as not valid.
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        if (length == 0 || i + length > utf8.size()) {
            return false;
        }
        // The lead keeps its payload bits: for Ω (CE A9), 0xCE & 0x1F is 0x0E, and (0x0E << 6) |
        // 0x29 gives 0x3A9.
        unsigned value = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = utf8[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        std::string ignored;
        // Each character is converted alone, so the first one Windows-1252 lacks is the one
        // reported.
        if (!Utf8ToCp1252(utf8.substr(i, length), ignored)) {
            codePoint = value;
            return true;
        }
        i += length;
    }
    return false;
}

// A replacement text Windows-1252 cannot hold.
std::string ReplacementRefusal(std::string_view utf8) {
    unsigned codePoint = 0;
    // Called once conversion has failed: either a character has no Windows-1252 byte, or the bytes
    // are not UTF-8 at all.
    return FirstUnrepresentable(utf8, codePoint)
               ? UnrepresentableMessage("The replacement", codePoint)
               : InvalidTextMessage("The replacement");
}

bool IsForbidden(unsigned char c) {
    // Semicolons, every C0 control (tab, CR, LF included) and DEL; bytes from 0x80 up pass.
    return c == ';' || c < 0x20 || c == 0x7F;
}

}  // namespace

ItemTable::ItemTable(const TableLayout& layout) : layout_(layout) {}

const std::string& ItemTable::ColumnTitle(int column) const {
    if (column < 1 || column > ColumnCount()) {
        return kEmpty;
    }
    return layout_.columns[column - 1].title;
}

void ItemTable::SetUp() {
    // Every row gets ColumnCount cells, so later indexing by column never runs past a row.
    rows_.assign(kInitialRowTotal, std::vector<std::string>(ColumnCount()));
    nextFreeRow_ = 1;
}

bool ItemTable::InTable(int row, int column) const {
    return row >= 1 && row <= RowTotal() && column >= 1 && column <= ColumnCount();
}

std::string ItemTable::CellProblem(int, int) const {
    return {};
}

const std::string& ItemTable::Cell(int row, int column) const {
    // Reads outside the table give "", which lets WriteRow and Find probe without bounds checks of
    // their own.
    if (!InTable(row, column)) {
        return kEmpty;
    }
    return rows_[row - 1][column - 1];
}

bool ItemTable::FillRange(const CellRange& range, std::string_view text) {
    // Both corners must be inside and in order, or nothing is written. There is no CheckText and
    // no MarkRow here.
    if (!InTable(range.top, range.left) || !InTable(range.bottom, range.right) ||
        range.top > range.bottom || range.left > range.right) {
        return false;
    }
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            rows_[r - 1][c - 1] = text;
        }
    }
    return true;
}

void ItemTable::EmptyRange(const CellRange& range) {
    // Unlike FillRange, the range is clipped to the table instead of refused.
    for (int r = std::max(range.top, 1); r <= std::min(range.bottom, RowTotal()); ++r) {
        for (int c = std::max(range.left, 1); c <= std::min(range.right, ColumnCount()); ++c) {
            rows_[r - 1][c - 1].clear();
        }
    }
}

void ItemTable::InsertEmptyRows(int at, int count) {
    if (count <= 0) {
        return;
    }
    // An index past the end appends. nextFreeRow_ stays where it was; ShiftNextFreeRow is there to
    // move it.
    at = std::clamp(at, 1, RowTotal() + 1);
    rows_.insert(rows_.begin() + (at - 1), size_t(count), std::vector<std::string>(ColumnCount()));
}

bool ItemTable::DeleteRows(int first, int count) {
    if (count <= 0 || first < 1 || first + count - 1 > RowTotal()) {
        return false;
    }
    // Counts the deleted rows that were in use. With rows 1 to 5 used (next free 6), deleting rows
    // 4 to 7 gives min(8, 6) - 4 = 2, so next free becomes 4.
    const int inUse = std::max(0, std::min(first + count, nextFreeRow_) - first);
    rows_.erase(rows_.begin() + (first - 1), rows_.begin() + (first - 1 + count));
    // As many empty rows are added at the end as were removed, so RowTotal does not change.
    rows_.insert(rows_.end(), size_t(count), std::vector<std::string>(ColumnCount()));
    nextFreeRow_ = std::max(1, nextFreeRow_ - inUse);
    return true;
}

TableState ItemTable::State() const {
    return {rows_, nextFreeRow_};
}

void ItemTable::Restore(const TableState& state) {
    rows_ = state.rows;
    for (auto& row : rows_) {
        // Each restored row is fitted to the current column count, keeping cell indexing in
        // bounds.
        row.resize(size_t(ColumnCount()));
    }
    nextFreeRow_ = std::clamp(state.nextFreeRow, 1, RowTotal() + 1);
}

void ItemTable::ClearRows() {
    for (auto& row : rows_) {
        for (auto& cell : row) {
            cell.clear();
        }
    }
    nextFreeRow_ = 1;
}

void ItemTable::ShiftNextFreeRow(int count) {
    nextFreeRow_ = std::clamp(nextFreeRow_ + count, 1, RowTotal() + 1);
}

void ItemTable::MarkRow(int row) {
    if (row >= nextFreeRow_) {
        // Only moves forward, and never past RowTotal + 1.
        nextFreeRow_ = std::min(row + 1, RowTotal() + 1);
    }
}

std::string ItemTable::ValueRefusal(int, const std::string&) const {
    return {};
}

std::string ItemTable::CheckText(int column, std::string_view utf8, std::string& bytes) const {
    // column must be a valid 1-based column: the layout is indexed without a check.
    const ColumnSpec& spec = layout_.columns[column - 1];
    if (!Utf8ToCp1252(utf8, bytes)) {
        unsigned codePoint = 0;
        if (FirstUnrepresentable(utf8, codePoint)) {
            return UnrepresentableMessage(spec.title, codePoint);
        }
        return InvalidTextMessage(spec.title);
    }
    if (spec.recordText &&
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsForbidden(c); })) {
        return ForbiddenCharacterMessage(spec.title);
    }
    return {};
}

EntryOutcome ItemTable::EnterText(int row, int column, std::string_view utf8,
                                  const TruncateDecision& decide) {
    if (!InTable(row, column)) {
        return {EntryResult::Refused, {}};
    }
    std::string text;
    if (std::string why = CheckText(column, utf8, text); !why.empty()) {
        return {EntryResult::Refused, why};
    }
    // The comparison runs before any cut, so a long text whose start matches the cell still asks
    // the question.
    if (text == Cell(row, column)) {
        return {EntryResult::Unchanged, {}};
    }
    const ColumnSpec& spec = layout_.columns[column - 1];
    if (spec.limit > 0 && int(text.size()) > spec.limit) {
        // Declining gives Refused with no message, so the caller shows nothing more. With a limit
        // of 36, accepting a 40-byte text keeps what Cut returns.
        if (!decide || !decide(Format(spec.limitMessage, spec.limit))) {
            return {EntryResult::Refused, {}};
        }
        text = Cut(text, spec.limit);
    }
    // ValueRefusal sees the text after the cut, just as it will be stored.
    if (std::string why = ValueRefusal(column, text); !why.empty()) {
        return {EntryResult::Refused, why};
    }
    rows_[row - 1][column - 1] = text;
    FillDefaults(row, column);
    MarkRow(row);
    return {EntryResult::Accepted, {}};
}

std::string ItemTable::CopyText(const CellRange& range) const {
    TabRows rows;
    for (int r = range.top; r <= range.bottom; ++r) {
        std::vector<std::string> row;
        for (int c = range.left; c <= range.right; ++c) {
            // Cells go back to UTF-8 for the clipboard; cells outside the table copy as empty.
            row.push_back(Cp1252ToUtf8(Cell(r, c)));
        }
        rows.push_back(std::move(row));
    }
    return FormatTabText(rows);
}

bool ItemTable::ClearRange(const CellRange& range) {
    bool any = false;
    // The scan stops after the row where the first filled cell is found. The whole range is
    // emptied either way; nextFreeRow_ is not moved.
    for (int r = range.top; r <= range.bottom && !any; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            any = any || !Cell(r, c).empty();
        }
    }
    EmptyRange(range);
    return any;
}

BatchOutcome ItemTable::Paste(const CellRange& target, std::string_view utf8,
                              const TruncateDecision& decide) {
    TabRows rows = ParseTabText(utf8);
    if (rows.empty() || !InTable(target.top, target.left)) {
        return {};
    }
    const int height = int(rows.size());
    // The first row's width is the width of the whole block.
    const int width = int(rows.front().size());
    std::vector<Write> writes;
    CellRange block{target.top, target.left, target.top + height - 1, target.left + width - 1};
    if (height == 1 && width == 1) {
        // One copied cell fills every selected cell, as in a spreadsheet.
        block = target;
        // The selection is clipped to the table, so a single copied cell never refuses for size.
        block.bottom = std::min(block.bottom, RowTotal());
        block.right = std::min(block.right, ColumnCount());
        for (int r = block.top; r <= block.bottom; ++r) {
            for (int c = block.left; c <= block.right; ++c) {
                writes.push_back({{r, c}, rows[0][0]});
            }
        }
        return ApplyBatch(std::move(writes), decide, "paste");
    }
    if (block.bottom > RowTotal()) {
        BatchOutcome refused;
        // For example, 3 rows pasted at row 99 of a 100-row table: "has 3 rows, but the table has
        // only 2 rows from row 99 on".
        refused.message = Format(
            "The pasted text has %d rows, but the table has only %d rows from row %d "
            "on.\nPlease insert more rows.",
            height, RowTotal() - target.top + 1, target.top);
        return refused;
    }
    if (block.right > ColumnCount()) {
        BatchOutcome refused;
        refused.message = Format(
            "The pasted text has %d columns, but the table has only %d columns from column %s "
            "on.",
            width, ColumnCount() - target.left + 1, ColumnTitle(target.left).c_str());
        return refused;
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            writes.push_back({{block.top + r, block.left + c}, std::move(rows[r][c])});
        }
    }
    return ApplyBatch(std::move(writes), decide, "paste");
}

BatchOutcome ItemTable::ApplyBatch(std::vector<Write> writes, const TruncateDecision& decide,
                                   const char* action) {
    // Only the wording of the messages depends on the action.
    const bool paste = std::string_view(action) == "paste";
    BatchOutcome outcome;
    const Write* firstLong = nullptr;
    int longCount = 0;
    // First pass: check and convert every write before any cell changes. The first refusal returns
    // with its cell named, and nothing is written.
    for (Write& w : writes) {
        std::string bytes;
        std::string why = CheckText(w.cell.column, w.text, bytes);
        // Empty texts skip ValueRefusal, so a paste or a replacement can empty a Containers cell.
        if (why.empty() && !bytes.empty()) {
            why = ValueRefusal(w.cell.column, bytes);
        }
        if (!why.empty()) {
            outcome.message = why + "\n" +
                              (paste ? "Nothing was pasted " : "Nothing was replaced ") +
                              CellNote(w.cell, ColumnTitle(w.cell.column)) + ".";
            return outcome;
        }
        w.text = std::move(bytes);
        int limit = layout_.columns[w.cell.column - 1].limit;
        if (limit > 0 && int(w.text.size()) > limit) {
            ++longCount;
            if (!firstLong) {
                firstLong = &w;
            }
        }
    }
    // One question covers all the over-long writes; it names the first one and the count.
    if (firstLong) {
        const ColumnSpec& spec = layout_.columns[firstLong->cell.column - 1];
        std::string question = Format(spec.limitMessage, spec.limit) + "\n";
        if (longCount == 1) {
            question +=
                Format("The %s cell in row %d has %d characters.\n", paste ? "pasted" : "replaced",
                       firstLong->cell.row, int(firstLong->text.size()));
            question += paste ? "Truncate cuts it to fit; Edit pastes nothing."
                              : "Truncate cuts it to fit; Edit replaces nothing.";
        } else {
            question += Format("%d %s cells are too long, the first in row %d.\n", longCount,
                               paste ? "pasted" : "replaced", firstLong->cell.row);
            question += paste ? "Truncate cuts them to fit; Edit pastes nothing."
                              : "Truncate cuts them to fit; Edit replaces nothing.";
        }
        // Declining returns outcome with done false and no message.
        if (!decide || !decide(question)) {
            return outcome;
        }
        for (Write& w : writes) {
            // On Truncate, every write in a limited column goes through Cut, not only the long
            // ones.
            int limit = layout_.columns[w.cell.column - 1].limit;
            if (limit > 0) {
                w.text = Cut(w.text, limit);
            }
        }
    }
    // A batch with no writes leaves done false.
    if (writes.empty()) {
        return outcome;
    }
    // bottom and right start at 0 so the first max takes the first write's row and column.
    CellRange block{writes.front().cell.row, writes.front().cell.column, 0, 0};
    for (Write& w : writes) {
        std::string& cell = rows_[w.cell.row - 1][w.cell.column - 1];
        if (cell != w.text) {
            // cellsChanged counts only cells whose text really differs.
            ++outcome.cellsChanged;
        }
        cell = w.text;
        block.top = std::min(block.top, w.cell.row);
        block.left = std::min(block.left, w.cell.column);
        block.bottom = std::max(block.bottom, w.cell.row);
        block.right = std::max(block.right, w.cell.column);
    }
    // Defaults once everything is in place, so a pasted matrix or count wins over them.
    for (const Write& w : writes) {
        // Only written cells that are not empty can trigger defaults, so emptying a name does not
        // fill in its count.
        if (!w.text.empty()) {
            FillDefaults(w.cell.row, w.cell.column);
        }
    }
    // Marking the lowest written row moves nextFreeRow_ below the whole block when it lies further
    // down.
    MarkRow(block.bottom);
    outcome.done = true;
    outcome.block = block;
    return outcome;
}

std::optional<CellPos> ItemTable::Find(const CellPos& after, std::string_view utf8,
                                       bool matchCase) const {
    std::string needle;
    if (utf8.empty() || !Utf8ToCp1252(utf8, needle) || RowTotal() == 0) {
        return std::nullopt;
    }
    const int columns = ColumnCount();
    const int cells = RowTotal() * columns;
    // When after is outside the table, start is -1 and the search begins at (1, 1).
    int start = 0;  // index of `after`, or -1 before the first cell
    if (InTable(after.row, after.column)) {
        start = (after.row - 1) * columns + (after.column - 1);
    } else {
        start = -1;
    }
    for (int step = 1; step <= cells; ++step) {
        // Walks cell by cell in row order, wrapping at the end. With 3 columns and after at (2,
        // 3), start is 5 and the first step tries index 6, cell (3, 1); the last step comes back
        // to after itself.
        int index = (start + step + cells) % cells;
        int row = index / columns + 1;
        int column = index % columns + 1;
        if (FindText(Cell(row, column), needle, matchCase) != std::string::npos) {
            return CellPos{row, column};
        }
    }
    return std::nullopt;
}

EntryOutcome ItemTable::ReplaceIn(const CellPos& cell, std::string_view findUtf8,
                                  std::string_view withUtf8, bool matchCase,
                                  const TruncateDecision& decide) {
    std::string needle;
    // An unconvertible search text gives an empty outcome, not a refusal.
    if (!InTable(cell.row, cell.column) || !Utf8ToCp1252(findUtf8, needle)) {
        return {};
    }
    std::string with;
    if (!Utf8ToCp1252(withUtf8, with)) {
        return {EntryResult::Refused, ReplacementRefusal(withUtf8)};
    }
    int count = 0;
    std::string replaced = ReplaceText(Cell(cell.row, cell.column), needle, with, matchCase, count);
    // A cell without a match gives an empty outcome.
    if (count == 0) {
        return {};
    }
    // The replaced text goes through EnterText, so the character checks, the limit question and
    // ValueRefusal all apply.
    return EnterText(cell.row, cell.column, Cp1252ToUtf8(replaced), decide);
}

BatchOutcome ItemTable::ReplaceAll(std::string_view findUtf8, std::string_view withUtf8,
                                   bool matchCase, const TruncateDecision& decide) {
    std::string needle;
    std::string with;
    if (findUtf8.empty() || !Utf8ToCp1252(findUtf8, needle)) {
        return {};
    }
    if (!Utf8ToCp1252(withUtf8, with)) {
        BatchOutcome refused;
        refused.message = ReplacementRefusal(withUtf8);
        return refused;
    }
    std::vector<Write> writes;
    // Every match is gathered first, so ApplyBatch can refuse the whole replacement or ask one
    // question for all.
    for (int r = 1; r <= RowTotal(); ++r) {
        for (int c = 1; c <= ColumnCount(); ++c) {
            int count = 0;
            std::string replaced = ReplaceText(Cell(r, c), needle, with, matchCase, count);
            if (count > 0) {
                writes.push_back({{r, c}, Cp1252ToUtf8(replaced)});
            }
        }
    }
    return ApplyBatch(std::move(writes), decide, "replace");
}

int ItemTable::RowsShort(int count) const {
    // For example, next free row 96 in 100 rows with 10 to add: 95 + 10 - 100 = 5 rows short.
    return std::max(0, nextFreeRow_ - 1 + count - RowTotal());
}

void ItemTable::GrowFor(int count) {
    // The missing rows are added at the end.
    InsertEmptyRows(RowTotal() + 1, RowsShort(count));
}

bool ItemTable::AppendRow(const std::vector<std::string>& texts) {
    return AppendRows({texts}) == 1;
}

// Each record must hold at least one text: its first text is the name reported when it finds no
// row.
int ItemTable::AppendRows(const std::vector<std::vector<std::string>>& records) {
    int written = 0;
    std::vector<std::string> left;
    for (const auto& texts : records) {
        if (WriteRow(texts)) {
            ++written;
        } else {
            left.push_back(texts.front());
        }
    }
    if (!left.empty()) {
        // Records that did not fit are named in one message after all writes are done.
        Report(kAppCaption, UnableToAddMessage(left), MessageIcon::None);
    }
    return written;
}

bool ItemTable::WriteRow(const std::vector<std::string>& texts) {
    // Once the next free row is past the end, or its name cell is already filled, nextFreeRow_ is
    // set past the end, so the remaining records fail at once.
    if (nextFreeRow_ > RowTotal() || !Cell(nextFreeRow_, 1).empty()) {
        nextFreeRow_ = RowTotal() + 1;
        return false;
    }
    for (size_t c = 0; c < texts.size(); ++c) {
        int column = int(c) + 1;
        // Record texts go in through FillRange, past CheckText, the limits and ValueRefusal.
        if (!FillRange({nextFreeRow_, column, nextFreeRow_, column}, texts[c])) {
            return false;
        }
    }
    ++nextFreeRow_;
    return true;
}

}  // namespace vintrel
