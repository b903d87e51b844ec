// Calibration offsets: what may be typed, how they are kept per destination, and the sheet
// that shows a printer's error.

#include "printing/Calibration.h"
#include "printing/CalibrationSheet.h"

#include "labels/CLabelLayout.h"
#include "platform/RecordingCanvas.h"
#include "platform/SettingsStore.h"
#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vintrel;

TEST(Calibration, OffsetsAreHundredthsOfAnInchWithinHalfAnInch) {
    struct Case {
        const char* text;
        bool ok;
        // inches and shown default to 0 and "", so the rejected cases list only the text and
        // false.
        double inches = 0;
        const char* shown = "";
    } cases[] = {
        {"0.05", true, 0.05, "0.05"},
        {"-0.1", true, -0.1, "-0.10"},
        {"+.25", true, 0.25, "0.25"},
        {"0.5", true, 0.5, "0.50"},
        {"-0.50", true, -0.5, "-0.50"},
        {"0", true, 0, "0.00"},
        {"-0", true, 0, "0.00"},
        {"1.", false},
        {"0.51", false},
        {"-0.6", false},
        {"0.125", false},
        {"", false},
        {".", false},
        {"abc", false},
        {"0.1in", false},
        {" 0.1", false},
        {"1e-1", false},
        {"--0.1", false},
    };
    for (const Case& c : cases) {
        // v starts at 99, so an accepted text that never writes v cannot match c.inches by chance.
        // For rejected texts, v is not inspected.
        double v = 99;
        EXPECT_EQ(ParseOffset(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.inches) << c.text;
            // FormatOffset always gives two decimals and drops the sign of zero: "+.25" shows as
            // "0.25", "-0.1" as "-0.10" and "-0" as "0.00".
            EXPECT_EQ(FormatOffset(v), c.shown) << c.text;
        }
    }
}

TEST(Calibration, EachDestinationKeepsItsOwnOffsetsAndDamagedValuesCountAsZero) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    {
        SettingsStore store(path);
        EXPECT_TRUE(SaveCalibration(store, "lab-laser", {0.05, -0.12}));
        EXPECT_TRUE(SaveCalibration(store, kPdfDestination, {-0.5, 0.5}));
    }
    // The first store is out of scope by now, so the file is read raw. This pins the on-disk
    // layout: one Calibration\<destination> section with OffsetX and OffsetY keys.
    std::string text = test::Slurp(path);
    EXPECT_NE(text.find("[Calibration\\lab-laser]"), std::string::npos) << text;
    EXPECT_NE(text.find("OffsetX=0.05"), std::string::npos) << text;
    EXPECT_NE(text.find("OffsetY=-0.12"), std::string::npos) << text;

    SettingsStore store(path);
    EXPECT_EQ(LoadCalibration(store, "lab-laser"), (CalibrationOffsets{0.05, -0.12}));
    // The offsets were saved under kPdfDestination and are loaded as "PDF", so this passes only if
    // both name the same section.
    EXPECT_EQ(LoadCalibration(store, "PDF"), (CalibrationOffsets{-0.5, 0.5}));
    // A destination never saved loads as default-constructed offsets, the same value the damaged
    // cases treat as zero.
    EXPECT_EQ(LoadCalibration(store, "other"), (CalibrationOffsets{}));

    SettingsStore damaged = SettingsStore::FromText(
        "[Calibration\\bad]\nOffsetX=3\nOffsetY=0.1\n[Calibration\\worse]\nOffsetX=x\n");
    // Each key is judged on its own. OffsetX=3 is outside ±0.5 and becomes 0 while the valid
    // OffsetY survives. In "worse" the unparsable X and the absent Y both give 0.
    EXPECT_EQ(LoadCalibration(damaged, "bad"), (CalibrationOffsets{0, 0.1}));
    EXPECT_EQ(LoadCalibration(damaged, "worse"), (CalibrationOffsets{}));
}

TEST(CalibrationSheet, OutlinesSitOnTheCellsOfTheTypeAndMoveWithTheOffsets) {
    test::ScopedSettings settings;
    struct Case {
        int32_t type;
        int cells;
        bool continuous;
    } cases[] = {{9, 14, false}, {8, 30, false}, {15, 6, false}, {1, 10, true}, {2, 3, true}};
    for (const Case& c : cases) {
        CalibrationPage page = CalibrationPageOf(c.type);
        EXPECT_EQ(page.Cells, c.cells) << c.type;
        EXPECT_EQ(page.Continuous, c.continuous) << c.type;
        // Every type is drawn twice, unshifted and shifted by (0.1, -0.05) inch, so the expected
        // positions below must move with the offsets.
        for (CalibrationOffsets offsets : {CalibrationOffsets{}, CalibrationOffsets{0.1, -0.05}}) {
            const int dpi = 600;
            RecordingCanvas canvas;
            DrawCalibrationSheet(canvas, c.type, dpi, dpi, offsets, 8.3, 10.8);
            CLabelLayout layout(c.type);
            layout.SetResolution(dpi, dpi);
            // Offsets become device pixels by rounding: at 600 dpi, 0.1 in is 60 px and -0.05 in
            // is -30 px.
            const int dx = int(std::lround(offsets.XInches * dpi));
            const int dy = int(std::lround(offsets.YInches * dpi));
            // Only line start points are kept; a cell counts as outlined if any line begins
            // exactly at its shifted corner.
            std::set<std::pair<int, int>> lineStarts;
            for (const CanvasCall& l : canvas.Of(CanvasCall::Kind::Line)) {
                lineStarts.insert({l.x, l.y});
            }
            // An Across() of 0 would divide by zero in cell / across, so at least one column is
            // assumed.
            int across = std::max(1, int(layout.Across()));
            for (int cell = 0; cell < c.cells; ++cell) {
                // Cells fill row by row. With across = 2, cell 3 (0-based) lands in column 1 and
                // row 1: one NextX and one NextY step from the page origin, plus the offset.
                int x = layout.Units(Geo::PageX) + (cell % across) * layout.Units(Geo::NextX) + dx;
                int y = layout.Units(Geo::PageY) + (cell / across) * layout.Units(Geo::NextY) + dy;
                // The outline starts at the cell's corner; the cell's number sits by its centre.
                EXPECT_TRUE(lineStarts.count({x, y})) << c.type << " cell " << cell + 1;
                const CanvasCall* number = canvas.FindText(std::to_string(cell + 1));
                ASSERT_TRUE(number) << c.type << " cell " << cell + 1;
                // The tolerance is dpi / 10 = 60 px, a tenth of an inch either way.
                EXPECT_NEAR(number->x, x + layout.Units(Geo::NextX) / 2, dpi / 10);
                EXPECT_NEAR(number->y, y + layout.Units(Geo::NextY) / 2, dpi / 10);
            }
            // Rulers: 8 whole inches across and 10 down, a tick every 1/16 inch, from the
            // moved corner.
            int ticksOnTop = 0;
            for (const CanvasCall& l : canvas.Of(CanvasCall::Kind::Line)) {
                // A top-ruler tick is a vertical line (x == x2) starting on the shifted top edge.
                // It lies right of the shifted left edge and is at most a quarter inch (150 px)
                // long. Each true comparison adds 1.
                ticksOnTop += l.y == dy && l.x == l.x2 && l.x > dx && l.y2 - l.y <= dpi / 4;
            }
            // An 8.3-inch width at 16 ticks per inch gives int(132.8) = 132. The strict l.x > dx
            // leaves out a tick at the corner itself.
            EXPECT_EQ(ticksOnTop, int(8.3 * 16)) << c.type;
        }
    }
}
