#include "labels/Code39.h"
#include "platform/RecordingCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

// Reference patterns of the characters the program prints (bar, space, ..., bar; 1 = wide),
// written out here on their own so that a slip in the encoder's table shows.
const std::map<std::string, char> kReference = {
    {"000110100", '0'}, {"100100001", '1'}, {"001100001", '2'}, {"101100000", '3'},
    {"000110001", '4'}, {"100110000", '5'}, {"001110000", '6'}, {"000100101", '7'},
    {"100100100", '8'}, {"001100100", '9'}, {"010010100", '*'}, {"010000101", '-'},
};

struct Decoded {
    std::string text;
    std::string error;  // empty when the bars read cleanly
};

// Reads the bars back: every element must be exactly narrow or wide, characters are nine
// elements apart with a narrow gap between them.
Decoded DecodeBars(const std::vector<CanvasCall>& fills, int narrow, int wide) {
    Decoded d;
    std::vector<CanvasCall> bars = fills;
    std::sort(bars.begin(), bars.end(),
              [](const CanvasCall& a, const CanvasCall& b) { return a.x < b.x; });
    std::vector<int> elements;  // widths: bar, space, bar, ...
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0) {
            elements.push_back(bars[i].x - (bars[i - 1].x + bars[i - 1].x2));
        }
        elements.push_back(bars[i].x2);
    }
    // 9 elements per character plus one gap: 10 per character, less the last gap.
    if ((elements.size() + 1) % 10 != 0) {
        d.error = "element count " + std::to_string(elements.size());
        return d;
    }
    for (size_t start = 0; start < elements.size(); start += 10) {
        std::string pattern;
        for (size_t i = start; i < start + 9; ++i) {
            if (elements[i] != narrow && elements[i] != wide) {
                d.error = "element " + std::to_string(i) + " is " + std::to_string(elements[i]);
                return d;
            }
            pattern += elements[i] == wide ? '1' : '0';
        }
        if (start + 9 < elements.size() && elements[start + 9] != narrow) {
            d.error = "gap after character " + std::to_string(start / 10) + " is " +
                      std::to_string(elements[start + 9]);
            return d;
        }
        auto it = kReference.find(pattern);
        if (it == kReference.end()) {
            d.error = "unknown pattern " + pattern;
            return d;
        }
        d.text += it->second;
    }
    return d;
}

}  // namespace

