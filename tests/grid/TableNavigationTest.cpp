// Where Enter, Tab and the arrows take the current cell, and how the columns share a
// table's width.

#include "grid/TableLayout.h"
#include "grid/TableNavigation.h"

#include <numeric>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(TableNavigation, KeysMoveAsInASpreadsheetAndStopAtTheEdges) {
    struct Case {
        CellPos from;
        EntryKey key;
        CellPos to;
    };
    // A table of 100 rows and 3 columns.
    const Case cases[] = {
        {{1, 1}, EntryKey::Enter, {2, 1}},     {{7, 2}, EntryKey::Down, {8, 2}},
        {{100, 3}, EntryKey::Enter, {100, 3}}, {{7, 2}, EntryKey::ShiftEnter, {6, 2}},
        {{1, 2}, EntryKey::Up, {1, 2}},        {{4, 1}, EntryKey::Tab, {4, 2}},
        {{4, 3}, EntryKey::Tab, {5, 1}},       {{100, 3}, EntryKey::Tab, {100, 3}},
        {{4, 1}, EntryKey::ShiftTab, {3, 3}},  {{1, 1}, EntryKey::ShiftTab, {1, 1}},
        {{4, 2}, EntryKey::ShiftTab, {4, 1}},  {{0, 0}, EntryKey::Enter, {2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextCell(c.from, c.key, 100, 3), c.to)
            << c.from.row << "," << c.from.column << " key " << int(c.key);
    }
}

TEST(TableLayoutFit, ColumnsShareTheWidthInTheLayoutsProportions) {
    struct Case {
        const TableLayout* layout;
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {&TableLayout::Sample(), 414, {314, 100}},  // the layout's own widths
        {&TableLayout::Sample(), 828, {628, 200}},
        {&TableLayout::Sample(), 500, {379, 121}},  // rounding goes to the last column
        {&TableLayout::Analyte(), 812, {332, 332, 148}},
        // Narrower than 60 % of the layout: the columns keep that much and the table scrolls.
        {&TableLayout::Sample(), 100, {188, 60}},
    };
    for (const Case& c : cases) {
        std::vector<int> widths = FitColumnWidths(*c.layout, c.available);
        EXPECT_EQ(widths, c.widths) << c.available;
        if (c.available >= 250) {
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.available);
        }
    }
}

}  // namespace
}  // namespace vintrel
