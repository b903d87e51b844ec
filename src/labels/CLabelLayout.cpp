#include "labels/CLabelLayout.h"

#include "platform/SettingsStore.h"

#include <cmath>
#include <limits>

namespace vintrel {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Truncation toward zero that stays defined for any double: out-of-range values saturate
// and NaN (an infinite Test-type value times a zero resolution) gives 0.
int TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return kMaxInt;
    }
    if (value <= -2147483648.0) {
        return kMinInt;
    }
    return int(value);
}

// Inches times units per inch, formed in double from the float fields, rounded the way
// the Windows program rounded: ((p * 10) + 5) * 0.1, truncated. This is half-up for the
// non-negative distances of a label, and it decides cases such as 0.65f * 90 =
// 58.49999785..., which gives 58 where rounding the decimal 0.65 * 90 would give 59.
int RoundToUnits(double product) {
    return TruncateToInt((product * 10.0 + 5.0) * 0.1);
}

// float(value) for any double: beyond float's range the conversion itself is undefined.
float ToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return float(value);
}

constexpr const char* kDataHeight = "DataHeight";
constexpr const char* kDataFont = "DataFont";
constexpr const char* kProjectHeight = "ProjectHeight";
constexpr const char* kProjectFont = "ProjectFont";
constexpr const char* kBarHeight = "BarHeight";
constexpr const char* kNumHeight = "NumHeight";
constexpr const char* kNumberFace = "Arial";

// The Test type has no project-line limits of its own; it takes type 9's, whose geometry
// its defaults resemble.
constexpr int32_t kTestLine12Chars = 62;
constexpr int32_t kTestLine34Chars = 35;

// Printer control codes. ESC A n: line spacing n/72 inch (n/60 on 24-pin Epsons; the
// Proprinter takes it only with the ESC 2 that follows); ESC 3 n: n/216 (n/180) inch;
// ESC 2: 1/6 inch on Epsons; ESC @: reset; ESC ! 4 and SI: condensed print.
const std::string kEsc = "\x1B";
std::string EscA(int n) {
    return kEsc + "A" + char(n);
}
std::string Esc3(int n) {
    return kEsc + "3" + char(n);
}
const std::string kEsc2 = kEsc + "2";
constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kSi = '\x0F';

struct DriverCodes {
    std::string init;
    std::string pitch;
};

const DriverCodes& DriverCodesOf(int32_t driver) {
    static const DriverCodes codes[] = {
        {kEsc + "@" + kCr, kEsc + "!" + char(4) + kCr},         // Epson 9-pin
        {kEsc2 + kCr, std::string{kSi, kCr}},                   // Epson 24-pin
        {EscA(12) + kCr + kEsc2 + kCr, std::string{kSi, kCr}},  // IBM Proprinter
        {kEsc2 + kCr, std::string{kSi, kCr}},                   // generic 9-pin
    };
    return codes[driver];
}

// Each label moves the paper by exactly its pitch (NextY): the spacing set before the
// project block, the body and the trailer add up to it for every driver.
struct TypeCodes {
    std::string header;
    std::string body;
    std::string trailer;
};

