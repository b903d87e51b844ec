// Code 128, Data Matrix and QR Code in the bar-code place: whole dots, the place's size,
// what does not fit, and the modules drawn as libzint encoded them.

#include "labels/BarCodeSymbol.h"
#include "labels/CLabel.h"
#include "labels/Code39.h"
#include "labels/SymbolPlacement.h"
#include "labels/Symbology.h"
#include "platform/RecordingCanvas.h"
#include "project/AppSettings.h"

#include "LabelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

using namespace vintrel;
using Kind = CanvasCall::Kind;

namespace {

class BarCodeSymbolTest : public ::testing::Test {
protected:
    test::ScopedSettings settings_;
};

CLabel Numbered(int32_t type, int dpi, Symbology symbology, int32_t number = 1042) {
    CLabel label(type, "Client", "Site", "Line three", "Line four", "JRK");
    label.SetResolution(dpi, dpi);
    label.SetPosition(4);
    label.SetNumbering(true, true, number);
    label.SetSymbology(symbology);
    return label;
}

}  // namespace

TEST_F(BarCodeSymbolTest, NamesAndTheSetting) {
    for (Symbology s : kSymbologies) {
        EXPECT_EQ(ParseSymbology(SymbologyName(s)), s);
    }
    EXPECT_EQ(ParseSymbology("DataMatrix"), Symbology::DataMatrix);
    EXPECT_EQ(ParseSymbology("qrcode"), std::nullopt);
    EXPECT_EQ(ParseSymbology(""), std::nullopt);

    AppSettings settings;
    EXPECT_EQ(ChosenSymbology(settings), Symbology::Code39);  // as before there was a choice
    settings.BarCodeSymbology = "QR";
    EXPECT_EQ(ChosenSymbology(settings), Symbology::QrCode);
    EXPECT_EQ(UnknownSymbologySetting(settings), "");
    settings.BarCodeSymbology = "pdf417";  // a hand-edited file
    EXPECT_EQ(ChosenSymbology(settings), Symbology::Code39);
    EXPECT_EQ(UnknownSymbologySetting(settings), "pdf417");
}

// Every module is a whole number of printer dots and at least what scans (0.25 mm for a 2D
// code, 1/150 inch for Code 128); the symbol stands where its placement says, its quiet zone
// inside the label and clear of the sequence number below it.
TEST_F(BarCodeSymbolTest, ModulesAreWholeDotsAndTheQuietZoneIsClear) {
    struct Case {
        int dpi;    // units per inch of the drawing
        int dots;   // the printer's dots per inch (0: the drawing's own grid)
        int grid;   // units of one dot
        int least;  // the least 2D module, in units
    } cases[] = {
        {300, 0, 1, 3},   {600, 0, 2, 6},   {203, 0, 1, 2},     {1200, 0, 4, 12},
        {609, 203, 3, 6}, {600, 600, 1, 6}, {1200, 600, 2, 12},
    };
    for (int32_t type = 9; type <= 16; ++type) {
        for (const Case& c : cases) {
            for (Symbology s : {Symbology::Code128, Symbology::DataMatrix, Symbology::QrCode}) {
                SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(c.dpi) +
                             " for " + std::to_string(c.dots) + " " + SymbologyName(s));
                CLabel label = Numbered(type, c.dpi, s);
                label.SetDotsPerInch(c.dots);
                EXPECT_EQ(BarCodeGridUnits(c.dpi, c.dots), c.grid);
                ASSERT_EQ(label.BarCodeProblem(), "");
                const LabelSymbol& code = label.PlacedBarCode();
                RecordingCanvas canvas;
                label.Draw(canvas);
                const auto fills = canvas.Of(Kind::Fill);
                ASSERT_FALSE(fills.empty());
                int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
                for (const auto& f : fills) {
                    EXPECT_EQ(f.x % c.grid, 0);
                    EXPECT_EQ(f.x2 % c.grid, 0);
                    if (IsTwoDimensional(s)) {
                        EXPECT_EQ(f.y % c.grid, 0);
                        EXPECT_EQ(f.y2 % code.at.moduleUnits, 0);
                    }
                    EXPECT_EQ(f.x2 % code.at.moduleUnits, 0);
                    left = std::min(left, f.x);
                    top = std::min(top, f.y);
                    right = std::max(right, f.x + f.x2);
                    bottom = std::max(bottom, f.y + f.y2);
                }
                EXPECT_EQ(code.at.moduleUnits % c.grid, 0);
                EXPECT_EQ(code.moduleDots * c.grid, code.at.moduleUnits);
                EXPECT_GE(code.at.moduleUnits, IsTwoDimensional(s)
                                                   ? c.least
                                                   : MinimumModuleDots(s, c.dpi / c.grid) * c.grid);
                const CanvasRect& at = code.at.symbol;
                EXPECT_GE(left, at.xUnits);
                EXPECT_GE(top, at.yUnits);
                EXPECT_LE(right, at.xUnits + at.widthUnits);
                EXPECT_LE(bottom, at.yUnits + at.heightUnits);
                // The quiet zone: inside the label, above the number's ink (in the bar-code
                // place) or beside the number and above the sample row (at the right end).
                const CanvasRect& q = code.at.withQuietZone;
                const CLabelLayout& layout = label.GetLayout();
                EXPECT_GE(q.xUnits, label.GetOriginX());
                EXPECT_GE(q.yUnits, label.GetOriginY());
                EXPECT_LE(q.xUnits + q.widthUnits,
                          label.GetOriginX() + LabelRightEdgeUnits(layout));
                auto inkTop = [&](Geo row, const CanvasFont& font) {
                    return label.GetOriginY() + layout.Units(row) - int(0.75 * font.heightUnits);
                };
                if (code.place == CodePlace::RightEnd) {
                    EXPECT_LE(label.GetOriginX() + label.SeqNumberRightUnits(), q.xUnits);
                    EXPECT_LE(q.yUnits + q.heightUnits, inkTop(Geo::SampleY, layout.ValueFont()));
                } else {
                    EXPECT_EQ(label.SeqNumberRightUnits(), layout.Units(Geo::RightX));
                    EXPECT_LE(q.yUnits + q.heightUnits, inkTop(Geo::SeqNumY, layout.NumberFont()));
                }
            }
        }
    }
}

