/*
 * Turns a spreadsheet-exported list of samples or analyses into project records by entering every
 * row into a fresh table, the same way a typed row is entered. ImportTextToUtf8 settles the
 * encoding, SplitDelimited cuts the text into records with the separator FindDelimiter picks, and
 * ListImport runs its steps in a fixed order: map header fields to columns, decide where each
 * container count comes from, bound the row count, then enter each row and collect refusals. One
 * refused row empties the result, so a file imports whole or not at all. LeaveOutDuplicates is
 * then run on a result to drop or flag records the project already holds.
 */
#include "grid/TableImport.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "platform/Cp1252.h"
#include "platform/Excerpt.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace vintrel {
namespace {

// Decodes each multi-byte sequence and rejects a stray continuation or a lead byte from 0xF8 up, a
// cut-off sequence, overlong forms, values over U+10FFFF and surrogates.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int more = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence's last byte sits at i + more, so it must lie inside the view: "\xE2\x82" at
        // i = 0 has more = 2, and 2 >= 2 refuses it.
        if (i + size_t(more) >= s.size()) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Worked cases: C1 BF decodes to 0x7F, under the two-byte minimum 0x80, so it is overlong;
        // ED A0 80 decodes to 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += size_t(more) + 1;
    }
    return true;
}

// Only spaces and tabs are stripped; an all-blank string gives an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Byte by byte; the cast to unsigned char keeps bytes above 0x7F valid arguments to tolower.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A row of separators only, such as ",,", counts as empty too.
bool IsEmptyRow(const DelimitedRow& row) {
    return std::all_of(row.Fields.begin(), row.Fields.end(),
                       [](const std::string& f) { return Trim(f).empty(); });
}

// The table's own words for a refusal are Windows-1252 and may span lines.
std::string Reason(const std::string& cp1252) {
    std::string text = Cp1252ToUtf8(cp1252);
    // Keeps each reason on one line of the "line N, field X: why" text.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A container count as a list may give it: digits only, from 1 up, at most what a label's
// number can carry. Empty when it is one; otherwise why not (UTF-8). Without this, atoi's
// reading made "3.5" and "3 bottles" 3, "1e3" 1 and "99999999999" 2147483647.
std::string CountRefusal(const std::string& utf8) {
    if (utf8.empty()) {
        return "the container count is empty; give a whole number from 1 up";
    }
    // The caller passes a trimmed value, so a sign, a decimal point or an inner space fails here:
    // "+3", "3.5", "3 bottles".
    const bool digits = utf8.find_first_not_of("0123456789") == std::string::npos;
    const std::string quoted = "\"" + Utf8Excerpt(utf8) + "\"";
    if (!digits) {
        return "the container count " + quoted +
               " is not a whole number written in digits (1, 2, 3, ...)";
    }
    // Leading zeros are skipped, so "007" reads as 7 and "000" as 0.
    const size_t first = utf8.find_first_not_of('0');
    if (first == std::string::npos) {
        return "the container count is 0; it must be 1 or more";
    }
    // More than ten significant digits is refused before stoull runs, so the conversion never
    // overflows; "00000000012" has eleven characters but only two significant digits.
    if (utf8.size() - first > 10 || std::stoull(utf8.substr(first)) > uint64_t(kMaxContainers)) {
        return "the container count " + quoted + " is more than " + std::to_string(kMaxContainers) +
               ", the most a label's number can carry";
    }
    return {};
}

// A header's name for the count: what spreadsheets and LIMS exports call it. Compared in
// lower case with the spaces taken out.
bool NamesTheCount(const std::string& lowerField) {
    // The caller lowers the case; spaces and tabs are dropped here, so "No. of Containers" becomes
    // "no.ofcontainers" and "# Containers" becomes "#containers".
    std::string key;
    for (char c : lowerField) {
        if (c != ' ' && c != '\t') {
            key += c;
        }
    }
    static const char* const kNames[] = {
        "containers", "container",       "count",       "qty",           "quantity",
        "bottles",    "no.ofcontainers", "#containers", "containercount"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&key](const char* name) { return key == name; });
}

