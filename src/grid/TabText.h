#pragma once
// Tab-separated text, the clipboard format spreadsheets exchange: cells separated by tabs,
// rows by line breaks (LF, CR LF or CR). A cell that holds a tab, a line break or starts
// with a quote is written in double quotes with inner quotes doubled, as spreadsheets do.

#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

using TabRows = std::vector<std::vector<std::string>>;

// The rows of a text, every row as wide as the widest (missing cells are empty). A line
// break at the very end ends the last row and adds none. Line breaks inside a quoted cell
// are stripped: one between two pieces of text becomes a blank, one at either end of the
// cell goes. A quote that does not open a well-formed quoted cell is taken as it stands.
TabRows ParseTabText(std::string_view text);

// Every row ends with a line feed.
std::string FormatTabText(const TabRows& rows);

}  // namespace vintrel
