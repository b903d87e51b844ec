/*
 * Holds the built-in catalogue of label types as constant tables and answers lookups against them.
 * The tables are the geometry names, each layout's 24 inch values, the settings section names, the
 * per-type rows, the Test type's default settings and the font defaults of each section. Most
 * functions only range-check a type number and then index or scan these tables; a type outside 1
 * to 16 falls through to the Test type's answer. DecimalNumber is separate: it parses a text the
 * way atof does, whatever the process locale.
 */
#include "labels/LabelTypes.h"

#include "platform/Strings.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace vintrel {
namespace {

// Must stay in the order of Geo: GeoName indexes this array by the enumerator's value, and
// IsHorizontal reads the last letter of each name.
constexpr std::array<const char*, kGeoCount> kGeoNames = {
    "LeftX",      "RightX", "SampleX",  "AnalyteX", "PreserveX", "DateX",
    "TimeLabelX", "TimeX",  "ByLabelX", "ByX",      "Line1Y",    "Line2Y",
    "Line3Y",     "Line4Y", "SeqNumY",  "BarCodeY", "SampleY",   "AnalyteY",
    "PreserveY",  "DateY",  "PageX",    "PageY",    "NextX",     "NextY",
};

// Also in the order of Geo, so AllGeo()[i] is the value whose name is kGeoNames[i].
constexpr std::array<Geo, kGeoCount> kAllGeo = {
    Geo::LeftX,      Geo::RightX, Geo::SampleX,  Geo::AnalyteX, Geo::PreserveX, Geo::DateX,
    Geo::TimeLabelX, Geo::TimeX,  Geo::ByLabelX, Geo::ByX,      Geo::Line1Y,    Geo::Line2Y,
    Geo::Line3Y,     Geo::Line4Y, Geo::SeqNumY,  Geo::BarCodeY, Geo::SampleY,   Geo::AnalyteY,
    Geo::PreserveY,  Geo::DateY,  Geo::PageX,    Geo::PageY,    Geo::NextX,     Geo::NextY,
};

// Geometry in the order of Geo: LeftX RightX SampleX AnalyteX PreserveX DateX TimeLabelX
// TimeX ByLabelX ByX | Line1Y..Line4Y SeqNumY BarCodeY | SampleY AnalyteY PreserveY DateY |
// PageX PageY NextX NextY.
constexpr GeometryInches kGeo1 = {0.28f,  2.15f,  0.5f,   0.5f,   0.5f, 0.6f, 1.063f, 1.375f,
                                  1.75f,  1.938f, 0.0f,   0.0f,   0.0f, 0.0f, 0.0f,   0.0f,
                                  0.275f, 0.442f, 0.608f, 0.775f, 0.4f, 0.0f, 2.3f,   1.0f};
constexpr GeometryInches kGeo2 = {0.1f, 2.7f,  0.65f, 0.65f, 0.9f,  0.45f, 1.22f, 1.6f,
                                  2.1f, 2.35f, 0.25f, 0.42f, 0.59f, 0.76f, 1.3f,  0.0f,
                                  1.6f, 1.9f,  2.2f,  2.5f,  0.88f, 0.0f,  2.85f, 3.0f};
constexpr GeometryInches kGeo3 = {0.23f, 2.85f, 0.75f, 0.75f, 1.0f,  0.6f,  1.4f,   1.75f,
                                  2.32f, 2.55f, 0.25f, 0.42f, 0.59f, 0.76f, 0.9f,   0.0f,
                                  1.1f,  1.3f,  1.5f,  1.7f,  0.38f, 0.0f,  3.125f, 2.0f};
// Shared by types 4 and 6, which kTypes gives the same layout and font section.
constexpr GeometryInches kGeo46 = {0.1f,  2.93f, 0.65f,  0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.16f,  0.28f, 0.4f,  0.52f, 0.65f, 0.52f,
                                   0.79f, 0.96f, 1.125f, 1.29f, 0.38f, 0.0f,  3.6f,  1.5f};
// Shared by types 5 and 7.
constexpr GeometryInches kGeo57 = {0.1f,  2.93f, 0.65f, 0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.2f,  0.37f, 0.53f, 0.7f,  1.0f,  1.0f,
                                   1.2f,  1.4f,  1.6f,  1.79f, 0.38f, 0.0f,  3.6f,  2.0f};
// As in kGeo1, Line1Y through BarCodeY are 0; both types' rows in kTypes have the project-lines
// flag 0. Unlike the other layouts, PageX is 0 and PageY is not.
constexpr GeometryInches kGeo8 = {0.09f, 2.55f, 0.3f,  0.3f,  0.3f, 0.4f,  1.1f,  1.45f,
                                  2.0f,  2.22f, 0.0f,  0.0f,  0.0f, 0.0f,  0.0f,  0.0f,
                                  0.25f, 0.45f, 0.65f, 0.85f, 0.0f, 0.35f, 2.75f, 1.0f};
constexpr GeometryInches kGeo9 = {0.15f, 3.82f, 0.8f,   0.95f, 1.27f, 0.65f, 1.85f, 2.33f,
                                  3.12f, 3.42f, 0.16f,  0.28f, 0.4f,  0.52f, 0.56f, 0.48f,
                                  0.69f, 0.86f, 1.025f, 1.19f, 0.05f, 0.7f,  4.19f, 1.33f};
constexpr GeometryInches kGeo10 = {0.1f,  2.93f, 0.65f,  0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.16f,  0.28f, 0.4f,  0.52f, 0.56f, 0.48f,
                                   0.69f, 0.86f, 1.025f, 1.19f, 0.05f, 0.7f,  4.19f, 1.33f};
constexpr GeometryInches kGeo11 = {0.15f, 3.82f, 0.8f,   0.95f, 1.27f, 0.65f, 1.85f, 2.33f,
                                   3.12f, 3.42f, 0.16f,  0.28f, 0.4f,  0.52f, 0.56f, 0.48f,
                                   0.79f, 0.96f, 1.125f, 1.29f, 0.05f, 0.85f, 4.19f, 1.5f};
constexpr GeometryInches kGeo12 = {0.1f,  2.93f, 0.65f,  0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.16f,  0.28f, 0.4f,  0.52f, 0.6f,  0.52f,
                                   0.79f, 0.96f, 1.125f, 1.29f, 0.05f, 0.85f, 4.19f, 1.5f};
constexpr GeometryInches kGeo13 = {0.15f, 3.82f, 0.8f,  0.95f, 1.27f, 0.65f, 1.85f, 2.33f,
                                   3.12f, 3.42f, 0.2f,  0.37f, 0.53f, 0.7f,  1.1f,  1.0f,
                                   1.25f, 1.44f, 1.64f, 1.83f, 0.05f, 0.35f, 4.19f, 2.0f};
constexpr GeometryInches kGeo14 = {0.1f,  2.93f, 0.65f, 0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.2f,  0.37f, 0.53f, 0.7f,  1.1f,  1.0f,
                                   1.25f, 1.44f, 1.64f, 1.83f, 0.05f, 0.35f, 4.19f, 2.0f};
constexpr GeometryInches kGeo15 = {0.15f, 3.82f, 0.8f, 0.95f, 1.27f, 0.65f, 1.85f, 2.33f,
                                   3.12f, 3.42f, 0.2f, 0.37f, 0.53f, 0.7f,  1.4f,  1.3f,
                                   1.8f,  2.2f,  2.6f, 3.0f,  0.05f, 0.5f,  4.19f, 3.33f};
constexpr GeometryInches kGeo16 = {0.1f,  2.93f, 0.65f,  0.65f, 0.85f, 0.45f, 1.25f, 1.63f,
                                   2.35f, 2.6f,  0.16f,  0.28f, 0.4f,  0.52f, 0.56f, 0.48f,
                                   0.69f, 0.86f, 1.025f, 1.19f, 0.95f, 0.8f,  3.2f,  1.437f};

// Each name both labels a kTypes row's font section and is the section of one FontSectionDefaults
// below; the escaped backslash leaves one backslash in the string.
constexpr const char* kDot1 = "LabelType\\Dot1";
constexpr const char* kDot2 = "LabelType\\Dot2";
constexpr const char* kLaser1 = "LabelType\\Laser1";
constexpr const char* kLaser24 = "LabelType\\Laser24";
constexpr const char* kLaser357 = "LabelType\\Laser357";
constexpr const char* kLaser6 = "LabelType\\Laser6";
constexpr const char* kLaser8 = "LabelType\\Laser8";

// Types 4 and 6 differ only in their list text, and so do 5 and 7. Type 16 was added to
// the list later and sits in row 8, between types 8 and 9.
// clang-format off
const LabelTypeSpec kTypes[] = {
//   type row  id   list text                                    fonts      SC PL 34 BC SN  A   D  12  34
    {1,   0, 649, "Dot Matrix  2 \xBC\" x 7/8\"",               kDot1,     1, 0, 0, 0, 0,  1,  0,  0,  0, kGeo1},
    {2,   1, 650, "Dot Matrix  2 %s\" x 2 %s\"",                kDot2,     0, 1, 1, 0, 1,  1,  0, 44, 44, kGeo2},
    {3,   2, 651, "Dot Matrix  3\" x 1 7/8\"",                  kDot2,     0, 1, 1, 0, 1,  1,  0, 46, 46, kGeo3},
    {4,   3, 652, "Dot Matrix  3 \xBD\" x 1 7/16\"",            kDot2,     0, 1, 1, 0, 0,  1,  0, 46, 46, kGeo46},
    {5,   4, 653, "Dot Matrix  3 \xBD\" x 1 15/16\"",           kDot2,     0, 1, 1, 0, 1,  1,  0, 46, 46, kGeo57},
    {6,   5, 654, "Dot Matrix  4\" x 1 7/16\"",                 kDot2,     0, 1, 1, 0, 0,  1,  0, 46, 46, kGeo46},
    {7,   6, 655, "Dot Matrix  4\" x 1 15/16\"",                kDot2,     0, 1, 1, 0, 1,  1,  0, 46, 46, kGeo57},
    {8,   7, 656, "Laser     2 5/8\" x 1\"",                    kLaser1,   1, 0, 0, 0, 0,  3, 10,  0,  0, kGeo8},
    {9,   9, 657, "Laser     4\" x 1.33\"",                     kLaser24,  0, 1, 1, 1, 1,  2,  7, 62, 35, kGeo9},
    {10, 10, 658, "Laser     4\" x 1.33\"  VOA",                kLaser357, 0, 1, 0, 1, 1,  2,  7, 48, 35, kGeo10},
    {11, 11, 659, "Laser     4\" x 1 \xBD\"",                   kLaser24,  0, 1, 1, 1, 1,  2,  6, 62, 35, kGeo11},
    {12, 12, 660, "Laser     4\" x 1 \xBD\"   VOA",             kLaser357, 0, 1, 0, 1, 1,  2,  7, 48, 35, kGeo12},
    {13, 13, 661, "Laser     4\" x 2\"",                        kLaser6,   0, 1, 1, 1, 1,  2,  5, 46, 46, kGeo13},
    {14, 14, 662, "Laser     4\" x 2\"       VOA",              kLaser357, 0, 1, 1, 1, 1,  2,  5, 50, 50, kGeo14},
    {15, 15, 663, "Laser     4\" x 3.33\"",                     kLaser8,   0, 1, 1, 1, 1,  2,  3, 46, 46, kGeo15},
    {16,  8, 667, "Laser     3\" x 1.4\" Polyester",            kLaser357, 0, 1, 0, 1, 1,  2,  6, 48, 35, kGeo16},
};

// Sorted by name rather than by Geo, and each Geo appears once. Defaults are text, and several
// start with the point (".98"), which DecimalNumber reads as 0.98.
const std::array<TestGeometrySetting, kGeoCount> kTestSettings = {{
    {Geo::AnalyteX, ".98"},   {Geo::AnalyteY, ".86"},   {Geo::BarCodeY, ".48"},
    {Geo::ByLabelX, "3.12"},  {Geo::ByX, "3.42"},       {Geo::DateX, ".65"},
    {Geo::DateY, "1.19"},     {Geo::LeftX, ".150"},     {Geo::Line1Y, ".16"},
    {Geo::Line2Y, ".28"},     {Geo::Line3Y, ".40"},     {Geo::Line4Y, ".52"},
    {Geo::NextX, "4.175"},    {Geo::NextY, "1.333"},    {Geo::PageX, ".15"},
    {Geo::PageY, ".817"},     {Geo::PreserveX, "1.33"}, {Geo::PreserveY, "1.025"},
    {Geo::RightX, "3.82"},    {Geo::SampleX, ".85"},    {Geo::SampleY, ".69"},
    {Geo::SeqNumY, ".56"},    {Geo::TimeLabelX, "1.85"}, {Geo::TimeX, "2.33"},
}};

//                                  section    DataFont       DH  ProjectFont    PH  Bar Num
const FontSectionDefaults kFontDot1     = {kDot1,     "Arial",       8, nullptr,        0,  0, 0};
const FontSectionDefaults kFontDot2     = {kDot2,     "Arial",       9, "Arial",        9,  0, 9};
const FontSectionDefaults kFontLaser1   = {kLaser1,   "Arial",       9, nullptr,        0,  0, 0};
// The bar height is nonzero only in the laser sections used by types 9 to 16, the types whose
// kTypes rows have the bar-code flag 1.
const FontSectionDefaults kFontLaser24  = {kLaser24,  "Courier New", 10, "Arial",       9, 14, 6};
const FontSectionDefaults kFontLaser357 = {kLaser357, "Arial",       9, "Arial",        9, 14, 6};
const FontSectionDefaults kFontLaser6   = {kLaser6,   "Courier New", 10, "Courier New", 10, 14, 6};
const FontSectionDefaults kFontLaser8   = {kLaser8,   "Courier New", 10, "Courier New", 10, 20, 6};
// clang-format on

}  // namespace

