/*
 * Sizes the data columns so they fill the table's width in the layout's proportions, and holds the
 * fixed layouts of the two tables.
 */
#include "grid/TableLayout.h"

#include "grid/GridMessages.h"

#include <algorithm>
#include <cmath>

namespace vintrel {

const TableLayout& TableLayout::Sample() {
    // Each layout is built once, on the first call, and the returned reference stays valid for the
    // program's life.
    static const TableLayout layout{30,
                                    {
                                        {"Sample", 314, 38, kSampleTooLong, true},
                                        {"Matrix", 100, 5, kMatrixTooLong, true},
                                    }};
    return layout;
}

const TableLayout& TableLayout::Analyte() {
    static const TableLayout layout{35,
                                    {
                                        {"Analysis", 166, 36, kAnalysisTooLong, true},
                                        {"Preservative", 166, 32, kPreservativeTooLong, true},
                                        {"Containers", 74, 0, nullptr, false},
                                    }};
    return layout;
}

std::vector<int> FitColumnWidths(const TableLayout& layout, int available) {
    std::vector<int> widths;
    int total = 0;
    for (const ColumnSpec& column : layout.columns) {
        total += column.width;
    }
    if (total <= 0) {
        return std::vector<int>(layout.columns.size(), 0);
    }
    // Example with Sample's 314 and 100 (total 414): 500 pixels gives a scale of about 1.208, so
    // 379 and 120. 207 pixels gives 0.5, raised to the 0.6 floor, so 188 and 60.
    const double scale = std::max(double(available) / total, kMinColumnShare);
    int used = 0;
    for (const ColumnSpec& column : layout.columns) {
        widths.push_back(int(std::floor(column.width * scale)));
        used += widths.back();
    }
    // In the 500-pixel case, used is 499 and the last column gets 121. At the 0.6 floor, used
    // exceeds available and nothing is added.
    if (available >= used && !widths.empty()) {
        widths.back() += available - used;  // the pixels rounding left over
    }
    return widths;
}

}  // namespace vintrel
