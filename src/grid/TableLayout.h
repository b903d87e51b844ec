#pragma once
// The columns of the two tables: titles, widths in pixels and entry limits. Limits count
// Windows-1252 bytes, the characters of the project file.

#include <string>
#include <vector>

namespace vintrel {

struct ColumnSpec {
    std::string title;
    int width = 0;
    // The longest entry, 0 for none.
    int limit = 0;
    // The message of an over-long entry, with %d for the limit.
    const char* limitMessage = nullptr;
    // Column holds text that the project file writes between semicolons.
    bool recordText = false;
};

struct TableLayout {
    int rowNumberWidth = 0;
    // The data columns, column 1 first.
    std::vector<ColumnSpec> columns;

    static const TableLayout& Sample();
    static const TableLayout& Analyte();
};

// The data columns' widths for a table whose cells have `available` pixels across: each
// column keeps its share of the layout's widths, so the columns fill the table however wide
// the window is, and the last takes what rounding leaves. No column goes below
// kMinColumnShare of its layout width; below that the table scrolls sideways.
inline constexpr double kMinColumnShare = 0.6;
std::vector<int> FitColumnWidths(const TableLayout& layout, int available);

// Rows of a table when it is set up; only Insert Row(s) adds rows.
inline constexpr int kInitialRowTotal = 100;

}  // namespace vintrel
