#pragma once
// Where a label's bar code goes and how large its modules are: plain arithmetic on a label
// type's layout, the printer's dot grid and the symbol, with no drawing in it, so that any
// label (a catalogue type, a roll label laid out like one) places its code the same way.
//
// Every module is a whole number of the printer's dots, and at least what an ordinary
// scanner reads: 0.25 mm for QR Code and Data Matrix (3 dots at 300, 2 at 203, 6 at 600),
// 1/150 inch for the narrow bar of Code 128 (and of Code 39). Each code keeps its full quiet
// zone (QR Code 4 modules, Data Matrix 1, Code 128 10) inside the label and clear of the
// number below it; the texts beside it end before it (LabelTextFit).
//
// The places, tried in this order:
//   - the bar-code place (where Code 39 stands: right end at RightX, on the BarCodeY
//     baseline, the bar-code font's height tall and the Code 39 code's width wide): Code 128
//     always; a 2D code when its modules and quiet zone fit there at the least size. Data
//     Matrix takes a rectangular symbol (8x18, 8x32, 12x26, 12x36, 16x36) where that gives
//     larger modules than the square one.
//   - the right end: a square at the label's right edge, from the label's top down to the
//     sample row, for a 2D code too large for the bar-code place (QR Code on most types),
//     with modules as large as that allows up to twice the least (0.5 mm).
//     The sequence number then ends before the code's quiet zone instead of at RightX.

#include "labels/BarCodeSymbol.h"
#include "labels/CLabelLayout.h"
#include "labels/Symbology.h"
#include "platform/Canvas.h"

#include <string>

namespace vintrel {

// The device units of one printer dot, drawing at unitsPerInch for a printer of dotsPerInch.
// A printer whose dots are not whole units (dotsPerInch 0: not known, or a resolution that
// does not divide the drawing's) keeps to the old rule: a drawing at a multiple of 300 units
// per inch is printed by 300-, 600- and 1200-dot printers alike, so its dots are those of
// 300 (2 units at 600, 4 at 1200); any other drawing (a PNG, a preview) is its own dots.
int BarCodeGridUnits(int unitsPerInch, int dotsPerInch = 0);
// The printer dots per inch of that grid: unitsPerInch / BarCodeGridUnits.
int GridDotsPerInch(int unitsPerInch, int dotsPerInch = 0);

// The least module (for Code 128 and Code 39, the narrow bar) that scans, in dots of a
// printer of dotsPerInch: 0.25 mm for 2D codes, 1/150 inch for linear ones; at least 1.
int MinimumModuleDots(Symbology symbology, int dotsPerInch);

// Where a label's code stands.
enum class CodePlace {
    BarCodePlace,  // where Code 39 stands
    RightEnd,      // a square at the label's right end, above the sample row
};
// "bar-code place", "right end".
const char* CodePlaceName(CodePlace place);

// The decision for one label: the symbol as it is drawn (Data Matrix in the size chosen),
// where and how large. Rectangles are in device units on the label's page.
struct LabelSymbol {
    BarCodeSymbol symbol{Symbology::Code39, ""};
    CodePlace place = CodePlace::BarCodePlace;
    SymbolPlacement at;  // modules, the symbol, the symbol with its quiet zone
    int moduleDots = 0;  // at.moduleUnits in printer dots
    int leastModuleDots = 0;
    // False when no place holds the code at the least module size: at still holds the
    // bar-code place's drawing (one grid step a module), so a preview shows the code.
    bool fits = false;
    // When it does not fit: the dots the code and its quiet zone need (the smaller side for
    // a 2D code, the width for a linear one) and the most a place of the label offers.
    int neededDots = 0;
    int roomDots = 0;
};

// Places the code of data (the number as printed, "00001042") in symbology on a label of
// the layout (already at its resolution) whose top-left corner is at originX, originY, for
// a printer of dotsPerInch (0: see BarCodeGridUnits). numberBelow: the label shows its
// sequence number under the code, which the quiet zone must stay clear of. Code 39 is not
// placed here (DrawCode39); it gives an empty symbol.
LabelSymbol PlaceLabelSymbol(const CLabelLayout& layout, Symbology symbology,
                             const std::string& data, int originX, int originY, int dotsPerInch,
                             bool numberBelow);

// The label's right edge, in device units from its left: as far right of RightX (where the
// underlines end) as LeftX is from the left edge, and never past the cell on a sheet.
int LabelRightEdgeUnits(const CLabelLayout& layout);

}  // namespace vintrel
