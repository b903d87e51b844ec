#pragma once
// A Code 128, Data Matrix or QR Code symbol as a grid of modules, encoded by libzint. This
// class is the only code that speaks to libzint; everything else sees rows of dark and
// light modules.
//
// Placement: a symbol is drawn with square modules of a whole number of device units, on a
// grid of whole printer dots (see BarCodeGridUnits), with its right end at the bar-code
// place's right end, as the Code 39 bars stand. A linear symbol is as wide as the Code 39 code
// of the same number at most and fills the place's height down to its baseline; a
// two-dimensional one is a square of the place's height (less what whole modules leave over,
// shared above and below).

#include "labels/Symbology.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace vintrel {

class BarCodeSymbol {
public:
    // Encodes text (ASCII digits, in practice) as a symbol of the given kind. Code 39 is not
    // libzint's to draw here: it gives an empty symbol, as does text libzint refuses.
    BarCodeSymbol(Symbology symbology, const std::string& text);

    Symbology Kind() const { return symbology_; }
    bool IsEmpty() const { return rows_ == 0 || columns_ == 0; }
    // Why the text could not be encoded (libzint's words), or empty.
    const std::string& Error() const { return error_; }

    // Modules across and down; a linear symbol has one row, stretched to the bar height.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool IsDark(int row, int column) const {
        return dark_[size_t(row) * size_t(columns_) + size_t(column)] != 0;
    }
    // The light margin the symbology asks for on each side, in modules: 10 for Code 128,
    // 1 for Data Matrix, 4 for QR Code.
    int QuietModules() const;

private:
    Symbology symbology_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<unsigned char> dark_;
    std::string error_;
};

// The device units of one printer dot at unitsPerInch: a PDF or printer page at a multiple
// of 300 units per inch is printed by 300-, 600- and 1200-dot printers alike, so its modules
// are whole dots at 300 (2 units at 600, 4 at 1200); any other resolution (a 203-dot thermal
// printer, a PNG) is its own dot.
int BarCodeGridUnits(int unitsPerInch);
// The smallest module that scans reliably, in device units: a whole number of grid units
// not below 1/150 inch (6.7 mil), the narrow bar the Code 39 drawing uses.
int MinimumModuleUnits(int unitsPerInch);

// Where a symbol goes in a bar-code place and how large its modules are.
struct SymbolPlacement {
    int moduleUnits = 0;  // each module is this many device units square (linear: wide)
    CanvasRect symbol;    // the symbol without its quiet zone, in device units
    CanvasRect withQuietZone;
    // False when the modules come out below MinimumModuleUnits: the symbol is still placed,
    // with grid-sized modules and larger than the place, so a preview shows it.
    bool fits = false;
};

// The placement of symbol in the place whose right end is rightXUnits and whose baseline is
// baselineYUnits, placeWidthUnits wide (the Code 39 code's width) and placeHeightUnits tall,
// on a device of unitsPerInch units per inch.
SymbolPlacement PlaceSymbol(const BarCodeSymbol& symbol, int rightXUnits, int baselineYUnits,
                            int placeWidthUnits, int placeHeightUnits, int unitsPerInch);

// Draws the symbol's dark modules as filled rectangles (a row's adjacent dark modules as one)
// at the placement.
void DrawSymbol(Canvas& canvas, const BarCodeSymbol& symbol, const SymbolPlacement& placement);

}  // namespace vintrel