// Where each of the table's columns is in the file's rows (-1: not in the file), and the
// header's other columns.
struct ColumnMap {
    // Holds each column's field index in a row, or -1 when the row has no field for it; Rows fills
    // it as the identity and Header overwrites it.
    std::vector<int> field;  // by table column - 1
    // Excerpts of header fields that name no column, for the warning Finish writes.
    std::vector<std::string> leftOut;
};

// The steps of one import, in order: Rows (the file as records), Header (which field is
// which column), CountColumn (where each row's count comes from), then each row through the
// table's checks (Row), and Finish.
template <class Record, class Table, class MakeRecord>
class ListImport {
public:
    // fileName, options and makeRecord are kept by reference, so they must outlive the object;
    // Import builds and runs it in one expression.
    ListImport(Table& table, const std::string& fileName, const char* what,
               const ImportOptions& options, int countColumn, const MakeRecord& makeRecord)
        : table_(table),
          fileName_(fileName),
          what_(what),
          options_(options),
          countColumn_(countColumn),
          makeRecord_(makeRecord) {}

    TableImport<Record> Run(std::string_view fileBytes) {
        // The steps short-circuit: the first one that refuses has already set Error, the later
        // ones do not run, and Ok stays false.
        if (Rows(fileBytes) && Header() && CountColumn() && RowCount()) {
            // The table grows as the window's does for a project that brings more records.
            table_.GrowFor(int(rows_.size()));
            // Every row is tried even after a refusal, so Refused names every line to mend.
            for (const DelimitedRow* row : rows_) {
                Row(*row);
            }
            Finish();
        }
        // The result is moved out, so one ListImport gives one result.
        return std::move(result_);
    }

private:
    // Returns false so that a step can end with "return Refuse(...)".
    bool Refuse(const std::string& why) {
        result_.Error = fileName_ + ": " + why;
        return false;
    }

    // Column numbers here count from 1; the table's title is Windows-1252 and comes back as UTF-8.
    std::string Title(int column) const { return Reason(table_.ColumnTitle(column)); }

