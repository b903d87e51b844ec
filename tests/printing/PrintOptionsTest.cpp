/*
 * Tests how PrintOptions turns a sheet layout and saved settings into a start slot, range and
 * report choices and a dot-matrix driver. SetSheetLayout comes first and Open second in every
 * test, so the layout is known before the settings are read. Accept writes the choices back into
 * the settings, and ForDirectPrint builds options without opening the dialog.
 */
#include "printing/PrintOptions.h"

#include "printing/PrintRun.h"

#include <gtest/gtest.h>

using namespace vintrel;

TEST(PrintOptions, LaserSheetStartSlot) {
    AppSettings settings;
    PrintOptions o;
    o.SetSheetLayout(10, 3);  // type 8
    o.Open(settings);
    EXPECT_FALSE(o.IsContinuous());
    EXPECT_EQ(o.MaxRow(), 10);
    EXPECT_EQ(o.MaxColumn(), 3);
    EXPECT_EQ(o.GetStartSlot(), 1);
    o.StartRow = 2;
    o.StartColumn = 3;
    // The slot is (row - 1) x columns + column: (2 - 1) x 3 + 3 = 6.
    EXPECT_EQ(o.GetStartSlot(), 6);
    EXPECT_EQ(o.DriverIndex, -1);  // no driver is asked for on sheets

    // Typed values beyond the arrows' range: the run starts at slot 1 instead.
    o.StartRow = INT32_MAX;
    o.StartColumn = INT32_MAX;
    // GetStartSlot does not clamp and computes in 64 bits. PrintRun, with 30 labels per page, then
    // falls back to slot 1 for a start past the sheet.
    EXPECT_EQ(o.GetStartSlot(), 3LL * (INT32_MAX - 1LL) + INT32_MAX);
    PrintRunInput in;
    in.Samples = 1;
    in.Containers = {2};
    in.LabelsPerPage = 30;
    in.StartSlot = o.GetStartSlot();
    EXPECT_EQ(PrintRun(in).FirstSlot(), 1u);
    o.StartRow = 0;
    o.StartColumn = -4;
    // Row 0 and column -4 give (0 - 1) x 3 - 4 = -7, and PrintRun again starts at slot 1.
    in.StartSlot = o.GetStartSlot();
    EXPECT_EQ(PrintRun(in).FirstSlot(), 1u);
}

TEST(PrintOptions, ContinuousStockAlwaysStartsAtSlotOne) {
    AppSettings settings;
    PrintOptions o;
    // Zero rows marks continuous stock, where row and column are ignored.
    o.SetSheetLayout(0, 1);
    o.Open(settings);
    EXPECT_TRUE(o.IsContinuous());
    o.StartRow = 5;
    o.StartColumn = 9;
    EXPECT_EQ(o.GetStartSlot(), 1);
}

TEST(PrintOptions, OpeningStartsAtRowOneColumnOneAllAndReplace) {
    AppSettings settings;
    settings.Summary = 1;
    settings.DotPrinter = 2;
    PrintOptions o;
    o.SetSheetLayout(0, 1);
    o.Open(settings);
    EXPECT_EQ(o.StartRow, 1);
    EXPECT_EQ(o.StartColumn, 1);
    EXPECT_EQ(o.RangeMode, 0);
    EXPECT_FALSE(o.IsFirstLabelOnly());
    EXPECT_EQ(o.ReportMode, 1);
    EXPECT_TRUE(o.ReplaceReport());
    EXPECT_EQ(o.SummaryOn, 1);
    EXPECT_TRUE(o.ReportModeEnabled());
    // On continuous stock the driver is read from the saved DotPrinter setting.
    EXPECT_EQ(o.DriverIndex, 2);

    o.SummaryOn = 0;
    EXPECT_FALSE(o.ReportModeEnabled());
    o.RangeMode = 1;
    o.ReportMode = 0;
    EXPECT_TRUE(o.IsFirstLabelOnly());
    EXPECT_FALSE(o.ReplaceReport());

    // A hand-edited driver number that the list does not have selects nothing.
    for (int32_t bad : {-1, 5, 99}) {
        settings.DotPrinter = bad;
        PrintOptions p;
        p.SetSheetLayout(0, 1);
        p.Open(settings);
        EXPECT_EQ(p.DriverIndex, -1) << bad;
    }
}

TEST(PrintOptions, OkRemembersTheReportBoxAndTheDotMatrixDriver) {
    AppSettings settings;
    settings.Summary = 0;
    settings.DotPrinter = 1;

    PrintOptions dot;
    dot.SetSheetLayout(0, 1);
    dot.Open(settings);
    dot.SummaryOn = 1;
    dot.DriverIndex = 2;  // "IBM Proprinter"
    // Accept stores SummaryOn as Summary, and on continuous stock also DriverIndex as DotPrinter.
    dot.Accept(settings);
    EXPECT_EQ(settings.Summary, 1);
    EXPECT_EQ(settings.DotPrinter, 2);

    PrintOptions next;
    next.SetSheetLayout(0, 1);
    next.Open(settings);
    EXPECT_EQ(next.DriverIndex, 2);

    // On laser sheets the driver stays what it was.
    PrintOptions laser;
    laser.SetSheetLayout(7, 2);
    laser.Open(settings);
    laser.SummaryOn = 0;
    laser.DriverIndex = 0;
    laser.Accept(settings);
    EXPECT_EQ(settings.Summary, 0);
    EXPECT_EQ(settings.DotPrinter, 2);
}

TEST(PrintOptions, DirectPrintWithoutTheDialog) {
    AppSettings settings;
    settings.Summary = 1;
    settings.DotPrinter = 3;
    PrintOptions dot = PrintOptions::ForDirectPrint(settings, 0, 1);
    EXPECT_EQ(dot.GetStartSlot(), 1);
    EXPECT_FALSE(dot.IsFirstLabelOnly());
    // A direct print turns the summary off even though the saved setting is 1, and it keeps the
    // saved driver.
    EXPECT_EQ(dot.SummaryOn, 0);
    EXPECT_EQ(dot.DriverIndex, 3);
    PrintOptions laser = PrintOptions::ForDirectPrint(settings, 7, 2);
    EXPECT_EQ(laser.GetStartSlot(), 1);
    EXPECT_EQ(laser.SummaryOn, 0);
}
