#pragma once
// Where Insert Row(s) puts its empty rows: before the first selected range, as many rows as
// it spans; with no selection, one row after the last. Rows count from 1.

namespace vintrel {

struct InsertRowsPlan {
    int at = 1;     // the first inserted row
    int count = 1;  // how many rows

    // hasSelection: the table's first selected range spans rows top..bottom; rowTotal: the
    // rows the table has.
    static InsertRowsPlan For(bool hasSelection, int top, int bottom, int rowTotal);
};

}  // namespace vintrel
