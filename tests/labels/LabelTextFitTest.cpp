// Whether a label's texts fit their places: the three answers and where each place ends.

#include "labels/LabelTextFit.h"

#include <gtest/gtest.h>

#include <map>

using namespace vintrel;

namespace {

// Every character as wide as half the font's height: widths a test can work out by hand.
class HalfEmMeasure : public TextMeasure {
public:
    double TextWidthUnits(const CanvasFont& font, const std::string& text) const override {
        return 0.5 * font.heightUnits * double(text.size());
    }
};

std::map<LabelField, FieldFit> Measured(const CLabel& label) {
    std::map<LabelField, FieldFit> out;
    for (const FieldFit& f : MeasureLabelTexts(label, HalfEmMeasure())) {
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
    // Nothing is drawn narrowed yet: only a text that fits as it is prints whole.
    EXPECT_TRUE(PrintsWhole(TextFit::Fits));
    EXPECT_FALSE(PrintsWhole(TextFit::FitsNarrowed));
    EXPECT_FALSE(PrintsWhole(TextFit::DoesNotFit));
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
