// Whether a label's texts fit their places: the three answers and where each place ends.

#include "labels/LabelTextFit.h"

#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <map>

using namespace vintrel;

namespace {

// Every character as wide as half the font's height (or em of it): widths a test can work
// out by hand.
class HalfEmMeasure : public TextMeasure {
public:
    explicit HalfEmMeasure(double em = 0.5) : em_(em) {}
    double TextWidthUnits(const CanvasFont& font, const std::string& text) const override {
        return em_ * font.heightUnits * double(text.size());
    }

private:
    double em_;
};

std::map<LabelField, FieldFit> Measured(const CLabel& label, double em = 0.5) {
    std::map<LabelField, FieldFit> out;
    for (const FieldFit& f : MeasureLabelTexts(label, HalfEmMeasure(em))) {
        out[f.field] = f;
    }
    return out;
}

CLabel Type9(bool barCodeOn) {
    CLabel label(9, "Harbor Fuels", "Site", "Project", "Lab", "JRK");
    label.SetResolution(600, 600);
    label.SetNumbering(true, barCodeOn, 1001);
    label.SetSample("MW-1", "Water");
    label.SetAnalysis("Metals", "HNO3", 1);
    label.SetDateText("12/15/26");
    label.SetTimeText("09:30");
    return label;
}

}  // namespace

TEST(LabelTextFit, ThreeAnswers) {
    struct Case {
        double width, room;
        TextFit fit;
    } cases[] = {
        {100, 100, TextFit::Fits},         {0, 0, TextFit::Fits},
        {101, 100, TextFit::FitsNarrowed}, {142.8, 100, TextFit::FitsNarrowed},
        {143, 100, TextFit::DoesNotFit},   {1, 0, TextFit::DoesNotFit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOf(c.width, c.room), c.fit) << c.width << " in " << c.room;
    }
    // The drawing narrows: only a text too wide even then is cut.
    EXPECT_TRUE(PrintsWhole(TextFit::Fits));
    EXPECT_TRUE(PrintsWhole(TextFit::FitsNarrowed));
    EXPECT_FALSE(PrintsWhole(TextFit::DoesNotFit));
}

TEST(LabelTextFit, GlyphsAreNarrowedJustEnoughAndNoFurther) {
    struct Case {
        double width;
        int room;
        double scale;
    } cases[] = {
        {100, 100, 1.0},
        {101, 100, 0.990},  // 0.99009... rounded down
        {125, 100, 0.8},
        {142.8, 100, 0.700},
        {143, 100, kNarrowestGlyphs},
        {1000, 0, kNarrowestGlyphs},
    };
    for (const Case& c : cases) {
        FieldFit f;
        f.widthUnits = c.width;
        f.roomUnits = c.room;
        f.fit = FitOf(c.width, c.room);
        EXPECT_DOUBLE_EQ(GlyphScale(f), c.scale) << c.width << " in " << c.room;
        if (f.fit != TextFit::DoesNotFit) {
            EXPECT_LE(c.width * GlyphScale(f), c.room);
        }
    }
}

// The drawing takes its decision from the same measurement: on a canvas that measures, a
// text too wide is drawn narrowed to its place (or to 70 %), and everything that fits is drawn
// with exactly the calls of a canvas that does not measure.
TEST(LabelTextFit, DrawingNarrowsWhatTheMeasureSaysIsTooWide) {
    CLabel label = Type9(false);
    // 38 characters: beside the matrix the drawn label keeps them all.
    const std::string name = "SED-1 Outfall 003 downstream composite";
    ASSERT_EQ(name.size(), 38u);
    label.SetSample(name, "Soil");
    label.SetAnalysis("Metals", std::string(60, 'P'), 1);
    EXPECT_EQ(label.DrawnSampleValue(), name + " Soil");
    EXPECT_EQ(label.SampleValue(), name.substr(0, 32) + " Soil");

    // Characters wide enough that the sample's 43 need a fifth more than their place.
    const double em = 1.2 * (2292 + 90 - 480) / (43.0 * label.GetLayout().ValueFont().heightUnits);
    RecordingCanvas plain, measuring;
    measuring.charWidthEm = em;
    label.Draw(plain);
    label.Draw(measuring);
    ASSERT_EQ(plain.calls.size(), measuring.calls.size());

    auto fits = Measured(label, em);
    ASSERT_EQ(fits[LabelField::Sample].fit, TextFit::FitsNarrowed);
    ASSERT_EQ(fits[LabelField::Preservative].fit, TextFit::DoesNotFit);
    for (size_t i = 0; i < plain.calls.size(); ++i) {
        const CanvasCall& p = plain.calls[i];
        const CanvasCall& m = measuring.calls[i];
        EXPECT_EQ(p.text, m.text);
        EXPECT_EQ(p.x, m.x);
        EXPECT_EQ(p.widthScale, 1.0);
        if (p.kind != CanvasCall::Kind::Text || p.text == name + " Soil" ||
            p.text == std::string(60, 'P')) {
            continue;
        }
        EXPECT_EQ(m.widthScale, 1.0) << m.text;
    }
    const FieldFit& sample = fits[LabelField::Sample];
    EXPECT_EQ(measuring.FindText(name + " Soil")->widthScale, GlyphScale(sample));
    EXPECT_LE(sample.widthUnits * GlyphScale(sample), sample.roomUnits);
    EXPECT_GT(sample.widthUnits * (GlyphScale(sample) + 0.002), sample.roomUnits);
    EXPECT_EQ(measuring.FindText(std::string(60, 'P'))->widthScale, kNarrowestGlyphs);
}

