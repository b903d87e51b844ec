#pragma once
// What the Print dialog asks before a run, without the window: the fields the dialog
// exchanges with its controls and the rules for what they mean. The Qt dialog shows and
// edits these fields; the print job reads the answers.

#include "project/AppSettings.h"

#include <cstdint>

namespace vintrel {

class PrintOptions {
public:
    static constexpr int32_t kDriverCount = 5;  // 0..3 raw drivers, 4 "Windows driver"
    static constexpr int32_t kWindowsDriver = 4;
    // The range "Labels from ... to ...": part of the run, as a reprint after a jam.
    static constexpr int32_t kRangeLabels = 2;

    int32_t SummaryOn = 0;  // "&Create Summary Report"
    int32_t StartColumn = 0;
    int32_t StartRow = 0;
    int32_t ReportMode = -1;   // 0 Append, 1 Replace
    int32_t RangeMode = -1;    // 0 All, 1 First Label, 2 labels from ... to ... (kRangeLabels)
    int32_t DriverIndex = -1;  // dot-matrix driver 0..4; -1 none chosen
    int32_t Columns = 1;       // Across of the label type
    int32_t Rows = 1;          // Down of the label type

    void SetSheetLayout(int32_t rows, int32_t columns) {
        Rows = rows;
        Columns = columns;
    }

    // Continuous stock has one label across: the dialog then asks for a driver, not a slot.
    bool IsContinuous() const { return Columns <= 1; }

    // The dialog opening: row 1, column 1, all labels, Replace, the report box as last time;
    // on continuous stock the driver last chosen. A remembered driver outside 0..4 (a
    // hand-edited settings file) selects nothing in the list, so DriverIndex is -1.
    void Open(const AppSettings& settings);

    // Append and Replace can be chosen only while the report box is ticked.
    bool ReportModeEnabled() const { return SummaryOn != 0; }
    // The ranges the row and column arrows step through (typed values may go beyond).
    int32_t MaxRow() const { return Rows; }
    int32_t MaxColumn() const { return Columns; }

    // 1 when Columns is 1, else Columns x (StartRow - 1) + StartColumn. Computed in 64 bits:
    // typed rows and columns are not range-checked, and the run treats a slot outside the
    // sheet as slot 1.
    int64_t GetStartSlot() const;
    bool IsFirstLabelOnly() const { return RangeMode == 1; }
    bool ReplaceReport() const { return ReportMode > 0; }

    // OK: remembers the report box and, on continuous stock, the driver.
    void Accept(AppSettings& settings) const;

    // Direct printing (no dialog shown): slot 1, all labels, no report, and on continuous
    // stock the remembered driver.
    static PrintOptions ForDirectPrint(const AppSettings& settings, int32_t rows, int32_t columns);
};

}  // namespace vintrel
