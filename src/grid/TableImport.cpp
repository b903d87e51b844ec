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

// A container count as a list may give it: digits only, from 1 up, at most what a count
// holds. Empty when it is one; otherwise why not (UTF-8). Without this, atoi's reading made
// "3.5" and "3 bottles" 3, "1e3" 1 and "99999999999" 2147483647.
std::string CountRefusal(const std::string& utf8) {
    constexpr uint64_t kLargest = 2147483647;
    if (utf8.empty()) {
        return "the container count is empty; give a whole number from 1 up";
    }
    const bool digits = utf8.find_first_not_of("0123456789") == std::string::npos;
    const std::string quoted = "\"" + Utf8Excerpt(utf8) + "\"";
    if (!digits) {
        return "the container count " + quoted +
               " is not a whole number written in digits (1, 2, 3, ...)";
    }
    const size_t first = utf8.find_first_not_of('0');
    if (first == std::string::npos) {
        return "the container count is 0; it must be 1 or more";
    }
    if (utf8.size() - first > 10 || std::stoull(utf8.substr(first)) > kLargest) {
        return "the container count " + quoted + " is more than " + std::to_string(kLargest);
    }
    return {};
}

// Where each of the table's columns is in the file's rows (-1: not in the file), and the
// header's other columns.
struct ColumnMap {
    std::vector<int> field;  // by table column - 1
    std::vector<std::string> leftOut;
};

template <class Table>
bool NamesAColumn(const Table& table, const std::string& lowerField) {
    if (lowerField == "name") {
        return true;
    }
    for (int c = 1; c <= table.ColumnCount(); ++c) {
        if (lowerField == Lower(Reason(table.ColumnTitle(c)))) {
            return true;
        }
    }
    return false;
}

