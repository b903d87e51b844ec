#include "labels/SymbolPlacement.h"

#include "labels/Code39.h"
#include "platform/Saturate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vintrel {
namespace {

// How far capitals and digits reach above the baseline, as a part of the character height
// (as LabelTextFit measures a row's ink).
constexpr double kCapHeight = 0.75;

// Largest multiple of step not above value (floor, also below 0).
int64_t FloorTo(int64_t value, int64_t step) {
    int64_t q = value / step;
    if (value % step != 0 && value < 0) {
        --q;
    }
    return q * step;
}

int64_t CeilTo(int64_t value, int64_t step) {
    return -FloorTo(-value, step);
}

CanvasRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
    const int left = SaturateToInt32(x);
    const int top = SaturateToInt32(y);
    return CanvasRect{left, top, SaturateToInt32(x + width - left),
                      SaturateToInt32(y + height - top)};
}

// A box on the page, in device units: left, top, right, bottom.
struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// The symbol at modules of m units with its right end at right, vertically in the middle of
// [top, bottom] (whole grid steps), and its quiet zone.
SymbolPlacement Frame(const BarCodeSymbol& symbol, int64_t m, int64_t right, int64_t top,
                      int64_t bottom, int64_t grid, bool linear) {
    SymbolPlacement p;
    p.moduleUnits = SaturateToInt32(m);
    const int64_t width = int64_t(symbol.Columns()) * m;
    const int64_t height = linear ? bottom - top : int64_t(symbol.Rows()) * m;
    const int64_t slack = std::max<int64_t>(bottom - top - height, 0);
    const int64_t symbolBottom = FloorTo(bottom - slack / 2, grid);
    p.symbol = Rect(right - width, symbolBottom - height, width, height);
    const int64_t quiet = int64_t(symbol.QuietModules()) * m;
    const int64_t quietY = linear ? 0 : quiet;
    p.withQuietZone = Rect(right - width - quiet, symbolBottom - height - quietY, width + 2 * quiet,
                           height + 2 * quietY);
    return p;
}

bool Inside(const CanvasRect& r, const Box& room) {
    return r.xUnits >= room.left && r.yUnits >= room.top &&
           int64_t(r.xUnits) + r.widthUnits <= room.right &&
           int64_t(r.yUnits) + r.heightUnits <= room.bottom;
}

// The symbols a 2D code may take: the smallest square, and for Data Matrix the rectangles
// that hold the data.
std::vector<BarCodeSymbol> Candidates(Symbology symbology, const std::string& data) {
    std::vector<BarCodeSymbol> out;
    out.emplace_back(symbology, data);
    if (symbology == Symbology::DataMatrix) {
        for (int size : kDataMatrixRectangles) {
            BarCodeSymbol rect(symbology, data, size);
            if (!rect.IsEmpty()) {
                out.push_back(std::move(rect));
            }
        }
    }
    return out;
}

}  // namespace

int BarCodeGridUnits(int unitsPerInch, int dotsPerInch) {
    if (dotsPerInch > 0 && unitsPerInch >= dotsPerInch && unitsPerInch % dotsPerInch == 0) {
        return unitsPerInch / dotsPerInch;
    }
    return unitsPerInch > 300 && unitsPerInch % 300 == 0 ? unitsPerInch / 300 : 1;
}

int GridDotsPerInch(int unitsPerInch, int dotsPerInch) {
    return std::max(1, unitsPerInch / BarCodeGridUnits(unitsPerInch, dotsPerInch));
}

int MinimumModuleDots(Symbology symbology, int dotsPerInch) {
    const int64_t dpi = std::max(dotsPerInch, 1);
    // 0.25 mm is 25/2540 inch; 1/150 inch for a narrow bar.
    const int64_t least =
        IsTwoDimensional(symbology) ? (dpi * 25 + 2539) / 2540 : (dpi + 149) / 150;
    return SaturateToInt32(std::max<int64_t>(least, 1));
}

const char* CodePlaceName(CodePlace place) {
    return place == CodePlace::RightEnd ? "right end" : "bar-code place";
}

int LabelRightEdgeUnits(const CLabelLayout& layout) {
    int64_t edge = int64_t(layout.Units(Geo::RightX)) + layout.Units(Geo::LeftX);
    if (layout.Across() > 1) {
        edge = std::min<int64_t>(edge, layout.Units(Geo::NextX));
    }
    return SaturateToInt32(edge);
}

