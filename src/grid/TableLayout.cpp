#include "grid/TableLayout.h"

#include "grid/GridMessages.h"

namespace vintrel {

const TableLayout& TableLayout::Sample() {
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

}  // namespace vintrel