    // The file's records without the empty ones.
    bool Rows(std::string_view fileBytes) {
        const std::string utf8 = ImportTextToUtf8(fileBytes);
        // UTF-16 that Utf16WithoutMark did not recognise passes as UTF-8 with its zero bytes kept,
        // and is refused here instead of being split into garbled fields.
        if (utf8.find('\0') != std::string::npos) {
            return Refuse(
                "is not a text list: it holds NUL bytes (save it from the spreadsheet as CSV "
                "or as Unicode text)");
        }
        std::string error;
        if (!SplitDelimited(utf8, text_, error)) {
            return Refuse(error);
        }
        result_.Delimiter = text_.Delimiter;
        // rows_ points into text_.Rows, which is not changed again during the import, so the
        // pointers stay valid.
        for (const DelimitedRow& row : text_.Rows) {
            if (!IsEmptyRow(row)) {
                rows_.push_back(&row);
            }
        }
        // Without a header, column c + 1 reads field c.
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            map_.field.push_back(c);
        }
        return true;
    }

    // Returns the first column, in column order, whose lowered title matches; column 1 also
    // answers to "name" and the count column to NamesTheCount's names; 0 when none does.
    int ColumnNamed(const std::string& lower) const {
        for (int c = 1; c <= table_.ColumnCount(); ++c) {
            if (lower == Lower(Title(c)) || (c == 1 && lower == "name") ||
                (c == countColumn_ && NamesTheCount(lower))) {
                return c;
            }
        }
        return 0;
    }

    // A first row that names a column is a header: its fields say which column each is.
    bool Header() {
        // An empty list passes here; RowCount refuses it.
        if (rows_.empty()) {
            return true;
        }
        const DelimitedRow& first = *rows_.front();
        // A single field that names a column makes the whole first row a header.
        const bool header =
            std::any_of(first.Fields.begin(), first.Fields.end(),
                        [&](const std::string& f) { return ColumnNamed(Lower(Trim(f))) != 0; });
        if (!header) {
            return true;
        }
        result_.HadHeader = true;
        headerLine_ = first.Line;
        headerFields_ = first.Fields.size();
        // Every column starts unmapped, so a column the header leaves out gets the typed default
        // or the given count.
        std::fill(map_.field.begin(), map_.field.end(), -1);
        for (size_t f = 0; f < first.Fields.size(); ++f) {
            const std::string name = Trim(first.Fields[f]);
            const int column = ColumnNamed(Lower(name));
            if (column == 0) {
                // Blank header fields are skipped without entering the warning.
                if (!name.empty()) {
                    map_.leftOut.push_back(Utf8Excerpt(name));
                }
                continue;
            }
            // Two header fields for one column, such as the first column's title and "Name", are
            // refused.
            if (map_.field[size_t(column - 1)] >= 0) {
                return Refuse(Format("line %d: the header names the %s column twice", first.Line,
                                     Title(column).c_str()));
            }
            map_.field[size_t(column - 1)] = int(f);
        }
        // Without the first column, every row would fail the empty-name check in Row.
        if (map_.field[0] < 0) {
            return Refuse(
                Format("line %d: the header names no %s column", first.Line, Title(1).c_str()));
        }
        // The header leaves rows_ so that it is neither entered nor counted by RowCount.
        rows_.erase(rows_.begin());
        return true;
    }

    // Every row's count is said, by the list or by the caller: a count the list leaves out
    // is never taken as 1, since the labels of the containers it forgot would go missing.
    bool CountColumn() {
        // Sample imports pass 0 and skip every count rule.
        if (countColumn_ == 0) {
            return true;
        }
        // With a header this means the header named the column; without one the identity map
        // always holds an index, so the rows themselves decide.
        bool inList = map_.field[size_t(countColumn_ - 1)] >= 0;
        if (inList && !result_.HadHeader) {
            // Without a header the count is the third field: some row must have one.
            inList = std::any_of(rows_.begin(), rows_.end(), [&](const DelimitedRow* row) {
                return row->Fields.size() >= size_t(countColumn_);
            });
        }
        // A count from the list and one from the caller together are refused, not merged.
        if (inList && options_.ContainersForEvery > 0) {
            return Refuse(result_.HadHeader
                              ? "the header names a column for the number of containers, and "
                                "a count for every row was given too: leave one out"
                              : "the list has a third column for the number of containers, "
                                "and a count for every row was given too: leave one out");
        }
        // An empty list falls through to RowCount's "no ... to import"; NoCountColumn lets the
        // caller offer one count for every row.
        if (!inList && options_.ContainersForEvery <= 0 && !rows_.empty()) {
            result_.NoCountColumn = true;
            return Refuse(result_.HadHeader
                              ? Format("line %d: the header names no column for the number of "
                                       "containers; name one Containers (or Count, Qty, "
                                       "Bottles)",
                                       headerLine_)
                              : std::string("the list has no third column for the number of "
                                            "containers; add one, or a header row naming it "
                                            "Containers"));
        }
        // Not in the list: every row gets the given count.
        if (!inList) {
            // Header-less lists still hold the identity index here, so it is cleared for Row to
            // fill in ContainersForEvery.
            map_.field[size_t(countColumn_ - 1)] = -1;
        }
        return true;
    }

    bool RowCount() {
        if (rows_.empty()) {
            return Refuse(std::string("no ") + what_ + " to import");
        }
        // Counts the non-empty data rows left after the header is removed, not the file's lines.
        if (rows_.size() > size_t(kMaxImportRows)) {
            return Refuse(Format("the list has %zu rows; an import takes at most %d", rows_.size(),
                                 kMaxImportRows));
        }
        return true;
    }

    // One row through the table's checks. A refused line is noted and the next one read, so
    // that the user hears of every line to mend at once; its first refused field stands for it.
    void Row(const DelimitedRow& row) {
        // Only the first refusal writes Error; every refusal is appended to Refused, in file
        // order.
        auto refuse = [&](const std::string& field, const std::string& why, bool tooLong) {
            if (result_.Refused.empty()) {
                result_.Error =
                    Format("%s: line %d, field %s: ", fileName_.c_str(), row.Line, field.c_str()) +
                    why;
            }
            result_.Refused.push_back({row.Line, field, why, tooLong});
        };
        const int columnCount = table_.ColumnCount();
        // Fields past the columns: without a header, a column the table has not; with one,
        // a column the header did not name (its named columns are left out on purpose).
        const size_t known = headerFields_ > 0 ? headerFields_ : size_t(columnCount);
        // Blank trailing fields are let through; with a four-field header, a non-blank fifth field
        // is refused as field "5".
        for (size_t f = known; f < row.Fields.size(); ++f) {
            if (!Trim(row.Fields[f]).empty()) {
                refuse(std::to_string(f + 1),
                       headerFields_ > 0
                           ? Format("the header row names only %zu columns", headerFields_)
                           : Format("the table has only %d columns", columnCount),
                       false);
                return;
            }
        }
        // Gives the row's field for a column counted from 1, or null when the column is unmapped
        // or the row is too short.
        auto field = [&](int column) -> const std::string* {
            const int f = map_.field[size_t(column - 1)];
            return f >= 0 && size_t(f) < row.Fields.size() ? &row.Fields[size_t(f)] : nullptr;
        };
        if (!field(1) || Trim(*field(1)).empty()) {
            refuse(Title(1), "the " + Title(1) + " is empty", false);
            return;
        }
        const int r = table_.NextFreeRow();
        for (int c = 1; c <= columnCount; ++c) {
            const std::string* cell = field(c);
            // A missing field reads as empty.
            std::string value = cell ? Trim(*cell) : std::string();
            if (c == countColumn_) {
                // The given count is entered as text so it meets the table's checks like a typed
                // one; a mapped count that is empty fails CountRefusal instead of becoming 1.
                if (map_.field[size_t(c - 1)] < 0) {
                    value = std::to_string(options_.ContainersForEvery);
                } else if (std::string why = CountRefusal(value); !why.empty()) {
                    refuse(Title(c), why, false);
                    return;
                }
            } else if (value.empty()) {
                continue;  // keeps the default a typed row gets
            }
            std::string longMessage;
            // The table calls this for a value over its limit; the message is kept, and the return
            // value decides whether it is cut.
            EntryOutcome outcome = table_.EnterText(r, c, value, [&](const std::string& message) {
                longMessage = message;
                return options_.TruncateLong;  // cut only when the user chose Truncate
            });
            if (outcome.result == EntryResult::Refused) {
                // A refusal with no message of its own but with a long-value message came from the
                // length limit, which Truncate would accept.
                const bool tooLong = outcome.message.empty() && !longMessage.empty();
                refuse(Title(c), Reason(tooLong ? longMessage : outcome.message), tooLong);
                return;
            }
        }
        // Built from the table's cells after entry, so the record carries defaults and cut values
        // in Windows-1252.
        result_.Records.push_back(makeRecord_(table_, r));
        result_.Lines.push_back(row.Line);
    }

    void Finish() {
        // Any refusal discards every record taken so far.
        if (!result_.Refused.empty()) {
            result_.Records.clear();
            result_.Lines.clear();
            return;
        }
        // The warning is only written when the import succeeds.
        if (!map_.leftOut.empty()) {
            result_.Warning = fileName_ + ": columns left out: ";
            for (size_t i = 0; i < map_.leftOut.size(); ++i) {
                result_.Warning += (i > 0 ? ", " : "") + map_.leftOut[i];
            }
        }
        result_.Ok = true;
    }

    Table& table_;
    const std::string& fileName_;
    const char* what_;
    const ImportOptions& options_;
    const int countColumn_;  // 0: the table has none
    const MakeRecord& makeRecord_;
    TableImport<Record> result_;
    DelimitedText text_;
    // Non-empty records still to enter, pointing into text_.
    std::vector<const DelimitedRow*> rows_;
    ColumnMap map_;
    size_t headerFields_ = 0;  // fields of the header row; 0 without one
    // Line of the header row, quoted when the header names no count column.
    int headerLine_ = 0;
};

