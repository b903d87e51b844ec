/*
 * Converts between clipboard tab-separated text and rows of cells. ParseTabText reads each cell
 * either as a quoted cell through ReadQuoted or up to the next tab or line break, then pads every
 * row to the widest; FormatTabText quotes only the cells that would otherwise be misread.
 */
#include "grid/TabText.h"

#include <algorithm>

namespace vintrel {
namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// Line breaks inside a cell: a run of them between two pieces of text becomes one blank.
std::string StripBreaks(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    bool pendingBlank = false;
    for (char c : cell) {
        if (IsBreak(c)) {
            // A break schedules a blank only after text, once per run of breaks, and a trailing
            // run never uses it: "a\r\nb" gives "a b", "\na\n" gives "a".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        out += c;
    }
    return out;
}

// A quoted cell starting at text[at] == '"': on success the cell's text and the index just
// past its closing quote, which must be followed by a tab, a line break or the end.
bool ReadQuoted(std::string_view text, size_t at, std::string& cell, size_t& end) {
    std::string raw;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            raw += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            raw += '"';
            ++i;
            continue;
        }
        if (i + 1 == text.size() || text[i + 1] == '\t' || IsBreak(text[i + 1])) {
            cell = StripBreaks(raw);
            end = i + 1;
            return true;
        }
        // Anything else after the closing quote, or no closing quote at all (below), makes the
        // caller read the cell as plain text from the opening quote.
        return false;
    }
    return false;
}

}  // namespace

TabRows ParseTabText(std::string_view text) {
    TabRows rows;
    std::vector<std::string> row;
    size_t i = 0;
    bool rowOpen = false;
    while (i < text.size()) {
        rowOpen = true;
        std::string cell;
        size_t end = 0;
        if (text[i] == '"' && ReadQuoted(text, i, cell, end)) {
            i = end;
        } else {
            size_t stop = i;
            while (stop < text.size() && text[stop] != '\t' && !IsBreak(text[stop])) {
                ++stop;
            }
            cell.assign(text.substr(i, stop - i));
            i = stop;
        }
        row.push_back(std::move(cell));
        if (i < text.size() && text[i] == '\t') {
            ++i;
            // The loop ends before reading a cell after a final tab, so it is added here: "a\t"
            // gives "a" and "".
            if (i == text.size()) {
                row.emplace_back();
            }
            continue;
        }
        if (i < text.size()) {  // a line break ends the row
            // CR LF is one break, not two, so it does not end an extra empty row.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++i;
        }
        rows.push_back(std::move(row));
        row.clear();
        rowOpen = false;
    }
    // Text with no final line break still keeps its last row; empty text gives no rows at all.
    if (rowOpen) {
        rows.push_back(std::move(row));
    }
    size_t width = 0;
    for (const auto& r : rows) {
        width = std::max(width, r.size());
    }
    for (auto& r : rows) {
        r.resize(width);
    }
    return rows;
}

std::string FormatTabText(const TabRows& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                out += '\t';
            }
            const std::string& cell = row[c];
            // A cell starting with a quote is quoted too, since "x" written bare would parse back
            // as x.
            bool quote = (!cell.empty() && cell.front() == '"') ||
                         cell.find_first_of("\t\r\n") != std::string::npos;
            if (!quote) {
                out += cell;
                continue;
            }
            out += '"';
            for (char ch : cell) {
                if (ch == '"') {
                    out += '"';
                }
                out += ch;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace vintrel
