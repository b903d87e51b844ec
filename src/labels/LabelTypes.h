#pragma once
// The catalogue of label types. A label type is a signed integer: 1 to 7 are continuous
// dot-matrix stock, 8 to 16 laser sheets, and every other number is the Test type, whose
// geometry comes from the settings section "LabelType\Test" (CLabelLayout reads it).
//
// Geometry is in inches, held as float because the layouts were designed with those exact
// single-precision values: converting 0.65f rather than 0.65 decides whether a line lands
// on unit 58 or 59.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vintrel {

// The 24 geometry values of a label type, in the catalogue's order. Names ending in X are
// horizontal distances from the label's top-left corner; names ending in Y vertical
// distances down to a text baseline.
enum class Geo {
    LeftX,
    RightX,
    SampleX,
    AnalyteX,
    PreserveX,
    DateX,
    TimeLabelX,
    TimeX,
    ByLabelX,
    ByX,
    Line1Y,
    Line2Y,
    Line3Y,
    Line4Y,
    SeqNumY,
    BarCodeY,
    SampleY,
    AnalyteY,
    PreserveY,
    DateY,
    PageX,
    PageY,
    NextX,
    NextY,
};
inline constexpr int kGeoCount = 24;
using GeometryInches = std::array<float, kGeoCount>;

// The value's name, as the Test type's setting is named ("LeftX", ...).
const char* GeoName(Geo g);
// True for the values whose names end in X (converted with the horizontal resolution).
bool IsHorizontal(Geo g);
// Every value, in the catalogue's order.
const std::array<Geo, kGeoCount>& AllGeo();

enum class LabelStock { DotMatrix, Laser, Continuous };
// "dot matrix", "laser" or "continuous" (the Test type).
const char* StockName(LabelStock stock);

// The Test type's type number when one is needed for it (any other non-built-in number
// means the same).
inline constexpr int32_t kTestLabelType = 0;
inline constexpr int kFirstBuiltInType = 1;
inline constexpr int kLastBuiltInType = 16;
inline constexpr int kLastDotMatrixType = 7;

bool IsBuiltInLabelType(int32_t type);
bool IsDotMatrixLabelType(int32_t type);
bool IsLaserLabelType(int32_t type);

// One built-in type as the catalogue gives it; flags are 0 or 1.
struct LabelTypeSpec {
    int32_t type;
    int listRow;           // row in the label-size list, counted from 0
    int stringId;          // string-table id of the list text
    const char* listText;  // Windows-1252, before filling in %s
    const char* fontSection;
    int32_t shortCaptions;
    int32_t projectLines;
    int32_t lines34WithBarCode;
    int32_t barCodeFits;
    int32_t seqNumFits;
    int32_t across;
    int32_t down;  // 0: continuous stock
    int32_t line12Chars;
    int32_t line34Chars;
    GeometryInches geometry;
};

// The built-in type, or nullptr for the Test type.
const LabelTypeSpec* BuiltInLabelType(int32_t type);

LabelStock StockOf(int32_t type);

// The number of rows of the label-size list (one per built-in type; the Test type has none).
inline constexpr int kLabelListRows = 16;
// The text of the type's row in the label-size list, in Windows-1252 with 650's two %s
// filled with the three-quarter sign (0xBE); empty for the Test type.
std::string LabelListText(int32_t type);
// The type's row in the label-size list, or -1 for the Test type.
int LabelListRow(int32_t type);
// The type shown in a row of the label-size list, or kTestLabelType for a row out of range.
int32_t LabelTypeAtListRow(int row);

// Settings names: the Test type's geometry and the fonts of every type.
inline constexpr const char* kTestTypeSection = "LabelType\\Test";
inline constexpr const char* kBarCodeFontSection = "LabelType\\BarCodeFont";
inline constexpr const char* kBarCodeFaceName = "Facename";
inline constexpr const char* kDefaultBarCodeFace = "39251";

struct TestGeometrySetting {
    Geo value;
    const char* defaultText;
};
// The Test type's 24 settings, in the order they are read and written back.
const std::array<TestGeometrySetting, kGeoCount>& TestGeometrySettings();

// The font settings of one font section. An absent font has an empty face and height 0.
struct FontSectionDefaults {
    const char* section;
    const char* dataFace;  // DataFont; nullptr when the section has no caption/value font
    int32_t dataHeight;
    const char* projectFace;  // ProjectFont; nullptr when the section has no project font
    int32_t projectHeight;
    int32_t barHeight;  // 0: no bar-code font
    int32_t numHeight;  // 0: no number font
};
const FontSectionDefaults& FontSectionDefaultsOf(int32_t type);

// The decimal value of a text the way the C library's atof reads it: leading white space
// skipped, then the longest decimal number (sign, digits, point, exponent) at the start;
// 0 when there is none. Hexadecimal, "inf" and "nan" are not decimal numbers and give 0.
double DecimalNumber(const std::string& text);

}  // namespace vintrel