TEST(LabelTextFit, EachTextIsMeasuredAgainstItsOwnPlace) {
    // Type 9 at 600 units per inch: RightX 2292, SampleX 480, AnalyteX 570, PreserveX 762,
    // DateX 390, TimeLabelX 1110, TimeX 1398, ByLabelX 1872, ByX 2052, LeftX 90. The label's
    // edge mirrors LeftX: 2292 + 90 (its 4 inches are 2400).
    const int edge = 2292 + 90;
    auto fits = Measured(Type9(false));
    EXPECT_EQ(fits[LabelField::Sample].roomUnits, edge - 480);
    EXPECT_EQ(fits[LabelField::Analysis].roomUnits, edge - 570);
    EXPECT_EQ(fits[LabelField::Preservative].roomUnits, edge - 762);
    EXPECT_EQ(fits[LabelField::Date].roomUnits, 1110 - 390);   // up to the Time caption
    EXPECT_EQ(fits[LabelField::Time].roomUnits, 1872 - 1398);  // up to the By caption
    EXPECT_EQ(fits[LabelField::SampledBy].roomUnits, edge - 2052);
    EXPECT_EQ(fits[LabelField::ProjectLine3].roomUnits, edge - 90);
    // The sample's text is the value drawn: the name padded to 32, a blank and the matrix.
    EXPECT_EQ(fits[LabelField::Sample].text.size(), 38u);

    // Lines 3 and 4 stand beside the bar code: their place ends before its quiet zone. Line 1
    // is above it and keeps the whole width.
    auto withCode = Measured(Type9(true));
    EXPECT_LT(withCode[LabelField::ProjectLine3].roomUnits, edge - 90 - 600);
    EXPECT_EQ(withCode[LabelField::ProjectLine3].roomUnits,
              withCode[LabelField::ProjectLine4].roomUnits);
    EXPECT_EQ(withCode[LabelField::ProjectLine1].roomUnits, edge - 90);

    // Type 10 drops lines 3 and 4 for the bar code; empty texts are not measured.
    CLabel label(10, "Harbor Fuels", "Site", "Project", "Lab", "");
    label.SetResolution(600, 600);
    label.SetNumbering(true, true, 1001);
    auto type10 = Measured(label);
    EXPECT_EQ(type10.count(LabelField::ProjectLine3), 0u);
    EXPECT_EQ(type10.count(LabelField::SampledBy), 0u);
    EXPECT_EQ(type10.count(LabelField::Date), 0u);
    EXPECT_EQ(type10.count(LabelField::ProjectLine2), 1u);

    // The answer follows the measurement: a date of 40 half-em characters overprints.
    CLabel wide = Type9(false);
    wide.SetDateText(std::string(40, '8'));
    auto date = Measured(wide)[LabelField::Date];
    EXPECT_EQ(date.widthUnits, 0.5 * wide.GetLayout().ValueFont().heightUnits * 40);
    EXPECT_EQ(date.fit, FitOf(date.widthUnits, date.roomUnits));
    EXPECT_NE(date.fit, TextFit::Fits);
}