template <class Record, class Table, class MakeRecord>
TableImport<Record> Import(Table& table, std::string_view fileBytes, const std::string& fileName,
                           const char* what, int countColumn, bool truncateLong,
                           const MakeRecord& makeRecord) {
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
    const int columnCount = table.ColumnCount();
    ColumnMap map;
    for (int c = 0; c < columnCount; ++c) {
        map.field.push_back(c);
    }
    size_t headerFields = 0;  // fields of the header row; 0 without one
    if (!rows.empty()) {
        const DelimitedRow& first = *rows.front();
        bool header = false;
        for (const std::string& f : first.Fields) {
            header = header || NamesAColumn(table, Lower(Trim(f)));
        }
        if (header) {
            result.HadHeader = true;
            headerFields = first.Fields.size();
            std::fill(map.field.begin(), map.field.end(), -1);
            for (size_t f = 0; f < first.Fields.size(); ++f) {
                const std::string name = Trim(first.Fields[f]);
                const std::string lower = Lower(name);
                int column = 0;
                for (int c = 1; c <= columnCount; ++c) {
                    if (lower == Lower(Reason(table.ColumnTitle(c))) ||
                        (c == 1 && lower == "name")) {
                        column = c;
                    }
                }
                if (column == 0) {
                    if (!name.empty()) {
                        map.leftOut.push_back(Utf8Excerpt(name));
                    }
                    continue;
                }
                if (map.field[size_t(column - 1)] >= 0) {
                    result.Error = Format("%s: line %d: the header names the %s column twice",
                                          fileName.c_str(), first.Line,
                                          Reason(table.ColumnTitle(column)).c_str());
                    return result;
                }
                map.field[size_t(column - 1)] = int(f);
            }
            if (map.field[0] < 0) {
                const std::string title = Reason(table.ColumnTitle(1));
                result.Error = Format("%s: line %d: the header names no %s column",
                                      fileName.c_str(), first.Line, title.c_str());
                return result;
            }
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
        // A refused line is noted and the next one read, so that the user hears of every
        // line to mend at once; its first refused field stands for it.
        auto refuse = [&](const std::string& field, const std::string& why, bool tooLong) {
            if (result.Refused.empty()) {
                result.Error =
                    Format("%s: line %d, field %s: ", fileName.c_str(), row->Line, field.c_str()) +
                    why;
            }
            result.Refused.push_back({row->Line, field, why, tooLong});
        };
        // Fields past the columns: without a header, a column the table has not; with one,
        // a column the header did not name (its named columns are left out on purpose).
        const size_t known = headerFields > 0 ? headerFields : size_t(columnCount);
        bool refused = false;
        for (size_t f = known; f < row->Fields.size() && !refused; ++f) {
            if (!Trim(row->Fields[f]).empty()) {
                refuse(std::to_string(f + 1),
                       headerFields > 0
                           ? Format("the header row names only %zu columns", headerFields)
                           : Format("the table has only %d columns", columnCount),
                       false);
                refused = true;
            }
        }
        if (refused) {
            continue;
        }
        auto field = [&](int column) -> const std::string* {
            const int f = map.field[size_t(column - 1)];
            return f >= 0 && size_t(f) < row->Fields.size() ? &row->Fields[size_t(f)] : nullptr;
        };
        const std::string title = Reason(table.ColumnTitle(1));
        if (!field(1) || Trim(*field(1)).empty()) {
            refuse(title, "the " + title + " is empty", false);
            continue;
        }
        int r = table.NextFreeRow();
        for (int c = 1; c <= columnCount && !refused; ++c) {
            const std::string* cell = field(c);
            if (!cell) {
                continue;  // not in the file: the default a typed row gets
            }
            std::string value = Trim(*cell);
            if (c == countColumn) {
                if (std::string why = CountRefusal(value); !why.empty()) {
                    refuse(Reason(table.ColumnTitle(c)), why, false);
                    refused = true;
                    continue;
                }
            } else if (value.empty()) {
                continue;  // keeps the default a typed row gets
            }
            std::string longMessage;
            EntryOutcome outcome = table.EnterText(r, c, value, [&](const std::string& message) {
                longMessage = message;
                return truncateLong;  // cut only when the user chose Truncate for the list
            });
            if (outcome.result == EntryResult::Refused) {
                const bool tooLong = outcome.message.empty() && !longMessage.empty();
                refuse(Reason(table.ColumnTitle(c)),
                       Reason(tooLong ? longMessage : outcome.message), tooLong);
                refused = true;
            }
        }
        if (!refused) {
            result.Records.push_back(makeRecord(table, r));
        }
    }
    if (!result.Refused.empty()) {
        result.Records.clear();
        return result;
    }
    if (!map.leftOut.empty()) {
        result.Warning = fileName + ": columns left out: ";
        for (size_t i = 0; i < map.leftOut.size(); ++i) {
            result.Warning += (i > 0 ? ", " : "") + map.leftOut[i];
        }
    }
    result.Ok = true;
    return result;
}

// UTF-16 (little- or big-endian) as UTF-8; a lone surrogate or an odd last byte becomes
// U+FFFD, which the tables' checks then refuse as a character a project cannot hold.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    auto put = [&out](uint32_t cp) {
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
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    if (i < bytes.size()) {
        put(0xFFFD);
    }
    return out;
}

// The separator of a list: from its first line, outside quotes, a tab, else a semicolon,
// else a comma. A project text holds neither a tab nor a semicolon, so either one on the
// first line can only separate fields.
char FindDelimiter(std::string_view text) {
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
    return tab ? '\t' : semicolon ? ';' : ',';
}

}  // namespace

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

bool OnlyTooLong(const std::vector<ImportRefusal>& refused) {
    return !refused.empty() && std::all_of(refused.begin(), refused.end(),
                                           [](const ImportRefusal& r) { return r.TooLong; });
}

std::string ImportTextToUtf8(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        return Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
    }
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
    out.Delimiter = FindDelimiter(text);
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
                                   const std::string& defaultMatrix, bool truncateLong) {
    SampleTable table;
    table.SetUp();
    table.SetDefaultMatrix(defaultMatrix);
    return Import<CSample>(
        table, fileBytes, fileName, "samples", 0, truncateLong,
        [](const SampleTable& t, int r) { return CSample(t.Cell(r, 1), t.Cell(r, 2)); });
}

TableImport<CAnalyte> ImportAnalyses(std::string_view fileBytes, const std::string& fileName,
                                     int /*usedRows*/, int /*rowTotal*/, bool truncateLong) {
    AnalyteTable table;
    table.SetUp();
    return Import<CAnalyte>(table, fileBytes, fileName, "analyses", 3, truncateLong,
                            [](const AnalyteTable& t, int r) {
                                return CAnalyte(t.Cell(r, 1), t.Cell(r, 2), t.ContainerCount(r));
                            });
}

}  // namespace vintrel
