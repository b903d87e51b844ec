/*
 * Opens the dialog's choices from the remembered settings, turns the start row and column into a
 * slot, and stores the report box and driver back on OK. SetSheetLayout must come before Open.
 */
#include "printing/PrintOptions.h"

namespace vintrel {

void PrintOptions::Open(const AppSettings& settings) {
    RangeMode = 0;
    ReportMode = 1;
    SummaryOn = settings.Summary;
    StartRow = 1;
    StartColumn = 1;
    if (IsContinuous()) {
        int32_t driver = settings.DotPrinter;
        DriverIndex = driver >= 0 && driver < kDriverCount ? driver : -1;
    }
}

int64_t PrintOptions::GetStartSlot() const {
    if (Columns == 1) {
        return 1;
    }
    // With 4 columns, row 2 and column 3 give slot 7.
    return int64_t(Columns) * (int64_t(StartRow) - 1) + StartColumn;
}

void PrintOptions::Accept(AppSettings& settings) const {
    settings.Summary = SummaryOn;
    if (Columns == 1) {
        settings.DotPrinter = DriverIndex;
    }
}

PrintOptions PrintOptions::ForDirectPrint(const AppSettings& settings, int32_t rows,
                                          int32_t columns) {
    PrintOptions options;
    options.SetSheetLayout(rows, columns);
    options.Open(settings);
    // Direct printing writes no report, whatever box was remembered.
    options.SummaryOn = 0;
    return options;
}

}  // namespace vintrel