template <class Record, class Table, class MakeRecord>
TableImport<Record> Import(Table& table, std::string_view fileBytes, const std::string& fileName,
                           const char* what, int countColumn, const ImportOptions& options,
                           const MakeRecord& makeRecord) {
    // The temporary lives until Run returns, so the references it keeps stay valid.
    return ListImport<Record, Table, MakeRecord>(table, fileName, what, options, countColumn,
                                                 makeRecord)
        .Run(fileBytes);
}

// UTF-16 (little- or big-endian) as UTF-8; a lone surrogate or an odd last byte becomes
// U+FFFD, which the tables' checks then refuse as a character a project cannot hold.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    // An odd trailing byte is left to the end of this function and becomes one U+FFFD.
    std::string out;
    auto unit = [&](size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        // Joins two bytes into one 16-bit unit in the given byte order.
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    auto put = [&out](uint32_t cp) {
        // Standard UTF-8 by range: U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC.
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        // A high surrogate counts as a pair only when a whole next unit exists and is a low
        // surrogate: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // An unpaired surrogate of either kind becomes U+FFFD.
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    if (i < bytes.size()) {
        put(0xFFFD);
    }
    return out;
}

// Whether bytes without a byte-order mark are UTF-16, as some exports write it: a list's
// text is mostly ASCII, so one byte of nearly every pair is 0 (the second in little-endian,
// the first in big-endian) and the other never is. 1 big-endian, -1 little-endian, 0 not.
int Utf16WithoutMark(std::string_view bytes) {
    // Looks at the first 4096 bytes at most, rounded down to whole pairs; under two units nothing
    // is judged.
    const size_t n = std::min<size_t>(bytes.size(), 4096) & ~size_t(1);
    if (n < 4) {
        return 0;
    }
    size_t zeros[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        // zeros[0] counts zeros in the first byte of each pair, zeros[1] in the second.
        zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
    }
    const size_t pairs = n / 2;
    auto looks = [pairs](size_t zeroHalf, size_t otherHalf) {
        // One half is never zero and the other is zero in at least three quarters of the pairs:
        // "ab,c" in little-endian has 4 zeros in 4 pairs, and 16 >= 12.
        return otherHalf == 0 && zeroHalf * 4 >= pairs * 3;
    };
    // Zeros in the first byte mean the high byte comes first, so big-endian.
    return looks(zeros[0], zeros[1]) ? 1 : looks(zeros[1], zeros[0]) ? -1 : 0;
}

// The separator of a list: from its first line, outside quotes, a tab, else a semicolon,
// else a comma. A project text holds neither a tab nor a semicolon, so either one on the
// first line can only separate fields.
char FindDelimiter(std::string_view text) {
    // A quote toggles the quoted state, so a line break inside a quoted first field does not end
    // the scan.
    bool quoted = false, tab = false, semicolon = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            tab = tab || c == '\t';
            semicolon = semicolon || c == ';';
        }
    }
    // Tab outranks semicolon and semicolon outranks comma: "a;b,c" gives ';'.
    return tab ? '\t' : semicolon ? ';' : ',';
}

}  // namespace

