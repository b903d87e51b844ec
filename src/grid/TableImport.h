#pragma once
// Sample and analysis lists from a spreadsheet: comma-separated, semicolon-separated (what a
// spreadsheet writes where the decimal sign is a comma) or tab-separated text, the separator
// found from the first line (a tab, else a semicolon, else a comma, outside quotes). Fields in
// double quotes may hold the separator, quotes written twice and line breaks (RFC 4180). The
// file may be UTF-8 (with or without a byte-order mark), UTF-16 (a spreadsheet's "Unicode
// text"; with a byte-order mark, or without one when its zero bytes show it), or
// Windows-1252 (a file that is not valid UTF-8).
//
// A header row names the columns in any order, in any letter case ("Sample", "Matrix";
// "Analysis", "Preservative", "Containers"; "Name" for the first); columns it names that the
// table has not are left out, with one warning naming them. Without a header the columns are
// taken in the table's order.
//
// Every row goes through the checks of a row typed into the table (the column limits, the
// characters a project file can hold) and gets the defaults a typed row gets; a container
// count must be a whole number from 1 to kMaxContainers written in digits. The count's
// column may be called Containers, Container, Count, Qty, Quantity, Bottles, "No. of
// Containers", "# Containers" or "Container Count" (letter case and spaces aside); a list
// without one (a header that names none, a header-less list without a third field) is
// refused unless the caller gives the count for every row: a count is never taken as 1.
// One refused row refuses the whole file: every refused line is named (the line and the
// field) and nothing is imported.
// A value over its column's limit is refused too, unless the caller asks for it to be cut
// to the limit (the user chose Truncate, as a paste offers).
// The table's 100 rows are no limit (the window's table grows to take what a list brings);
// a list of more than kMaxImportRows rows is refused whole.

#include "project/CAnalyte.h"
#include "project/CSample.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// One record of a delimited file: its fields (UTF-8) and the line it starts on (from 1).
struct DelimitedRow {
    int Line = 0;
    std::vector<std::string> Fields;
};

struct DelimitedText {
    char Delimiter = ',';
    std::vector<DelimitedRow> Rows;  // every record, the empty ones too
};

// Splits text (UTF-8) into records; false with "line N: reason" in error for a quoted field
// that never ends or text straight after a closing quote.
bool SplitDelimited(std::string_view utf8, DelimitedText& out, std::string& error);

// The file's bytes as UTF-8: a byte-order mark is dropped, UTF-16 text with one is converted;
// text that is not valid UTF-8 is read as Windows-1252.
std::string ImportTextToUtf8(std::string_view bytes);

// The most rows one import takes.
inline constexpr int kMaxImportRows = 10000;

// A refused line of a list: its first refused field and why (UTF-8).
struct ImportRefusal {
    int Line = 0;
    std::string Field;  // the column's title, or the field's number past the columns
    std::string Why;
    bool TooLong = false;  // only over the column's limit: Truncate would take it
    bool operator==(const ImportRefusal&) const = default;
};

// The refused lines for a person, one "line N, field NAME: reason" each, at most shown of
// them and then "and N more".
std::string RefusedLines(const std::vector<ImportRefusal>& refused, size_t shown = 20);
// Whether Truncate would let the list in: every refused line only has a value too long.
bool OnlyTooLong(const std::vector<ImportRefusal>& refused);

// How a list is taken. DefaultMatrix: what a sample row without a matrix gets (the Sample
// page's Matrix Type; empty in vintrel-batch). TruncateLong: values over a column's limit are
// cut instead of refused. ContainersForEvery: the count of every analysis row, for a list
// that has no count of its own (a list with one and this too is refused; 0: not given).
struct ImportOptions {
    std::string DefaultMatrix;
    bool TruncateLong = false;
    int32_t ContainersForEvery = 0;
};

template <class Record>
struct TableImport {
    bool Ok = false;
    // "FILE: line N, field NAME: reason" (UTF-8) for the first refused line, or why the file
    // as a whole was refused; empty when Ok.
    std::string Error;
    std::vector<ImportRefusal> Refused;  // every refused line, in file order
    std::vector<Record> Records;         // Windows-1252, in file order
    std::vector<int> Lines;              // the line each record starts on
    bool HadHeader = false;
    char Delimiter = ',';
    // "FILE: columns left out: Date, Notes" (UTF-8) when the header named columns the table
    // has not; empty otherwise. The import still happened.
    std::string Warning;
    // Refused because no count of containers was found (no such column, or a header-less
    // list without a third field): the caller may offer to give one count for every row.
    bool NoCountColumn = false;
};

// The rows of a file for a table. usedRows and rowTotal (the table's rows in use and its
// rows) limit nothing any more: the table grows. fileName names the file in refusals. defaultMatrix
// is what a sample row without a matrix gets (the Sample page's Matrix Type; empty in
// vintrel-batch). truncateLong cuts values over a column's limit instead of refusing them.
TableImport<CSample> ImportSamples(std::string_view fileBytes, const std::string& fileName,
                                   int usedRows, int rowTotal,
                                   const std::string& defaultMatrix = {},
                                   bool truncateLong = false);
TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     int usedRows, int rowTotal, bool truncateLong = false);
TableImport<CSample> ImportSamples(std::string_view fileBytes, const std::string& fileName,
                                   const ImportOptions& options);
TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     const ImportOptions& options);

// Importing the same list twice must not double a project's samples: the records of
// imported equal to one of existing (the same entry: name and matrix, or name and
// preservative) are taken out, unless allow. Returns the warning that names them (UTF-8,
// "FILE: 2 rows are already in the project (line 2 MW-1, line 3 MW-2): left out"), empty
// when there are none.
std::string LeaveOutDuplicates(TableImport<CSample>& imported,
                               const std::vector<std::unique_ptr<CSample>>& existing,
                               const std::string& fileName, bool allow);
std::string LeaveOutDuplicates(TableImport<CAnalyte>& imported,
                               const std::vector<std::unique_ptr<CAnalyte>>& existing,
                               const std::string& fileName, bool allow);

}  // namespace vintrel