// Index: 0 for drivers 0 and 3 (same command set), 1 for driver 1, 2 for driver 2.
const TypeCodes& TypeCodesOf(int32_t type, int driverGroup) {
    static const TypeCodes type1[3] = {
        {"", EscA(12) + kLf, "\n\n"},
        {"", EscA(10) + kLf, "\n\n"},
        {"", EscA(12) + kCr + kEsc2 + kLf, "\n\n"},
    };
    static const TypeCodes type2[3] = {
        {"", EscA(16) + kLf, Esc3(78) + "\n\n\n\n"},
        {"", EscA(14) + kLf, Esc3(63) + "\n\n\n\n"},
        {"", EscA(16) + kCr + kEsc2 + kLf, Esc3(78) + "\n\n\n\n"},
    };
    static const TypeCodes type3[3] = {
        {"", EscA(14) + kLf, EscA(20) + "\n\n"},
        {"", EscA(12) + kLf, Esc3(48) + "\n\n"},
        // The first LF still runs at the body's 14/72 inch: 14 + 26 = 40/72.
        {"", EscA(14) + kCr + kEsc2 + kLf, EscA(26) + kLf + kEsc2 + kLf},
    };
    static const TypeCodes type46[3] = {
        {EscA(10) + kCr, EscA(14) + kLf, EscA(11) + "\n\n"},
        {EscA(8) + kCr, EscA(12) + kLf, EscA(9) + "\n\n"},
        {EscA(10) + kCr + kEsc2 + kCr, EscA(14) + kCr + kEsc2 + kLf,
         EscA(11) + kCr + kEsc2 + "\n\n"},
    };
    static const TypeCodes type57[3] = {
        {"", EscA(14) + kLf, EscA(20) + "\n\n"},
        {"", EscA(12) + kLf, EscA(16) + "\n\n"},
        {"", EscA(14) + kCr + kEsc2 + kLf, EscA(20) + kCr + kEsc2 + "\n\n"},
    };
    switch (type) {
        case 1:
            return type1[driverGroup];
        case 2:
            return type2[driverGroup];
        case 3:
            return type3[driverGroup];
        case 4:
        case 6:
            return type46[driverGroup];
        default:
            return type57[driverGroup];
    }
}

}  // namespace

CLabelLayout::CLabelLayout(int32_t type) : type_(type), driver_(kDriverWindows) {
    SettingsStore::DeferWrites defer(AppSettingsStore());
    SetResolution(254, 254);  // a unit of a tenth of a millimetre
    LoadGeometry();
    BuildFonts();
    BuildCodes();
}

void CLabelLayout::SetType(int32_t type) {
    SettingsStore::DeferWrites defer(AppSettingsStore());
    type_ = type;
    LoadGeometry();
    BuildFonts();
    BuildCodes();
}

void CLabelLayout::SetResolution(int32_t xUnitsPerInch, int32_t yUnitsPerInch) {
    // A zero vertical resolution makes every distance 0 units rather than dividing by 0.
    aspectXY_ = yUnitsPerInch != 0 ? float(double(xUnitsPerInch) / double(yUnitsPerInch)) : 1.0f;
    resY_ = float(yUnitsPerInch);
    fontScale_ = float(double(yUnitsPerInch) * 0.1);
    BuildFonts();
}

void CLabelLayout::SetDriver(int32_t driver) {
    driver_ = driver;
    BuildCodes();
}

int CLabelLayout::dX(float inches) const {
    return RoundToUnits(double(inches) * double(resY_) * double(aspectXY_));
}

int CLabelLayout::dY(float inches) const {
    return RoundToUnits(double(inches) * double(resY_));
}

int CLabelLayout::ResYWhole() const {
    return TruncateToInt(resY_);
}

int CLabelLayout::CharHeight(int32_t nominalHeight) const {
    // Tenths of a point, floor(FontScale * N); then 96 dots per inch: 96 * P / 720.
    const int64_t points = TruncateToInt(std::floor(double(fontScale_) * nominalHeight));
    return int(96 * points / 720);
}

void CLabelLayout::LoadGeometry() {
    if (const LabelTypeSpec* spec = BuiltInLabelType(type_)) {
        shortCaptions_ = spec->shortCaptions;
        projectLines_ = spec->projectLines;
        lines34WithBarCode_ = spec->lines34WithBarCode;
        barCodeFits_ = spec->barCodeFits;
        seqNumFits_ = spec->seqNumFits;
        across_ = spec->across;
        down_ = spec->down;
        line12Chars_ = spec->line12Chars;
        line34Chars_ = spec->line34Chars;
        geometry_ = spec->geometry;
        return;
    }
    shortCaptions_ = 0;
    projectLines_ = 1;
    lines34WithBarCode_ = 1;
    barCodeFits_ = 0;
    seqNumFits_ = 1;
    across_ = 1;
    down_ = 0;
    // Fixed limits rather than those of the type shown before, so that a preview switched
    // to the Test type cuts project lines as the print job's fresh layout does.
    line12Chars_ = kTestLine12Chars;
    line34Chars_ = kTestLine34Chars;
    SettingsStore& store = AppSettingsStore();
    SettingsStore::DeferWrites defer(store);
    for (const auto& setting : TestGeometrySettings()) {
        const char* name = GeoName(setting.value);
        std::string text = store.GetString(kTestTypeSection, name, setting.defaultText);
        store.WriteString(kTestTypeSection, name, text);
        geometry_[size_t(setting.value)] = ToFloat(DecimalNumber(text));
    }
}