// No range check: g must be one of the 24 enumerators.
const char* GeoName(Geo g) {
    return kGeoNames[size_t(g)];
}

// Every name is non-empty, so length - 1 is a valid index: "TimeLabelX" gives true, "PageY" false.
bool IsHorizontal(Geo g) {
    const char* name = GeoName(g);
    return name[std::char_traits<char>::length(name) - 1] == 'X';
}

const std::array<Geo, kGeoCount>& AllGeo() {
    return kAllGeo;
}

// Continuous leaves the switch, and so would any value outside the enumerators; both give
// "continuous".
const char* StockName(LabelStock stock) {
    switch (stock) {
        case LabelStock::DotMatrix:
            return "dot matrix";
        case LabelStock::Laser:
            return "laser";
        case LabelStock::Continuous:
            break;
    }
    return "continuous";
}

bool IsBuiltInLabelType(int32_t type) {
    return type >= kFirstBuiltInType && type <= kLastBuiltInType;
}
bool IsDotMatrixLabelType(int32_t type) {
    return type >= kFirstBuiltInType && type <= kLastDotMatrixType;
}
bool IsLaserLabelType(int32_t type) {
    // Types 8 to 16. Everything outside 1 to 16, including 0 and negatives, is neither dot matrix
    // nor laser.
    return type > kLastDotMatrixType && type <= kLastBuiltInType;
}

