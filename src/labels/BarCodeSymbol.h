#pragma once
// A Code 128, Data Matrix or QR Code symbol as a grid of modules, encoded by libzint. This
// class is the only code that speaks to libzint; everything else sees rows of dark and
// light modules.
//
// Where a symbol goes on a label and how large its modules are is SymbolPlacement's; this
// file encodes and draws.

#include "labels/Symbology.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace vintrel {

class BarCodeSymbol {
public:
    // Encodes text (ASCII digits, in practice) as a symbol of the given kind. Code 39 is not
    // libzint's to draw here: it gives an empty symbol, as does text libzint refuses.
    // dataMatrixSize chooses a Data Matrix size (kDataMatrixRectangles); 0 the smallest
    // square that holds the text. A size too small for the text gives an empty symbol.
    BarCodeSymbol(Symbology symbology, const std::string& text, int dataMatrixSize = 0);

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

// The rectangular Data Matrix sizes (ECC 200) a label may use, as libzint numbers them:
// 8x18, 8x32, 12x26, 12x36, 16x36.
inline constexpr int kDataMatrixRectangles[] = {25, 26, 27, 28, 29};

// Where a drawn symbol stands and how large its modules are.
struct SymbolPlacement {
    int moduleUnits = 0;  // each module is this many device units square (linear: wide)
    CanvasRect symbol;    // the symbol without its quiet zone, in device units
    CanvasRect withQuietZone;
};

// Draws the symbol's dark modules as filled rectangles (a row's adjacent dark modules as one)
// at the placement.
void DrawSymbol(Canvas& canvas, const BarCodeSymbol& symbol, const SymbolPlacement& placement);

}  // namespace vintrel
