#pragma once
// Sample and analysis lists from a spreadsheet: CSV (RFC 4180: fields in double quotes may
// hold commas, quotes written twice and line breaks) or tab-separated text, told apart by
// content (a tab anywhere makes it tab-separated). An optional header row is recognised by
// its first field naming the table's first column ("Sample", "Analysis") or "Name". The file
// may be UTF-8, with or without a byte-order mark, or Windows-1252 (a file that is not valid
// UTF-8 is taken as Windows-1252).
//
// Every row goes through the checks of a row typed into the table (the column limits, the
// characters a project file can hold, a container count of at least 1) and gets the
// defaults a typed row gets. One refused row refuses the whole file: the refusal names the
// file, the line and the field, and nothing is imported. The table's 100 rows are no limit
// (the window's table grows to take what a list brings); a list of more than
// kMaxImportRows rows is refused whole.

#include "project/CAnalyte.h"
#include "project/CSample.h"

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

// The file's bytes as UTF-8: a byte-order mark is dropped; text that is not valid UTF-8 is
// read as Windows-1252.
std::string ImportTextToUtf8(std::string_view bytes);

// The most rows one import takes.
inline constexpr int kMaxImportRows = 10000;

template <class Record>
struct TableImport {
    bool Ok = false;
    // "FILE: line N, field NAME: reason" (UTF-8); empty when Ok.
    std::string Error;
    std::vector<Record> Records;  // Windows-1252, in file order
    bool HadHeader = false;
    char Delimiter = ',';
};

// The rows of a file for a table. usedRows and rowTotal (the table's rows in use and its
// rows) limit nothing any more: the table grows. fileName names the file in refusals. defaultMatrix
// is what a sample row without a matrix gets (the Sample page's Matrix Type; empty in
// vintrel-batch).
TableImport<CSample> ImportSamples(std::string_view fileBytes, const std::string& fileName,
                                   int usedRows, int rowTotal,
                                   const std::string& defaultMatrix = {});
TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     int usedRows, int rowTotal);

}  // namespace vintrel
