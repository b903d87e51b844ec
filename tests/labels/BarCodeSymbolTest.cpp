// Code 128, Data Matrix and QR Code in the bar-code place: whole dots, the place's size,
// what does not fit, and the modules drawn as libzint encoded them.

#include "labels/BarCodeSymbol.h"
#include "labels/CLabel.h"
#include "labels/Code39.h"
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

// Every module is a whole number of printer dots: at 600 units per inch (PDF) an even number
// of units, so 300-dot printers get whole dots too; the symbol stays in the place (the Code 39
// code's width and the bar height), its right end at RightX and its bottom on the baseline.
TEST_F(BarCodeSymbolTest, ModulesAreWholeDotsAndTheSymbolStaysInItsPlace) {
    struct Case {
        int32_t type;
        int dpi;
        Symbology symbology;
        int grid;
        bool fits;
    } cases[] = {
        {9, 300, Symbology::Code128, 1, true},
        {9, 600, Symbology::Code128, 2, true},
        {9, 203, Symbology::Code128, 1, true},
        {9, 1200, Symbology::Code128, 4, true},
        {9, 300, Symbology::DataMatrix, 1, true},
        {9, 600, Symbology::DataMatrix, 2, true},
        {9, 203, Symbology::DataMatrix, 1, true},
        {16, 203, Symbology::DataMatrix, 1, true},
        {9, 300, Symbology::QrCode, 1, true},
        {9, 600, Symbology::QrCode, 2, true},
        {10, 300, Symbology::QrCode, 1, true},
        {15, 203, Symbology::QrCode, 1, true},
        // 37 dots of bar height at 203 dpi hold 21 QR modules of one dot only.
        {9, 203, Symbology::QrCode, 1, false},
        {13, 203, Symbology::QrCode, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.dpi) + " " +
                     SymbologyName(c.symbology));
        const CLabel label = Numbered(c.type, c.dpi, c.symbology);
        EXPECT_EQ(BarCodeGridUnits(c.dpi), c.grid);
        EXPECT_EQ(label.BarCodeProblem().empty(), c.fits) << label.BarCodeProblem();
        if (!c.fits) {
            EXPECT_NE(label.BarCodeProblem().find("does not fit"), std::string::npos);
            continue;
        }
        RecordingCanvas canvas;
        label.Draw(canvas);
        const auto fills = canvas.Of(Kind::Fill);
        ASSERT_FALSE(fills.empty());
        const CLabelLayout& layout = label.GetLayout();
        const int right = label.GetOriginX() + layout.Units(Geo::RightX);
        const int baseline = label.GetOriginY() + layout.Units(Geo::BarCodeY);
        const int height = layout.BarCodeFont().heightUnits;
        int left = INT_MAX, top = INT_MAX, maxRight = INT_MIN, bottom = INT_MIN;
        std::set<int> widths;
        for (const auto& f : fills) {
            EXPECT_EQ(f.x % c.grid, 0);
            EXPECT_EQ(f.y % c.grid, 0);
            EXPECT_EQ(f.x2 % c.grid, 0);
            left = std::min(left, f.x);
            top = std::min(top, f.y);
            maxRight = std::max(maxRight, f.x + f.x2);
            bottom = std::max(bottom, f.y + f.y2);
            widths.insert(f.x2);
        }
        const int module = *widths.begin();  // the narrowest bar or run is one module
        for (int w : widths) {
            EXPECT_EQ(w % module, 0) << "a run of whole modules";
        }
        EXPECT_GE(module, MinimumModuleUnits(c.dpi));
        EXPECT_LE(maxRight, right);
        EXPECT_GT(maxRight, right - c.grid - module);  // the stop pattern ends at the right end
        EXPECT_LE(bottom, baseline);
        EXPECT_GE(top, baseline - height);
        if (IsTwoDimensional(c.symbology)) {
            EXPECT_EQ(maxRight - left, bottom - top) << "a square";
            // Modules one grid step larger would not fit: the square is as large as it can be.
            EXPECT_GT((bottom - top) / module * (module + c.grid), height);
            // In the middle of the place, to a dot.
            EXPECT_LE(std::abs((top + bottom) - (2 * baseline - height)), 2 * c.grid);
        } else {
            EXPECT_EQ(bottom - top, height);
            EXPECT_LE(maxRight - left, Code39Width(label.GetBarCodeText(), c.dpi));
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
        const SymbolPlacement at = PlaceSymbol(symbol, 1000, 500, 288, 56, 300);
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
    EXPECT_EQ(Numbered(9, 203, Symbology::QrCode).BarCodeProblem(),
              "QR Code does not fit the bar code's place on label type 9 at 203 dots per inch: "
              "its 21 modules of at least 2 dots need 42 dots, the place is 37 dots tall");
    // Numbers past eight digits, and below 0, still encode.
    EXPECT_EQ(Numbered(9, 300, Symbology::DataMatrix, 100000000).BarCodeProblem(), "");
    EXPECT_EQ(Numbered(9, 300, Symbology::Code128, -42).BarCodeProblem(), "");
}

// A preview at 90 units per inch cannot give QR Code whole modules in its place; the code is
// still drawn, one unit a module, so the tab shows which code the labels carry.
TEST_F(BarCodeSymbolTest, APreviewTooCoarseForTheCodeStillShowsIt) {
    const CLabel label = Numbered(9, 90, Symbology::QrCode);
    EXPECT_NE(label.BarCodeProblem(), "");
    RecordingCanvas canvas;
    label.Draw(canvas);
    EXPECT_FALSE(canvas.Of(Kind::Fill).empty());
}