// Joins the reasons with line breaks; 25 refusals shown 20 give twenty lines and then "and 5
// more".
std::string RefusedLines(const std::vector<ImportRefusal>& refused, size_t shown) {
    std::string text;
    for (size_t i = 0; i < refused.size() && i < shown; ++i) {
        const ImportRefusal& r = refused[i];
        text += Format("%sline %d, field %s: ", i > 0 ? "\n" : "", r.Line, r.Field.c_str()) + r.Why;
    }
    if (refused.size() > shown) {
        text += Format("\nand %zu more", refused.size() - shown);
    }
    return text;
}

// False for an empty list, so a file refused as a whole does not look as if Truncate could let it
// in.
bool OnlyTooLong(const std::vector<ImportRefusal>& refused) {
    return !refused.empty() && std::all_of(refused.begin(), refused.end(),
                                           [](const ImportRefusal& r) { return r.TooLong; });
}

std::string ImportTextToUtf8(std::string_view bytes) {
    // FF FE is little-endian and FE FF big-endian, so the first byte picks the order; the mark
    // itself is skipped.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        return Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
    }
    // Checked before UTF-8, because UTF-16 of ASCII text is also valid UTF-8 full of NULs.
    if (int order = Utf16WithoutMark(bytes); order != 0) {
        return Utf16ToUtf8(bytes, order > 0);
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    // Text that fails the check is read as Windows-1252.
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return Cp1252ToUtf8(bytes);
}

