// Where each symbology's code goes on each label type and how large its modules are, at the
// resolutions labels are printed at: a PDF (300-dot grid), a 203-dot label printer and a
// 600-dot printer.

#include "labels/CLabel.h"
#include "labels/SymbolPlacement.h"
#include "labels/Symbology.h"
#include "platform/Strings.h"

#include "LabelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vintrel;

namespace {

class SymbolPlacementTest : public ::testing::Test {
protected:
    test::ScopedSettings settings_;
};

// "type 9 at 300: QR Code 21x21 at the right end, modules of 5 dots".
std::string Describe(int32_t type, int units, int dots, Symbology symbology) {
    CLabel label(type, "Client", "Site", "Line three", "Line four", "JRK");
    label.SetResolution(units, units);
    label.SetDotsPerInch(dots);
    label.SetPosition(4);
    label.SetNumbering(true, true, 1042);
    label.SetSymbology(symbology);
    const LabelSymbol& code = label.PlacedBarCode();
    if (!code.fits) {
        return "does not fit";
    }
    return Format("%dx%d %s %d", code.symbol.Rows(), code.symbol.Columns(),
                  CodePlaceName(code.place), code.moduleDots);
}

}  // namespace

TEST_F(SymbolPlacementTest, LeastModules) {
    struct Case {
        int dots, twoD, linear;
    } cases[] = {{300, 3, 2}, {203, 2, 2}, {600, 6, 4}, {1200, 12, 8}, {150, 2, 1}, {72, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MinimumModuleDots(Symbology::QrCode, c.dots), c.twoD) << c.dots;
        EXPECT_EQ(MinimumModuleDots(Symbology::DataMatrix, c.dots), c.twoD) << c.dots;
        EXPECT_EQ(MinimumModuleDots(Symbology::Code128, c.dots), c.linear) << c.dots;
    }
    // A printer's dots as units of the drawing: a 600-unit PDF keeps to 300 dots unless the
    // printer is known; a 609-unit page for a 203-dot printer has 3 units a dot.
    EXPECT_EQ(BarCodeGridUnits(600), 2);
    EXPECT_EQ(BarCodeGridUnits(600, 600), 1);
    EXPECT_EQ(BarCodeGridUnits(609, 203), 3);
    EXPECT_EQ(BarCodeGridUnits(600, 203), 2);  // not whole units: the 300-dot grid
    EXPECT_EQ(GridDotsPerInch(609, 203), 203);
    EXPECT_EQ(GridDotsPerInch(600), 300);
}

// One row per type: Code 128, Data Matrix and QR Code (rows x columns, place, module dots)
// on a PDF (600 units, 300-dot grid), for a 203-dot label printer (609 units) and for a
// 600-dot printer.
TEST_F(SymbolPlacementTest, EachTypesPlaces) {
    struct Case {
        int32_t type;
        const char* pdf[3];
        const char* thermal[3];
        const char* fine[3];
    } cases[] = {
        {
            9,
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 right end 6"},
            {"1x79 bar-code place 3", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 7", "8x18 bar-code place 13", "21x21 right end 12"},
        },
        {
            10,
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 right end 6"},
            {"1x79 bar-code place 2", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 6", "8x18 bar-code place 13", "21x21 right end 12"},
        },
        {
            11,
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 right end 6"},
            {"1x79 bar-code place 3", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 7", "8x18 bar-code place 13", "21x21 right end 12"},
        },
        {
            12,
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 right end 6"},
            {"1x79 bar-code place 2", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 6", "8x18 bar-code place 13", "21x21 right end 12"},
        },
        {
            13,
            {"1x79 bar-code place 3", "8x18 bar-code place 7", "21x21 right end 6"},
            {"1x79 bar-code place 3", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 7", "8x18 bar-code place 14", "21x21 right end 12"},
        },
        {
            14,
            {"1x79 bar-code place 3", "8x18 bar-code place 7", "21x21 right end 6"},
            {"1x79 bar-code place 2", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 6", "8x18 bar-code place 14", "21x21 right end 12"},
        },
        {
            15,
            {"1x79 bar-code place 3", "8x18 bar-code place 10", "21x21 bar-code place 3"},
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 bar-code place 2"},
            {"1x79 bar-code place 7", "8x18 bar-code place 20", "21x21 bar-code place 7"},
        },
        {
            16,
            {"1x79 bar-code place 3", "8x18 bar-code place 6", "21x21 right end 6"},
            {"1x79 bar-code place 2", "8x18 bar-code place 4", "21x21 right end 4"},
            {"1x79 bar-code place 6", "8x18 bar-code place 13", "21x21 right end 12"},
        },
    };
    const Symbology order[] = {Symbology::Code128, Symbology::DataMatrix, Symbology::QrCode};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " " + SymbologyName(order[i]));
            EXPECT_EQ(Describe(c.type, 600, 0, order[i]), c.pdf[i]);
            EXPECT_EQ(Describe(c.type, 609, 203, order[i]), c.thermal[i]);
            EXPECT_EQ(Describe(c.type, 600, 600, order[i]), c.fine[i]);
        }
    }
}
