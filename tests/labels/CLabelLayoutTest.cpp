/*
 * Tests how CLabelLayout turns a label type's inch geometry and point-sized fonts into drawing
 * units at a given resolution. It covers the rounding, saturation on absurd resolutions, the flags
 * and counts of each type, and how the Test type parses its geometry like atof. Every test holds a
 * ScopedSettings, so layouts read defaults from and write them to a settings file private to that
 * test. Several tests reread that file through a second SettingsStore, or as raw text, to check
 * what a layout wrote back and in what order. The last test compares the file's inode to show that
 * building a layout again writes nothing.
 */
#include "labels/CLabelLayout.h"

#include "platform/SettingsStore.h"

#include "LabelTestSupport.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sys/stat.h>

using namespace vintrel;
using vintrel::test::ScopedSettings;

namespace {

// Returns the inode of the file at path, or 0 when stat fails, so a caller can tell whether the
// file was replaced between two looks.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// Type 9 starts at 254 units per inch (tenths of a millimetre), so 1.33 inch gives 337.82, which
// rounds to 338; type 1's NextY of 254 is exactly one inch.
TEST(CLabelLayout, ConvertsInchesWithTheProgramsRounding) {
    ScopedSettings settings;
    CLabelLayout tenths(9);
    EXPECT_EQ(tenths.Units(Geo::NextY), 338);  // 1.33 inch in tenths of a millimetre
    EXPECT_EQ(CLabelLayout(1).Units(Geo::NextY), 254);
    EXPECT_EQ(tenths.PixelsPerInchX(), 254);

    CLabelLayout at90(1);
    at90.SetResolution(90, 90);
    // 0.775 * 90 = 69.75, which rounds to 70; 1.063 * 90 = 95.67, which gives 96 below.
    EXPECT_EQ(at90.dY(0.775f), 70);
    EXPECT_EQ(at90.dY(0.25f), 23);  // a half rounds up
    EXPECT_EQ(at90.dX(1.063f), 96);
    // 0.65f is 0.64999997..., so 58.4999... stays below the half.
    EXPECT_EQ(at90.dX(0.65f), 58);
    // Looked up by name, these geometry values agree with the dY and dX results above at the same
    // 90 units per inch.
    EXPECT_EQ(at90.Units(Geo::DateY), 70);
    EXPECT_EQ(at90.Units(Geo::TimeLabelX), 96);

    CLabelLayout wide(9);
    wide.SetResolution(360, 180);
    EXPECT_EQ(wide.PixelsPerInchX(), 360);
    EXPECT_EQ(wide.ResYWhole(), 180);
    EXPECT_EQ(wide.dY(1.0f), 180);
    EXPECT_EQ(wide.dX(1.0f), 360);
    EXPECT_FLOAT_EQ(wide.AspectXY(), 2.0f);
    // X values use the horizontal resolution, Y values the vertical one.
    EXPECT_EQ(wide.Units(Geo::NextX), 1508);  // 4.19 * 360
    EXPECT_EQ(wide.Units(Geo::NextY), 239);   // 1.33 * 180 = 239.4
}

// Products past the int range clamp to INT_MAX, or to INT_MIN when negative: 4.19 * INT_MAX cannot
// be held, while a vertical resolution of 1 still gives exact small values.
TEST(CLabelLayout, AbsurdResolutionsSaturateInsteadOfOverflowing) {
    ScopedSettings settings;
    CLabelLayout layout(15);
    layout.SetResolution(INT_MAX, 1);
    EXPECT_EQ(layout.dX(4.19f), INT_MAX);
    EXPECT_EQ(layout.dY(1.0f), 1);
    layout.SetResolution(INT_MAX, INT_MAX);
    EXPECT_EQ(layout.dY(3.33f), INT_MAX);
    EXPECT_EQ(layout.ResYWhole(), INT_MAX);
    EXPECT_EQ(layout.dY(-3.33f), INT_MIN);
    // With a vertical resolution of 0 the expected results are 0 for dX and a font height of 0.
    layout.SetResolution(600, 0);
    EXPECT_EQ(layout.dX(1.0f), 0);
    EXPECT_EQ(layout.CaptionFont().heightUnits, 0);
}

// One expected row per type; the int flags are compared as booleans (non-zero is true), across and
// down are labels per sheet row and column, and line12 and line34 are character limits for project
// lines.
struct TypeRow {
    int type;
    int shortCaptions, projectLines, lines34WithBarCode, barCodeFits, seqNumFits;
    int across, down, line12, line34;
};

// Types 1 to 7 are one across and zero down, so LabelsPerPage is 0, and type 8 is 3 x 10 = 30.
// Types 0, 17 and -1 all count as the Test type (below 1 or above 16) and share its row.
TEST(CLabelLayout, FlagsAndCountsOfEveryType) {
    ScopedSettings settings;
    const TypeRow rows[] = {
        {1, 1, 0, 0, 0, 0, 1, 0, 0, 0},    {2, 0, 1, 1, 0, 1, 1, 0, 44, 44},
        {3, 0, 1, 1, 0, 1, 1, 0, 46, 46},  {4, 0, 1, 1, 0, 0, 1, 0, 46, 46},
        {5, 0, 1, 1, 0, 1, 1, 0, 46, 46},  {6, 0, 1, 1, 0, 0, 1, 0, 46, 46},
        {7, 0, 1, 1, 0, 1, 1, 0, 46, 46},  {8, 1, 0, 0, 0, 0, 3, 10, 0, 0},
        {9, 0, 1, 1, 1, 1, 2, 7, 62, 35},  {10, 0, 1, 0, 1, 1, 2, 7, 48, 35},
        {11, 0, 1, 1, 1, 1, 2, 6, 62, 35}, {12, 0, 1, 0, 1, 1, 2, 7, 48, 35},
        {13, 0, 1, 1, 1, 1, 2, 5, 46, 46}, {14, 0, 1, 1, 1, 1, 2, 5, 50, 50},
        {15, 0, 1, 1, 1, 1, 2, 3, 46, 46}, {16, 0, 1, 0, 1, 1, 2, 6, 48, 35},
        {0, 0, 1, 1, 0, 1, 1, 0, 62, 35},  {17, 0, 1, 1, 0, 1, 1, 0, 62, 35},
        {-1, 0, 1, 1, 0, 1, 1, 0, 62, 35},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        CLabelLayout l(r.type);
        EXPECT_EQ(l.ShortCaptions(), r.shortCaptions != 0);
        EXPECT_EQ(l.ProjectLines(), r.projectLines != 0);
        EXPECT_EQ(l.Lines34WithBarCode(), r.lines34WithBarCode != 0);
        EXPECT_EQ(l.BarCodeFits(), r.barCodeFits != 0);
        EXPECT_EQ(l.SeqNumFits(), r.seqNumFits != 0);
        EXPECT_EQ(l.Across(), r.across);
        EXPECT_EQ(l.Down(), r.down);
        EXPECT_EQ(l.LabelsPerPage(), r.across * r.down);
        EXPECT_EQ(l.Line12Chars(), r.line12);
        EXPECT_EQ(l.Line34Chars(), r.line34);
        EXPECT_EQ(l.IsTestType(), r.type < 1 || r.type > 16);
    }
}

// Types 4 and 6, and 5 and 7, must match in geometry, fonts and limits; the last check makes sure
// Geometry() comparisons can fail at all.
TEST(CLabelLayout, TwinTypesHaveIdenticalLayouts) {
    ScopedSettings settings;
    for (auto [a, b] : {std::pair{4, 6}, std::pair{5, 7}}) {
        CLabelLayout x(a), y(b);
        EXPECT_EQ(x.Geometry(), y.Geometry());
        EXPECT_EQ(x.CaptionFont(), y.CaptionFont());
        EXPECT_EQ(x.ProjectFont(), y.ProjectFont());
        EXPECT_EQ(x.NumberFont(), y.NumberFont());
        EXPECT_EQ(x.SeqNumFits(), y.SeqNumFits());
        EXPECT_EQ(x.Line12Chars(), y.Line12Chars());
    }
    EXPECT_NE(CLabelLayout(4).Geometry(), CLabelLayout(5).Geometry());
}

// SetType reloads geometry, fonts, flags and the printer init code, but keeps the resolution and
// the driver: type 9's NextX of 2514 at 600 units per inch is 4.19 inch, and its caption font is
// 10 points at 8 units a point.
TEST(CLabelLayout, SetTypeReloadsEverythingButTheResolution) {
    ScopedSettings settings;
    CLabelLayout layout(1);
    layout.SetResolution(600, 600);
    layout.SetDriver(0);
    layout.SetType(9);
    EXPECT_EQ(layout.Units(Geo::NextX), 2514);
    EXPECT_EQ(layout.CaptionFont(), (CanvasFont{"Courier New", 80}));
    EXPECT_TRUE(layout.BarCodeFits());
    EXPECT_EQ(layout.InitCode(), "");  // laser types carry no printer codes
    layout.SetType(2);
    EXPECT_EQ(layout.InitCode(), test::Hex("1B 40 0D"));
    EXPECT_EQ(layout.GetDriver(), 0);
}

TEST(CLabelLayout, TestTypeKeepsItsOwnLineLimits) {
    // A layout switched to the Test type cuts project lines as a fresh Test layout does,
    // whatever type it showed before.
    ScopedSettings settings;
    // Type 8 has no project lines, so its limit is 0 until the switch to type 0 loads the Test
    // limits of 62 and 35.
    CLabelLayout layout(8);
    EXPECT_EQ(layout.Line12Chars(), 0);
    layout.SetType(0);
    EXPECT_EQ(layout.Line12Chars(), 62);
    EXPECT_EQ(layout.Line34Chars(), 35);
}

// A Test layout built on an empty settings file writes every Test geometry default; the fresh
// SettingsStore shows what reached the file, not what the layout holds in memory.
TEST(CLabelLayout, FirstRunStoresEveryTestDefault) {
    ScopedSettings settings;
    CLabelLayout layout(0);
    SettingsStore reread(settings.Path());
    for (const auto& s : TestGeometrySettings()) {
        EXPECT_EQ(reread.GetString(kTestTypeSection, GeoName(s.value), "absent"), s.defaultText)
            << GeoName(s.value);
    }
    EXPECT_EQ(reread.GetString(kTestTypeSection, "LeftX", ""), ".150");
    EXPECT_EQ(reread.GetString(kTestTypeSection, "NextY", ""), "1.333");
    EXPECT_EQ(layout.Inches(Geo::LeftX), 0.15f);
    EXPECT_EQ(layout.Inches(Geo::PageY), 0.817f);
    EXPECT_EQ(layout.Inches(Geo::NextX), 4.175f);
    // 1.333 * 254 = 338.58, which rounds to 339, one unit more than type 9's 1.33 inch.
    EXPECT_EQ(layout.Units(Geo::NextY), 339);  // 1.333 inch in tenths of a millimetre

    // Stored in the order they are read.
    std::string text = test::Slurp(settings.Path());
    // Each key is searched from the position of the previous one, so the loop fails unless the
    // keys appear in the file in TestGeometrySettings order.
    size_t at = text.find("[LabelType\\Test]");
    ASSERT_NE(at, std::string::npos);
    for (const auto& s : TestGeometrySettings()) {
        size_t next = text.find(std::string(GeoName(s.value)) + "=", at);
        ASSERT_NE(next, std::string::npos) << GeoName(s.value);
        at = next;
    }
}

TEST(CLabelLayout, TestTypeReadsItsSettingsLikeAtof) {
    // The values parse as atof does: leading blanks are skipped and trailing text ignored ("1.5in"
    // is 1.5, "1e" is 1), while "abc", "inf" and "0x10" all give 0.
    ScopedSettings settings(
        "[LabelType\\Test]\nNextY=2\nPageX= 1.5in\nPageY=abc\nLeftX=-.25\nRightX=1e1\n"
        "SampleX=inf\nAnalyteX=0x10\nDateX=1e\n");
    // Types 0, 17 and -1 all read the same Test section; NextY=2 is 2 * 254 = 508 units.
    for (int type : {0, 17, -1}) {
        CLabelLayout layout(type);
        EXPECT_EQ(layout.Units(Geo::NextY), 508);
        EXPECT_EQ(layout.Inches(Geo::PageX), 1.5f);
        EXPECT_EQ(layout.Inches(Geo::PageY), 0.0f);
        EXPECT_EQ(layout.Inches(Geo::LeftX), -0.25f);
        EXPECT_EQ(layout.Inches(Geo::RightX), 10.0f);
        EXPECT_EQ(layout.Inches(Geo::SampleX), 0.0f);
        EXPECT_EQ(layout.Inches(Geo::AnalyteX), 0.0f);
        EXPECT_EQ(layout.Inches(Geo::DateX), 1.0f);
        EXPECT_EQ(layout.Inches(Geo::TimeX), 2.33f);  // absent: the default
    }
    // The text read is what is written back, unchanged (blanks around '=' are not part of
    // a value).
    EXPECT_EQ(settings.Store().GetString(kTestTypeSection, "PageX", ""), "1.5in");
    EXPECT_EQ(settings.Store().GetString(kTestTypeSection, "PageY", ""), "abc");
}

// DecimalNumber stops after the longest plain decimal literal: a dangling exponent ("1e+") keeps
// the mantissa, a comma ends the number, nan and hex forms give 0, and an exponent past the double
// range gives HUGE_VAL.
TEST(CLabelLayout, DecimalNumberStopsWhereADecimalNumberEnds) {
    const std::pair<const char*, double> cases[] = {
        {"", 0.0},       {"  .5", 0.5},  {"+2.25x", 2.25}, {"-3", -3.0},        {"1.e2", 100.0},
        {"1e+", 1.0},    {".", 0.0},     {"-", 0.0},       {"nan", 0.0},        {"1,5", 1.0},
        {"\t7E-1", 0.7}, {"0x1p3", 0.0}, {"12abc", 12.0},  {"1e400", HUGE_VAL},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(DecimalNumber(text), value) << '"' << text << '"';
    }
}

// A default-constructed CanvasFont marks an element the type does not draw; the value font is
// always expected to equal the caption font.
TEST(CLabelLayout, FontsFollowTheirSections) {
    ScopedSettings settings;
    struct Row {
        int type;
        CanvasFont caption, project, barCode, number;
    };
    // At 600 units per inch: N points become 8 * N units.
    const Row rows[] = {
        {1, {"Arial", 64}, {}, {}, {}},
        {3, {"Arial", 72}, {"Arial", 72}, {}, {"Arial", 72}},
        {8, {"Arial", 72}, {}, {}, {}},
        {9, {"Courier New", 80}, {"Arial", 72}, {"39251", 112}, {"Arial", 48}},
        {12, {"Arial", 72}, {"Arial", 72}, {"39251", 112}, {"Arial", 48}},
        {13, {"Courier New", 80}, {"Courier New", 80}, {"39251", 112}, {"Arial", 48}},
        {15, {"Courier New", 80}, {"Courier New", 80}, {"39251", 160}, {"Arial", 48}},
        {0, {"Courier New", 80}, {"Courier New", 80}, {"39251", 160}, {"Arial", 48}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        CLabelLayout l(r.type);
        l.SetResolution(600, 600);
        EXPECT_EQ(l.CaptionFont(), r.caption);
        EXPECT_EQ(l.ValueFont(), r.caption);
        EXPECT_EQ(l.ProjectFont(), r.project);
        EXPECT_EQ(l.BarCodeFont(), r.barCode);
        EXPECT_EQ(l.NumberFont(), r.number);
    }
    // At 254 units per inch 10 points are 253 tenths (25.4f * 10 lies just below 254),
    // and 96 * 253 / 720 = 33 units.
    CLabelLayout tenths(9);
    EXPECT_EQ(tenths.CaptionFont().heightUnits, 33);
    // CharHeight must compute in 64 bits: 96 * INT_MAX would overflow int before the division by
    // 720.
    EXPECT_EQ(tenths.CharHeight(INT_MAX), 96 * int64_t(INT_MAX) / 720);
}

// Stored heights replace the defaults: 12 points in Laser1 gives 96 units for type 8, and the
// shared BarCodeFont face applies to type 9.
TEST(CLabelLayout, FontsUseStoredSettings) {
    ScopedSettings settings(
        "[LabelType\\Laser1]\nDataHeight=12\n[LabelType\\BarCodeFont]\nFacename=Free 3 of 9\n"
        "[LabelType\\Laser24]\nNumHeight=x\n");
    CLabelLayout eight(8);
    eight.SetResolution(600, 600);
    EXPECT_EQ(eight.CaptionFont(), (CanvasFont{"Arial", 96}));
    EXPECT_EQ(eight.ValueFont(), (CanvasFont{"Arial", 96}));
    CLabelLayout nine(9);
    nine.SetResolution(600, 600);
    EXPECT_EQ(nine.BarCodeFont(), (CanvasFont{"Free 3 of 9", 112}));
    // A font height that does not parse becomes 0 and is written back as "0", unlike Test geometry
    // text, which is kept as read.
    EXPECT_EQ(nine.NumberFont(), (CanvasFont{"Arial", 0}));  // a height that is no number
    EXPECT_EQ(settings.Store().GetString("LabelType\\Laser24", "NumHeight", ""), "0");
}

// Only the sections of the types built are written. Type 1's Dot1 section gets just its data font
// and height, because it draws no project, bar-code or number text.
TEST(CLabelLayout, FontSettingsAreWrittenBackInOrderAndOnlyForTheirSection) {
    ScopedSettings settings;
    CLabelLayout one(1);
    CLabelLayout nine(9);
    SettingsStore reread(settings.Path());
    EXPECT_EQ(reread.GetString(kBarCodeFontSection, kBarCodeFaceName, ""), "39251");
    EXPECT_EQ(reread.GetString("LabelType\\Dot1", "DataFont", ""), "Arial");
    EXPECT_EQ(reread.GetInt("LabelType\\Dot1", "DataHeight", 0), 8);
    for (const char* absent : {"ProjectHeight", "ProjectFont", "BarHeight", "NumHeight"}) {
        EXPECT_FALSE(reread.Has("LabelType\\Dot1", absent)) << absent;
    }
    EXPECT_FALSE(reread.Has("LabelType\\Test", "LeftX"));  // built-in types read no geometry
    std::string text = test::Slurp(settings.Path());
    // The Laser24 keys must appear in this exact order and block, with heights in points:
    // DataHeight=10 is the 80 units seen at 600 units per inch.
    EXPECT_NE(text.find("[LabelType\\Laser24]\nDataHeight=10\nDataFont=Courier New\n"
                        "ProjectHeight=9\nProjectFont=Arial\nBarHeight=14\nNumHeight=6\n"),
              std::string::npos)
        << text;
}

// The inner block ends first's lifetime before the inode is taken, so everything it wrote is
// already in the file. The later layout then revisits the same types and a new resolution.
TEST(CLabelLayout, BuildingAgainWithNothingChangedWritesNothing) {
    ScopedSettings settings;
    {
        CLabelLayout first(0);
        first.SetType(9);
    }
    const ino_t written = InodeOf(settings.Path());
    ASSERT_NE(written, 0u);
    CLabelLayout again(0);
    again.SetResolution(600, 600);
    again.SetType(9);
    again.SetType(0);
    // The file is replaced by rename on every write, so an unchanged inode means no write.
    EXPECT_EQ(InodeOf(settings.Path()), written);
}
