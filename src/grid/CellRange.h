#pragma once

namespace vintrel {

// A block of cells: top row, left column, bottom row, right column. Rows and columns count
// from 1; row 0 holds the titles and column 0 the row numbers.
struct CellRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    bool operator==(const CellRange&) const = default;
};

// One cell of a table.
struct CellPos {
    int row = 0;
    int column = 0;
    bool operator==(const CellPos&) const = default;
};

}  // namespace vintrel