TEST(Code39, BarsReadBackAndSitAtTheirAnchor) {
    struct Case {
        int unitsPerInch, narrow, wide;
        std::string text;
    } cases[] = {
        {600, 4, 10, "*0123456789*"}, {300, 2, 5, "*0123456789*"}, {90, 1, 2, "*0123456789*"},
        {600, 4, 10, "*-0000005*"},   {600, 4, 10, "*100000000*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.unitsPerInch));
        RecordingCanvas canvas;
        const int rightX = 2292 + 17, baseline = 288 + 5, height = 112;
        const int width = DrawCode39(canvas, c.text, rightX, baseline, height, c.unitsPerInch);
        const auto fills = canvas.Of(CanvasCall::Kind::Fill);
        ASSERT_EQ(fills.size(), canvas.calls.size()) << "only bars are drawn";
        ASSERT_EQ(fills.size(), c.text.size() * 5);

        const Decoded d = DecodeBars(fills, c.narrow, c.wide);
        EXPECT_EQ(d.error, "");
        EXPECT_EQ(d.text, c.text);

        int left = fills.front().x, right = fills.front().x + fills.front().x2;
        for (const auto& f : fills) {
            EXPECT_EQ(f.y, baseline - height);
            EXPECT_EQ(f.y2, height);  // bottom row is just above the baseline
            left = std::min(left, f.x);
            right = std::max(right, f.x + f.x2);
        }
        EXPECT_EQ(right, rightX);
        EXPECT_EQ(width, right - left);
        EXPECT_EQ(width, Code39Width(c.text, c.unitsPerInch));
    }
}

TEST(Code39, ElementWidthsAreWholeUnitsOfAtLeastOneHundredFiftiethInch) {
    struct Case {
        int unitsPerInch, narrow, wide, widthOf42;
    } cases[] = {
        // "*00000042*": 10 characters of 6 narrow + 3 wide, 9 narrow gaps.
        {600, 4, 10, 576},    // 0.96 in
        {300, 2, 5, 288},     // 0.96 in
        {1200, 8, 20, 1152},  // 0.96 in
        {254, 2, 5, 288},     // tenths of a millimetre: 1.13 in
        {203, 2, 5, 288},     // 8-dot-per-mm thermal printers
        {360, 3, 7, 417},     // ratio 2.33
        {90, 1, 2, 129},      // the preview: 1.43 in, the narrowest possible
        {0, 1, 2, 129},       // a nonsense resolution still draws something sane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitsPerInch);
        const Code39Widths w = Code39ElementWidths(c.unitsPerInch);
        EXPECT_EQ(w.narrowUnits, c.narrow);
        EXPECT_EQ(w.wideUnits, c.wide);
        if (c.unitsPerInch > 0) {
            EXPECT_GE(w.narrowUnits * 150, c.unitsPerInch);
        }
        EXPECT_EQ(Code39Width("*00000042*", c.unitsPerInch), c.widthOf42);
    }
}

TEST(Code39, RefusesTextItCannotEncode) {
    for (const std::string text : {"", "*12a4*", "*00000042*\n", "*\xe9*"}) {
        RecordingCanvas canvas;
        EXPECT_EQ(DrawCode39(canvas, text, 1000, 500, 100, 600), 0) << text;
        EXPECT_TRUE(canvas.calls.empty()) << text;
        EXPECT_EQ(Code39Width(text, 600), 0) << text;
    }
    RecordingCanvas flat;
    EXPECT_EQ(DrawCode39(flat, "*42*", 1000, 500, 0, 600), 0);
    EXPECT_TRUE(flat.calls.empty());
}

TEST(Code39, FullCharacterSetHasWidthsOfThreeWideElements) {
    // Every Code 39 character has 3 wide and 6 narrow elements: 6 x 4 + 3 x 10 = 54 at 600.
    const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    for (char c : all) {
        EXPECT_EQ(Code39Width(std::string(1, c), 600), 54) << c;
    }
    EXPECT_EQ(Code39Width("*", 600), 54);
    EXPECT_EQ(Code39Width("**", 600), 54 * 2 + 4);
}

TEST(Code39, AbsurdResolutionsSaturateInsteadOfWrapping) {
    // At about 1e9 units per inch a code is about as wide as int can hold, and at the top of
    // int wider: the width saturates, and every bar drawn stays a real rectangle, in order,
    // left of the right end, never wrapped around to the far side of the device, wherever
    // the code is anchored and however tall it is.
    const struct {
        int unitsPerInch;
        const char* text;
        int width;
    } cases[] = {
        {1'000'000'000, "*00000042*", 960'000'033},
        {std::numeric_limits<int>::max(), "*2147483647*", std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        int unitsPerInch = c.unitsPerInch;
        SCOPED_TRACE(unitsPerInch);
        EXPECT_EQ(Code39Width(c.text, unitsPerInch), c.width);
        for (int rightX : {0, 2'000'000'000, std::numeric_limits<int>::min() + 5}) {
            RecordingCanvas canvas;
            int width = DrawCode39(canvas, c.text, rightX, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), unitsPerInch);
            EXPECT_EQ(width, c.width);
            int64_t lastRight = std::numeric_limits<int64_t>::min();
            for (const CanvasCall& bar : canvas.calls) {
                ASSERT_EQ(bar.kind, CanvasCall::Kind::Fill);
                EXPECT_GT(bar.x2, 0);  // width
                EXPECT_GE(bar.y2, 0);  // height
                EXPECT_GE(int64_t(bar.x), lastRight);
                lastRight = int64_t(bar.x) + bar.x2;
                EXPECT_LE(lastRight, int64_t(rightX));
            }
        }
    }
}
