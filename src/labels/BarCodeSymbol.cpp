/*
 * Encodes text as a barcode with libzint and draws it as filled rectangles. The BarCodeSymbol
 * constructor maps the symbology to a libzint one and encodes the bytes unchanged. It then unpacks
 * libzint's bit-packed rows into dark_, one flag per module in row-major order. On failure it
 * keeps libzint's error text and leaves the matrix empty. Code39 returns before encoding, so it
 * ends with no modules and no error. DrawSymbol turns each horizontal run of dark modules into one
 * rectangle and gives them all to the canvas in one call.
 */
#include "labels/BarCodeSymbol.h"

#include "platform/Saturate.h"

#include <zint.h>

#include <cstdint>
#include <memory>

namespace vintrel {
namespace {

// Deleter for unique_ptr, so the libzint symbol is freed on every return path of the constructor.
struct ZintDelete {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Fits a rectangle computed in 64 bits into the canvas's int range. Left and top are saturated
// first, then width and height are measured from those clamped corners, so the far edge stays put
// when it fits. For example, x = -2147483700 with width 200 gives left -2147483648 and width 148.
CanvasRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
    const int left = SaturateToInt32(x);
    const int top = SaturateToInt32(y);
    return CanvasRect{left, top, SaturateToInt32(x + width - left),
                      SaturateToInt32(y + height - top)};
}

}  // namespace

BarCodeSymbol::BarCodeSymbol(Symbology symbology, const std::string& text, int dataMatrixSize)
    : symbology_(symbology) {
    std::unique_ptr<zint_symbol, ZintDelete> z(ZBarcode_Create());
    if (!z) {
        error_ = "out of memory";
        return;
    }
    switch (symbology) {
        case Symbology::Code128:
            z->symbology = BARCODE_CODE128;
            break;
        case Symbology::DataMatrix:
            z->symbology = BARCODE_DATAMATRIX;
            // A positive size sets libzint's size option; otherwise libzint picks the size,
            // limited to square forms.
            if (dataMatrixSize > 0) {
                z->option_2 = dataMatrixSize;
            } else {
                z->option_3 = DM_SQUARE;  // rectangles only where the placement asks for one
            }
            break;
        case Symbology::QrCode:
            z->symbology = BARCODE_QRCODE;
            break;
        case Symbology::Code39:
            return;
    }
    // DATA_MODE passes the bytes as they are, with no character-set conversion.
    z->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                   int(text.size()));
    // Codes below ZINT_ERROR, warnings among them, still count as success; an empty symbol matrix
    // counts as failure.
    if (rc >= ZINT_ERROR || z->width <= 0 || z->rows <= 0) {
        error_ = z->errtxt;
        return;
    }
    // A linear symbol's pattern is its first row; the others repeat it.
    rows_ = symbology == Symbology::Code128 ? 1 : z->rows;
    columns_ = z->width;
    dark_.resize(size_t(rows_) * size_t(columns_));
    // Module (r, c) is stored at index r * columns_ + c; for example, column 10 is bit 2 of byte 1
    // in its row.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // libzint keeps eight modules to a byte, the first in the lowest bit.
            dark_[size_t(r) * size_t(columns_) + size_t(c)] =
                (z->encoded_data[r][c >> 3] >> (c & 7)) & 1;
        }
    }
}

// Quiet-zone width in modules for each symbology; Code39 gets 10, the same as Code128.
int BarCodeSymbol::QuietModules() const {
    switch (symbology_) {
        case Symbology::Code128:
            return 10;
        case Symbology::DataMatrix:
            return 1;
        case Symbology::QrCode:
            return 4;
        case Symbology::Code39:
            break;
    }
    return 10;
}

void DrawSymbol(Canvas& canvas, const BarCodeSymbol& symbol, const SymbolPlacement& placement) {
    // Nothing is drawn for an empty symbol, or for a module size or height of zero or less.
    if (symbol.IsEmpty() || placement.moduleUnits <= 0 || placement.symbol.heightUnits <= 0) {
        return;
    }
    const int64_t module = placement.moduleUnits;
    // A single-row symbol that is not two-dimensional has its bars stretched to the full placement
    // height; otherwise each row is one module high.
    const bool linear = symbol.Rows() == 1 && !IsTwoDimensional(symbol.Kind());
    const int64_t rowHeight = linear ? placement.symbol.heightUnits : module;
    std::vector<CanvasRect> rects;
    for (int r = 0; r < symbol.Rows(); ++r) {
        // module is 64-bit, so r * module is computed in 64 bits before Rect clamps it.
        const int64_t y = int64_t(placement.symbol.yUnits) + r * module;
        int c = 0;
        while (c < symbol.Columns()) {
            if (!symbol.IsDark(r, c)) {
                ++c;
                continue;
            }
            // A run of dark modules becomes one rectangle. For example, dark modules 3 to 5 with a
            // 2-unit module start at xUnits + 6 and are 6 units wide.
            const int start = c;
            while (c < symbol.Columns() && symbol.IsDark(r, c)) {
                ++c;
            }
            const int64_t x = int64_t(placement.symbol.xUnits) + start * module;
            CanvasRect rect = Rect(x, y, (c - start) * module, rowHeight);
            // Drops any rectangle that clamping has shrunk to nothing.
            if (rect.widthUnits > 0 && rect.heightUnits > 0) {
                rects.push_back(rect);
            }
        }
    }
    canvas.FillRects(rects);
}

}  // namespace vintrel