LabelSymbol PlaceLabelSymbol(const CLabelLayout& layout, Symbology symbology,
                             const std::string& data, int originX, int originY, int dotsPerInch,
                             bool numberBelow) {
    LabelSymbol out;
    if (symbology == Symbology::Code39) {
        return out;
    }
    const int units = layout.PixelsPerInchX();
    const int64_t grid = BarCodeGridUnits(units, dotsPerInch);
    const int dots = GridDotsPerInch(units, dotsPerInch);
    out.leastModuleDots = MinimumModuleDots(symbology, dots);
    const int64_t least = int64_t(out.leastModuleDots) * grid;
    const bool linear = !IsTwoDimensional(symbology);
    auto u = [&layout](Geo g) { return int64_t(layout.Units(g)); };

    // The label: its left and top edges at the origin, its right edge as LabelTextFit has it.
    Box label{originX, originY, int64_t(originX) + LabelRightEdgeUnits(layout),
              int64_t(originY) + layout.Units(Geo::NextY)};
    // Nothing may come down to the sequence number's ink under the code.
    Box room = label;
    if (numberBelow) {
        room.bottom =
            std::min(room.bottom, originY + u(Geo::SeqNumY) -
                                      int64_t(kCapHeight * layout.NumberFont().heightUnits));
    }

    // The bar-code place: where the Code 39 code of the same number stands.
    const int64_t right = FloorTo(originX + u(Geo::RightX), grid);
    const int64_t baseline = originY + u(Geo::BarCodeY);
    const int64_t placeHeight = layout.BarCodeFont().heightUnits;
    const int64_t placeWidth = Code39Width("*" + data + "*", units, dotsPerInch);
    const int64_t placeTop = baseline - placeHeight;

    auto modulesAcross = [&](const BarCodeSymbol& s) {
        return int64_t(linear ? s.Columns() : std::max(s.Rows(), s.Columns()));
    };

    // The largest module that puts the symbol, in the place, with its quiet zone in room.
    struct Best {
        const BarCodeSymbol* symbol = nullptr;
        SymbolPlacement at;
        int64_t module = 0;
    };
    const std::vector<BarCodeSymbol> candidates =
        linear ? std::vector<BarCodeSymbol>{BarCodeSymbol(symbology, data)}
               : Candidates(symbology, data);
    if (candidates.front().IsEmpty()) {
        out.symbol = candidates.front();
        return out;
    }
    Best best;
    for (const BarCodeSymbol& s : candidates) {
        int64_t m = linear ? placeWidth / s.Columns()
                           : std::min(placeHeight / s.Rows(), placeWidth / s.Columns());
        for (m = FloorTo(m, grid); m >= least && m > best.module; m -= grid) {
            SymbolPlacement at = Frame(s, m, right, placeTop, baseline, grid, linear);
            if (Inside(at.withQuietZone, room)) {
                best = {&s, at, m};
                break;
            }
        }
    }
    if (best.symbol) {
        out.symbol = *best.symbol;
        out.at = best.at;
        out.moduleDots = int(best.module / grid);
        out.fits = true;
        return out;
    }

    // The right end, for a 2D code: a square from the label's top down to the sample row.
    int64_t rightEndRoom = 0;
    if (!linear) {
        const int64_t rowInk = int64_t(kCapHeight * std::max(layout.ValueFont().heightUnits,
                                                             layout.CaptionFont().heightUnits));
        const Box end{label.left, CeilTo(label.top, grid), FloorTo(label.right, grid),
                      FloorTo(originY + u(Geo::SampleY) - rowInk, grid)};
        rightEndRoom = end.bottom - end.top;
        for (const BarCodeSymbol& s : candidates) {
            const int64_t across = modulesAcross(s) + 2 * s.QuietModules();
            // Up to twice the least module: larger ones scan no better and only take width
            // from the project lines beside the code.
            const int64_t most = std::min(rightEndRoom / across, 2 * least);
            for (int64_t m = FloorTo(most, grid); m >= least && m > best.module; m -= grid) {
                const int64_t symbolRight = end.right - int64_t(s.QuietModules()) * m;
                SymbolPlacement at = Frame(s, m, symbolRight, end.top, end.bottom, grid, false);
                if (Inside(at.withQuietZone, end)) {
                    best = {&s, at, m};
                    break;
                }
            }
        }
        if (best.symbol) {
            out.symbol = *best.symbol;
            out.at = best.at;
            out.place = CodePlace::RightEnd;
            out.moduleDots = int(best.module / grid);
            out.fits = true;
            return out;
        }
    }

    // Nothing holds it: the smallest symbol in the bar-code place, one grid step a module,
    // so a preview still shows which code the labels carry.
    const BarCodeSymbol& s = candidates.front();
    out.symbol = s;
    out.at = Frame(s, grid, right, placeTop, baseline, grid, linear);
    out.moduleDots = 1;
    if (linear) {
        out.neededDots = SaturateToInt32(int64_t(s.Columns()) * out.leastModuleDots);
        out.roomDots = SaturateToInt32(placeWidth / grid);
    } else {
        const int64_t across = modulesAcross(s) + 2 * int64_t(s.QuietModules());
        out.neededDots = SaturateToInt32(across * out.leastModuleDots);
        out.roomDots = SaturateToInt32(std::max(placeHeight, rightEndRoom) / grid);
    }
    return out;
}

}  // namespace vintrel