bool SplitDelimited(std::string_view text, DelimitedText& out, std::string& error) {
    // out is reset so that earlier rows never mix in.
    out = {};
    out.Delimiter = FindDelimiter(text);
    const char delim = out.Delimiter;
    // Counts physical lines, including those inside quoted fields, so each record's Line is the
    // line it starts on.
    int line = 1;
    size_t i = 0;
    // One record per pass; text ending in a line break adds no extra record, and a blank line
    // gives a single empty field that IsEmptyRow drops later.
    while (i < text.size()) {
        DelimitedRow row;
        row.Line = line;
        std::string field;
        bool quoted = false;     // inside quotes
        bool wasQuoted = false;  // this field began with a quote
        int quoteLine = line;
        for (;;) {
            // The end of the text closes the last field; an open quote is refused with the line
            // where it began.
            if (i >= text.size()) {
                if (quoted) {
                    error = Format("line %d: a quoted field is not closed", quoteLine);
                    return false;
                }
                row.Fields.push_back(std::move(field));
                break;
            }
            char c = text[i];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote inside quotes is one literal quote.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                    continue;
                }
                // Line breaks inside quotes stay in the field; CR LF keeps both bytes but counts
                // as one line.
                if (c == '\r' || c == '\n') {
                    ++line;
                    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                        field += '\r';
                        ++i;
                    }
                }
                field += c;
                ++i;
                continue;
            }
            // Each field's quoted state starts over at a separator.
            if (c == delim) {
                row.Fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
                ++i;
                continue;
            }
            // CR LF, LF or a lone CR ends the record.
            if (c == '\r' || c == '\n') {
                i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                ++line;
                row.Fields.push_back(std::move(field));
                break;
            }
            // A quote opens quoting only when just blanks precede it, and those blanks are
            // dropped; a quote later in a field, as in 5" pipe, stays text.
            if (c == '"' && Trim(field).empty() && !wasQuoted) {
                field.clear();
                quoted = wasQuoted = true;
                quoteLine = line;
                ++i;
                continue;
            }
            // After a closing quote only blanks may follow, and they are not kept: "a"b is
            // refused.
            if (wasQuoted && c != ' ' && c != '\t') {
                error = Format("line %d: text after the closing quote of a field", line);
                return false;
            }
            if (!wasQuoted) {
                field += c;
            }
            ++i;
        }
        out.Rows.push_back(std::move(row));
    }
    return true;
}

TableImport<CSample> ImportSamples(std::string_view fileBytes, const std::string& fileName,
                                   const ImportOptions& options) {
    // The default matrix is set before any row is entered, so a row with an empty matrix field
    // keeps it; 0 means samples have no count column.
    SampleTable table;
    table.SetUp();
    table.SetDefaultMatrix(options.DefaultMatrix);
    return Import<CSample>(
        table, fileBytes, fileName, "samples", 0, options,
        [](const SampleTable& t, int r) { return CSample(t.Cell(r, 1), t.Cell(r, 2)); });
}

TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     const ImportOptions& options) {
    AnalyteTable table;
    table.SetUp();
    // Column 3 holds the container count.
    return Import<CAnalyte>(table, fileBytes, fileName, "analyses", 3, options,
                            [](const AnalyteTable& t, int r) {
                                return CAnalyte(t.Cell(r, 1), t.Cell(r, 2), t.ContainerCount(r));
                            });
}

TableImport<CSample> ImportSamples(std::string_view fileBytes, const std::string& fileName,
                                   int /*usedRows*/, int /*rowTotal*/,
                                   const std::string& defaultMatrix, bool truncateLong) {
    // ContainersForEvery stays 0 here, so a list without a count column is refused.
    ImportOptions options;
    options.DefaultMatrix = defaultMatrix;
    options.TruncateLong = truncateLong;
    return ImportSamples(fileBytes, fileName, options);
}

TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     int /*usedRows*/, int /*rowTotal*/, bool truncateLong) {
    // ContainersForEvery stays 0, so an analysis list without a count column is refused.
    ImportOptions options;
    options.TruncateLong = truncateLong;
    return ImportAnalyses(fileBytes, fileName, options);
}

namespace {

// Records are compared only against existing, not against each other; null existing entries are
// skipped.
template <class Record>
std::string LeaveOut(TableImport<Record>& imported,
                     const std::vector<std::unique_ptr<Record>>& existing,
                     const std::string& fileName, bool allow) {
    std::vector<Record> kept;
    std::vector<int> keptLines;
    std::vector<std::string> named;
    size_t equal = 0;
    for (size_t i = 0; i < imported.Records.size(); ++i) {
        const Record& r = imported.Records[i];
        const bool duplicate = std::any_of(existing.begin(), existing.end(), [&](const auto& e) {
            return e && Record::IsSameEntry(*e, r);
        });
        if (duplicate) {
            ++equal;
            // At most five duplicates are named; the rest are only counted.
            if (named.size() < 5) {
                // Record names are Windows-1252 and the warning is UTF-8.
                named.push_back(Format("line %d ", imported.Lines[i]) + Cp1252ToUtf8(r.GetName()));
            }
        }
        // With allow, duplicates are kept but still counted and named.
        if (!duplicate || allow) {
            kept.push_back(r);
            keptLines.push_back(imported.Lines[i]);
        }
    }
    // With no duplicates, imported is left untouched and no warning is given.
    if (equal == 0) {
        return {};
    }
    // Records and Lines are replaced together, so they stay in step.
    imported.Records = std::move(kept);
    imported.Lines = std::move(keptLines);
    std::string text = fileName + ": " + std::to_string(equal) +
                       (equal == 1 ? " row is" : " rows are") + " already in the project (";
    for (size_t i = 0; i < named.size(); ++i) {
        text += (i > 0 ? ", " : "") + named[i];
    }
    // Seven duplicates give five names and then " and 2 more)".
    text += equal > named.size() ? Format(" and %zu more)", equal - named.size()) : ")";
    return text + (allow ? ": imported again as asked" : ": left out");
}

}  // namespace

// Sample records, compared by IsSameEntry.
std::string LeaveOutDuplicates(TableImport<CSample>& imported,
                               const std::vector<std::unique_ptr<CSample>>& existing,
                               const std::string& fileName, bool allow) {
    return LeaveOut(imported, existing, fileName, allow);
}

// Analysis records, compared by IsSameEntry.
std::string LeaveOutDuplicates(TableImport<CAnalyte>& imported,
                               const std::vector<std::unique_ptr<CAnalyte>>& existing,
                               const std::string& fileName, bool allow) {
    return LeaveOut(imported, existing, fileName, allow);
}

}  // namespace vintrel