const LabelTypeSpec* BuiltInLabelType(int32_t type) {
    // kTypes is ordered by type number, so type t sits at index t - 1; type 16 is at index 15
    // although its list row is 8.
    return IsBuiltInLabelType(type) ? &kTypes[type - 1] : nullptr;
}

LabelStock StockOf(int32_t type) {
    if (IsDotMatrixLabelType(type)) {
        return LabelStock::DotMatrix;
    }
    // Any number outside 1 to 16 is the Test type's continuous stock.
    return IsLaserLabelType(type) ? LabelStock::Laser : LabelStock::Continuous;
}

const FontSectionDefaults& FontSectionDefaultsOf(int32_t type) {
    switch (type) {
        case 1:
            return kFontDot1;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            return kFontDot2;
        case 8:
            return kFontLaser1;
        case 9:
        case 11:
            return kFontLaser24;
        case 10:
        case 12:
        case 14:
        case 16:
            return kFontLaser357;
        case 13:
            return kFontLaser6;
        default:
            // Also reached by any other number outside 1 to 16, since all of them mean the Test
            // type.
            return kFontLaser8;  // type 15 and the Test type
    }
}

std::string LabelListText(int32_t type) {
    const LabelTypeSpec* spec = BuiltInLabelType(type);
    if (!spec) {
        // Not a built-in type: no row in the list, so no text.
        return {};
    }
    // The string table could not hold 0xBE in this entry, so the list fills it in.
    std::string text;
    // Each "%s" pair becomes one 0xBE byte, so type 2's two "%s" give two such bytes and the text
    // is two bytes shorter; a '%' not followed by 's' is copied as it is.
    for (const char* c = spec->listText; *c; ++c) {
        // Reading c[1] stays inside the string: c[0] is '%', not the terminator, so c[1] is at
        // worst the terminator.
        if (c[0] == '%' && c[1] == 's') {
            text += '\xBE';
            // Steps over the 's'; the loop's own ++c then moves past the pair.
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

int LabelListRow(int32_t type) {
    const LabelTypeSpec* spec = BuiltInLabelType(type);
    return spec ? spec->listRow : -1;
}

int32_t LabelTypeAtListRow(int row) {
    // Rows 0 to 15 each occur once in kTypes, so a row in range always finds its type.
    for (const auto& spec : kTypes) {
        if (spec.listRow == row) {
            return spec.type;
        }
    }
    return kTestLabelType;
}

const std::array<TestGeometrySetting, kGeoCount>& TestGeometrySettings() {
    return kTestSettings;
}

double DecimalNumber(const std::string& text) {
    size_t i = 0;
    // Leading white space is skipped and left out of the parsed text; a text of only spaces gives
    // 0.
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    // The sign, if any, stays in the substring that strtod reads.
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    auto digits = [&](size_t from) {
        size_t j = from;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        return j;
    };
    // Integer digits may be absent, as in ".98"; mantissaDigits counts digits on both sides of the
    // point.
    size_t end = digits(i);
    size_t mantissaDigits = end - i;
    if (end < text.size() && text[end] == '.') {
        size_t afterPoint = digits(end + 1);
        mantissaDigits += afterPoint - (end + 1);
        end = afterPoint;
    }
    // No digit before or after the point ("", "-", ".", "abc") reads as 0, as atof gives.
    if (mantissaDigits == 0) {
        return 0.0;
    }
    // An exponent counts only when at least one digit follows it ("1e" reads as 1).
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // The exponent may carry its own sign, but "1.5e+" still stops after "1.5" because no
        // digit follows.
        size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        size_t expEnd = digits(j);
        if (expEnd > j) {
            end = expEnd;
        }
    }
    // strtod sees only the decimal prefix found above, so it cannot take "0x.." or "inf";
    // it runs in the "C" locale because Qt installs the user's, whose decimal point may be
    // a comma.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    // Only the sign, digits, point and exponent found above; trailing text such as "2.5in" is
    // dropped.
    const std::string number = text.substr(start, end - start);
    // When newlocale failed the parse runs in the thread's current locale; otherwise the thread's
    // previous locale is kept and put back after strtod.
    locale_t previous = cLocale ? uselocale(cLocale) : locale_t(0);
    double value = std::strtod(number.c_str(), nullptr);
    if (cLocale) {
        // Restores the thread's locale so the rest of the program keeps the user's number format.
        uselocale(previous);
    }
    return value;
}

}  // namespace vintrel
