#include "labels/BarCodeSymbol.h"

#include "platform/Saturate.h"

#include <zint.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vintrel {
namespace {

struct ZintDelete {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Largest multiple of step not above value (floor, also below 0).
int64_t FloorTo(int64_t value, int64_t step) {
    int64_t q = value / step;
    if (value % step != 0 && value < 0) {
        --q;
    }
    return q * step;
}

CanvasRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
    const int left = SaturateToInt32(x);
    const int top = SaturateToInt32(y);
    return CanvasRect{left, top, SaturateToInt32(x + width - left),
                      SaturateToInt32(y + height - top)};
}

}  // namespace

BarCodeSymbol::BarCodeSymbol(Symbology symbology, const std::string& text) : symbology_(symbology) {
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
            z->option_3 = DM_SQUARE;  // the place is square; rectangles would be short and wide
            break;
        case Symbology::QrCode:
            z->symbology = BARCODE_QRCODE;
            break;
        case Symbology::Code39:
            return;
    }
    z->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                   int(text.size()));
    if (rc >= ZINT_ERROR || z->width <= 0 || z->rows <= 0) {
        error_ = z->errtxt;
        return;
    }
    // A linear symbol's pattern is its first row; the others repeat it.
    rows_ = symbology == Symbology::Code128 ? 1 : z->rows;
    columns_ = z->width;
    dark_.resize(size_t(rows_) * size_t(columns_));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // libzint keeps eight modules to a byte, the first in the lowest bit.
            dark_[size_t(r) * size_t(columns_) + size_t(c)] =
                (z->encoded_data[r][c >> 3] >> (c & 7)) & 1;
        }
    }
}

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

int BarCodeGridUnits(int unitsPerInch) {
    return unitsPerInch > 300 && unitsPerInch % 300 == 0 ? unitsPerInch / 300 : 1;
}

int MinimumModuleUnits(int unitsPerInch) {
    const int64_t grid = BarCodeGridUnits(unitsPerInch);
    const int64_t least = unitsPerInch > 0 ? (int64_t(unitsPerInch) + 149) / 150 : 1;
    return SaturateToInt32((least + grid - 1) / grid * grid);
}

SymbolPlacement PlaceSymbol(const BarCodeSymbol& symbol, int rightXUnits, int baselineYUnits,
                            int placeWidthUnits, int placeHeightUnits, int unitsPerInch) {
    SymbolPlacement p;
    if (symbol.IsEmpty()) {
        return p;
    }
    const int64_t grid = BarCodeGridUnits(unitsPerInch);
    const bool linear = !IsTwoDimensional(symbol.Kind());
    // Modules across the place's width (linear) or down its height (a square).
    const int64_t across = linear ? symbol.Columns() : std::max(symbol.Rows(), symbol.Columns());
    const int64_t room = linear ? placeWidthUnits : placeHeightUnits;
    int64_t module = room > 0 ? FloorTo(room / across, grid) : 0;
    p.fits = module >= MinimumModuleUnits(unitsPerInch) && placeHeightUnits > 0;
    module = std::max(module, grid);
    p.moduleUnits = SaturateToInt32(module);

    const int64_t width = int64_t(symbol.Columns()) * module;
    const int64_t height =
        linear ? std::max<int64_t>(placeHeightUnits, 0) : int64_t(symbol.Rows()) * module;
    // A square of whole modules is a little shorter than the place: it stands in the middle,
    // away from the number below as much as from the project line above.
    const int64_t slack = std::max<int64_t>(int64_t(placeHeightUnits) - height, 0);
    const int64_t right = FloorTo(rightXUnits, grid);
    const int64_t bottom = FloorTo(int64_t(baselineYUnits) - slack / 2, grid);
    p.symbol = Rect(right - width, bottom - height, width, height);
    const int64_t quiet = int64_t(symbol.QuietModules()) * module;
    const int64_t quietY = linear ? 0 : quiet;
    p.withQuietZone = Rect(right - width - quiet, bottom - height - quietY, width + 2 * quiet,
                           height + 2 * quietY);
    return p;
}

void DrawSymbol(Canvas& canvas, const BarCodeSymbol& symbol, const SymbolPlacement& placement) {
    if (symbol.IsEmpty() || placement.moduleUnits <= 0 || placement.symbol.heightUnits <= 0) {
        return;
    }
    const int64_t module = placement.moduleUnits;
    const bool linear = symbol.Rows() == 1 && !IsTwoDimensional(symbol.Kind());
    const int64_t rowHeight = linear ? placement.symbol.heightUnits : module;
    std::vector<CanvasRect> rects;
    for (int r = 0; r < symbol.Rows(); ++r) {
        const int64_t y = int64_t(placement.symbol.yUnits) + r * module;
        int c = 0;
        while (c < symbol.Columns()) {
            if (!symbol.IsDark(r, c)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < symbol.Columns() && symbol.IsDark(r, c)) {
                ++c;
            }
            const int64_t x = int64_t(placement.symbol.xUnits) + start * module;
            CanvasRect rect = Rect(x, y, (c - start) * module, rowHeight);
            if (rect.widthUnits > 0 && rect.heightUnits > 0) {
                rects.push_back(rect);
            }
        }
    }
    canvas.FillRects(rects);
}

}  // namespace vintrel
