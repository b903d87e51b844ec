#include "grid/TableImport.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>

namespace vintrel {
namespace {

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
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += size_t(more) + 1;
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool IsEmptyRow(const DelimitedRow& row) {
    return std::all_of(row.Fields.begin(), row.Fields.end(),
                       [](const std::string& f) { return Trim(f).empty(); });
}

// The table's own words for a refusal are Windows-1252 and may span lines.
std::string Reason(const std::string& cp1252) {
    std::string text = Cp1252ToUtf8(cp1252);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

template <class Record, class Table, class MakeRecord>
TableImport<Record> Import(Table& table, std::string_view fileBytes, const std::string& fileName,
                           const char* what, const MakeRecord& makeRecord) {
    TableImport<Record> result;
    DelimitedText text;
    std::string error;
    if (!SplitDelimited(ImportTextToUtf8(fileBytes), text, error)) {
        result.Error = fileName + ": " + error;
        return result;
    }
    result.Delimiter = text.Delimiter;
    std::vector<const DelimitedRow*> rows;
    for (const DelimitedRow& row : text.Rows) {
        if (!IsEmptyRow(row)) {
            rows.push_back(&row);
        }
    }
    if (!rows.empty()) {
        std::string first = Lower(Trim(rows.front()->Fields.front()));
        if (first == Lower(table.ColumnTitle(1)) || first == "name") {
            result.HadHeader = true;
            rows.erase(rows.begin());
        }
    }
    if (rows.empty()) {
        result.Error = fileName + ": no " + what + " to import";
        return result;
    }
    if (rows.size() > size_t(kMaxImportRows)) {
        result.Error = Format("%s: the list has %zu rows; an import takes at most %d",
                              fileName.c_str(), rows.size(), kMaxImportRows);
        return result;
    }
    // The table grows as the window's does for a project that brings more records.
    table.GrowFor(int(rows.size()));
    for (const DelimitedRow* row : rows) {
        auto refuse = [&](const std::string& field, const std::string& why) {
            result.Error =
                Format("%s: line %d, field %s: ", fileName.c_str(), row->Line, field.c_str()) + why;
            result.Records.clear();
            return result;
        };
        if (int(row->Fields.size()) > table.ColumnCount()) {
            for (size_t f = size_t(table.ColumnCount()); f < row->Fields.size(); ++f) {
                if (!Trim(row->Fields[f]).empty()) {
                    return refuse(std::to_string(f + 1),
                                  Format("the table has only %d columns", table.ColumnCount()));
                }
            }
        }
        const std::string title = Reason(table.ColumnTitle(1));
        if (Trim(row->Fields[0]).empty()) {
            return refuse(title, "the " + title + " is empty");
        }
        int r = table.NextFreeRow();
        int columns = std::min<int>(table.ColumnCount(), int(row->Fields.size()));
        for (int c = 1; c <= columns; ++c) {
            std::string value = Trim(row->Fields[size_t(c - 1)]);
            if (value.empty()) {
                continue;  // keeps the default a typed row gets
            }
            std::string longMessage;
            EntryOutcome outcome = table.EnterText(r, c, value, [&](const std::string& message) {
                longMessage = message;
                return false;  // an import never cuts what it was given
            });
            if (outcome.result == EntryResult::Refused) {
                return refuse(Reason(table.ColumnTitle(c)),
                              Reason(outcome.message.empty() ? longMessage : outcome.message));
            }
        }
        result.Records.push_back(makeRecord(table, r));
    }
    result.Ok = true;
    return result;
}

}  // namespace

std::string ImportTextToUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return Cp1252ToUtf8(bytes);
}

bool SplitDelimited(std::string_view text, DelimitedText& out, std::string& error) {
    out = {};
    // A tab anywhere: tab-separated. Spreadsheets quote a tab inside a CSV field rarely
    // enough that the simple rule is the right one.
    out.Delimiter = text.find('\t') != std::string_view::npos ? '\t' : ',';
    const char delim = out.Delimiter;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        DelimitedRow row;
        row.Line = line;
        std::string field;
        bool quoted = false;     // inside quotes
        bool wasQuoted = false;  // this field began with a quote
        int quoteLine = line;
        for (;;) {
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
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                    continue;
                }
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
            if (c == delim) {
                row.Fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                ++line;
                row.Fields.push_back(std::move(field));
                break;
            }
            if (c == '"' && Trim(field).empty() && !wasQuoted) {
                field.clear();
                quoted = wasQuoted = true;
                quoteLine = line;
                ++i;
                continue;
            }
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
                                   int /*usedRows*/, int /*rowTotal*/,
                                   const std::string& defaultMatrix) {
    SampleTable table;
    table.SetUp();
    table.SetDefaultMatrix(defaultMatrix);
    return Import<CSample>(table, fileBytes, fileName, "samples", [](const SampleTable& t, int r) {
        return CSample(t.Cell(r, 1), t.Cell(r, 2));
    });
}

TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     int /*usedRows*/, int /*rowTotal*/) {
    AnalyteTable table;
    table.SetUp();
    return Import<CAnalyte>(table, fileBytes, fileName, "analyses",
                            [](const AnalyteTable& t, int r) {
                                return CAnalyte(t.Cell(r, 1), t.Cell(r, 2), t.ContainerCount(r));
                            });
}

}  // namespace vintrel
