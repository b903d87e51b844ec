#include "labels/Code39.h"

#include "labels/SymbolPlacement.h"
#include "platform/Saturate.h"

#include <cstdint>
#include <vector>

namespace vintrel {
namespace {

// Element widths. The narrow element is the smallest whole number of units not below
// 1/150 inch (4 dots at 600 dpi, 2 pixels at 300, 1 pixel on a 90-per-inch preview):
// 1/150 in (6.7 mil) is read by ordinary handheld scanners and survives laser toner
// spread, while 5 mil (3 dots at 600) would be 1.5 pixels at 300 and no longer whole.
// Wide = 2.5 x narrow (10 dots at 600, 5 pixels at 300), rounded down on devices where
// narrow is odd; Code 39 allows 2:1 to 3:1. We take 2.5 rather than 3 for width: on the
// 4-inch laser types the code shares its rows with project lines 3 and 4 (35 characters of
// 9/75-inch Arial from 0.15 in), and "*00000042*" is 0.96 in at 2.5 (right end at 3.82 in,
// left end at 2.86 in) against 1.06 in at 3. A 35-character capitals line such as
// "ACME ENVIRONMENTAL CONSULTING, INC." ends at 2.67 in in Liberation Sans: 0.19 in short
// of the code at 2.5, 0.09 in at 3, and the code needs 10 narrow (0.07 in) of quiet zone.
constexpr int kNarrowPerInch = 150;

// Bar, space, bar, ... , bar: '1' marks a wide element.
struct Pattern {
    char c;
    const char* elements;
};
constexpr Pattern kPatterns[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

const char* PatternOf(char c) {
    for (const auto& p : kPatterns) {
        if (p.c == c) {
            return p.elements;
        }
    }
    return nullptr;
}

// Widths are summed in 64 bits and saturate at the ends of int, as the label drawing's
// coordinates do: at absurd resolutions (about 1e9 units per inch) a code is wider than int
// can say, and must come out clipped, not wrapped into bars drawn somewhere else.
int64_t CharWidth(const char* elements, const Code39Widths& w) {
    int64_t width = 0;
    for (int i = 0; i < 9; ++i) {
        width += elements[i] == '1' ? w.wideUnits : w.narrowUnits;
    }
    return width;
}

int64_t FullWidth(const std::string& text, const Code39Widths& w) {
    int64_t width = 0;
    for (char c : text) {
        const char* elements = PatternOf(c);
        if (!elements) {
            return 0;
        }
        width += CharWidth(elements, w);
    }
    // One narrow gap between characters.
    if (!text.empty()) {
        width += int64_t(text.size() - 1) * w.narrowUnits;
    }
    return width;
}

}  // namespace

Code39Widths Code39ElementWidths(int unitsPerInchX, int dotsPerInch) {
    Code39Widths w;
    if (unitsPerInchX <= 0) {
        w.narrowUnits = 1;
        w.wideUnits = 2;
        return w;
    }
    // In printer dots, then in units: on a 300-dot grid of a 600-unit page this is 4 and 10
    // units, as it always was.
    const int64_t grid = BarCodeGridUnits(unitsPerInchX, dotsPerInch);
    const int64_t narrow =
        MinimumModuleDots(Symbology::Code39, GridDotsPerInch(unitsPerInchX, dotsPerInch));
    w.narrowUnits = SaturateToInt32(narrow * grid);
    w.wideUnits = SaturateToInt32(narrow * 5 / 2 * grid);
    return w;
}

int Code39Width(const std::string& text, int unitsPerInchX, int dotsPerInch) {
    return SaturateToInt32(FullWidth(text, Code39ElementWidths(unitsPerInchX, dotsPerInch)));
}

int DrawCode39(Canvas& canvas, const std::string& text, int rightXUnits, int baselineYUnits,
               int barHeightUnits, int unitsPerInchX, int dotsPerInch) {
    const Code39Widths w = Code39ElementWidths(unitsPerInchX, dotsPerInch);
    const int64_t width = FullWidth(text, w);
    if (width == 0 || barHeightUnits <= 0) {
        return 0;
    }
    // For a known printer the right end goes on a dot's edge, so every bar lies on its dots.
    const int64_t grid = BarCodeGridUnits(unitsPerInchX, dotsPerInch);
    if (dotsPerInch > 0 && grid > 1) {
        int64_t q = rightXUnits / grid;
        if (rightXUnits % grid != 0 && rightXUnits < 0) {
            --q;
        }
        rightXUnits = SaturateToInt32(q * grid);
    }
    const int top = SaturateToInt32(int64_t(baselineYUnits) - barHeightUnits);
    const int height = SaturateToInt32(int64_t(baselineYUnits) - top);
    int64_t x = int64_t(rightXUnits) - width;
    std::vector<CanvasRect> bars;
    bars.reserve(text.size() * 5);
    for (char c : text) {
        const char* elements = PatternOf(c);
        for (int i = 0; i < 9; ++i) {
            const int elementWidth = elements[i] == '1' ? w.wideUnits : w.narrowUnits;
            if (i % 2 == 0) {
                // A bar that starts before int's range is cut at its edge, keeping its right end.
                int left = SaturateToInt32(x);
                int right = SaturateToInt32(x + elementWidth);
                if (right > left) {
                    bars.push_back(
                        CanvasRect{left, top, SaturateToInt32(int64_t(right) - left), height});
                }
            }
            x += elementWidth;
        }
        x += w.narrowUnits;
    }
    canvas.FillRects(bars);
    return SaturateToInt32(width);
}

}  // namespace vintrel