void CLabelLayout::BuildFonts() {
    numberFont_ = barCodeFont_ = valueFont_ = captionFont_ = projectFont_ = CanvasFont{};
    SettingsStore& store = AppSettingsStore();
    SettingsStore::DeferWrites defer(store);

    // Read and stored for every type, so the setting is there to edit.
    std::string barCodeFace =
        store.GetString(kBarCodeFontSection, kBarCodeFaceName, kDefaultBarCodeFace);
    store.WriteString(kBarCodeFontSection, kBarCodeFaceName, barCodeFace);

    const FontSectionDefaults& defaults = FontSectionDefaultsOf(type_);
    const char* section = defaults.section;
    auto readInt = [&](const char* name, int32_t fallback) {
        int32_t value = store.GetInt(section, name, fallback);
        store.WriteInt(section, name, value);
        return value;
    };
    auto readString = [&](const char* name, const char* fallback) {
        std::string value = store.GetString(section, name, fallback);
        store.WriteString(section, name, value);
        return value;
    };
    if (defaults.dataFace) {
        int32_t height = readInt(kDataHeight, defaults.dataHeight);
        std::string face = readString(kDataFont, defaults.dataFace);
        captionFont_ = CanvasFont{face, CharHeight(height)};
        valueFont_ = captionFont_;
    }
    if (defaults.projectFace) {
        int32_t height = readInt(kProjectHeight, defaults.projectHeight);
        std::string face = readString(kProjectFont, defaults.projectFace);
        projectFont_ = CanvasFont{face, CharHeight(height)};
    }
    if (defaults.barHeight) {
        barCodeFont_ = CanvasFont{barCodeFace, CharHeight(readInt(kBarHeight, defaults.barHeight))};
    }
    if (defaults.numHeight) {
        numberFont_ = CanvasFont{kNumberFace, CharHeight(readInt(kNumHeight, defaults.numHeight))};
    }
}

void CLabelLayout::BuildCodes() {
    // Start from nothing, so the codes always belong to the present type and driver: a
    // layout switched from a dot-matrix type to a laser type or the Test type keeps no
    // stale codes.
    initCode_.clear();
    pitchCode_.clear();
    headerCode_.clear();
    projectEnd_.clear();
    bodyCode_.clear();
    trailerCode_.clear();
    if (type_ > kLastDotMatrixType || driver_ == kDriverWindows) {
        return;
    }
    projectEnd_ = std::string{kLf, kCr};
    if (driver_ >= 0 && driver_ <= kDriverGeneric9Pin) {
        initCode_ = DriverCodesOf(driver_).init;
        pitchCode_ = DriverCodesOf(driver_).pitch;
    }
    if (type_ < kFirstBuiltInType) {
        return;  // the Test type: driver codes only
    }
    if (type_ == 4 || type_ == 6) {
        projectEnd_ = std::string{kCr};
    }
    int group = -1;
    if (driver_ == kDriverEpson9Pin || driver_ == kDriverGeneric9Pin) {
        group = 0;
    } else if (driver_ == kDriverEpson24Pin) {
        group = 1;
    } else if (driver_ == kDriverIbmProprinter) {
        group = 2;
    }
    if (group < 0) {
        return;  // a driver without a command set of its own
    }
    const TypeCodes& codes = TypeCodesOf(type_, group);
    headerCode_ = codes.header;
    bodyCode_ = codes.body;
    trailerCode_ = codes.trailer;
}

}  // namespace vintrel