// The rectangles drawn, read back module by module, are the symbol libzint encoded: runs of
// dark modules are merged without losing or adding one.
TEST_F(BarCodeSymbolTest, TheDrawnRectanglesAreTheEncodedModules) {
    for (Symbology s : {Symbology::Code128, Symbology::DataMatrix, Symbology::QrCode}) {
        SCOPED_TRACE(SymbologyName(s));
        const BarCodeSymbol symbol(s, "00001042");
        ASSERT_FALSE(symbol.IsEmpty()) << symbol.Error();
        SymbolPlacement at;
        at.moduleUnits = 3;
        at.symbol = {400, 300, symbol.Columns() * 3, IsTwoDimensional(s) ? symbol.Rows() * 3 : 56};
        RecordingCanvas canvas;
        DrawSymbol(canvas, symbol, at);
        const int m = at.moduleUnits;
        const int rowHeight = IsTwoDimensional(s) ? m : at.symbol.heightUnits;
        std::vector<std::vector<int>> seen(size_t(symbol.Rows()),
                                           std::vector<int>(size_t(symbol.Columns()), 0));
        for (const auto& f : canvas.Of(Kind::Fill)) {
            ASSERT_EQ((f.x - at.symbol.xUnits) % m, 0);
            ASSERT_EQ(f.y2, rowHeight);
            const int row = (f.y - at.symbol.yUnits) / rowHeight;
            for (int c = (f.x - at.symbol.xUnits) / m; c < (f.x - at.symbol.xUnits + f.x2) / m;
                 ++c) {
                ++seen[size_t(row)][size_t(c)];
            }
        }
        for (int r = 0; r < symbol.Rows(); ++r) {
            for (int c = 0; c < symbol.Columns(); ++c) {
                EXPECT_EQ(seen[size_t(r)][size_t(c)], symbol.IsDark(r, c) ? 1 : 0)
                    << "row " << r << " column " << c;
            }
        }
    }
}

TEST_F(BarCodeSymbolTest, OnlyALabelThatDrawsANewCodeCanBeRefused) {
    // Code 39, the bar code off, and a type without a bar code never refuse.
    EXPECT_EQ(Numbered(9, 203, Symbology::Code39).BarCodeProblem(), "");
    CLabel off = Numbered(9, 203, Symbology::QrCode);
    off.SetNumbering(true, false, 1042);
    EXPECT_EQ(off.BarCodeProblem(), "");
    EXPECT_EQ(Numbered(8, 203, Symbology::QrCode).BarCodeProblem(), "");
    // A refusal names the code, the type and the resolution, and what would be needed.
    EXPECT_EQ(Numbered(9, 40, Symbology::QrCode).BarCodeProblem(),
              "QR Code does not fit on label type 9 at 40 dots per inch: its 21 x 21 modules of "
              "at least 0.25 mm (1 dot) with their quiet zone need 29 x 29 dots, the label has "
              "room for 25");
    // Numbers past eight digits, and below 0, still encode.
    EXPECT_EQ(Numbered(9, 300, Symbology::DataMatrix, 100000000).BarCodeProblem(), "");
    EXPECT_EQ(Numbered(9, 300, Symbology::Code128, -42).BarCodeProblem(), "");
}

// A preview at 40 units per inch has no place for QR Code's modules; the code is still drawn,
// one unit a module, so the tab shows which code the labels carry.
TEST_F(BarCodeSymbolTest, APreviewTooCoarseForTheCodeStillShowsIt) {
    const CLabel label = Numbered(9, 40, Symbology::QrCode);
    EXPECT_NE(label.BarCodeProblem(), "");
    RecordingCanvas canvas;
    label.Draw(canvas);
    EXPECT_FALSE(canvas.Of(Kind::Fill).empty());
}
