/*
 * Tests CLabel, a single label that holds project lines, sample, analysis, numbering and a
 * position on its sheet, and draws itself onto a canvas. Drawing goes to a RecordingCanvas, whose
 * calls (texts, lines, fills, font and alignment changes) are filtered by kind. The recorded
 * positions are compared with the label origin plus the layout's inches at the label's resolution.
 * The fixture gives each test its own settings file. Type9At600 supplies a fixed label whose
 * origin (2544, 1218) is reused by the drawing tests.
 */
#include "labels/CLabel.h"

#include "platform/RecordingCanvas.h"

#include "LabelTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vintrel;
using Kind = CanvasCall::Kind;
using vintrel::test::ScopedSettings;

namespace {

// settings_ lives as long as each test, so every CLabel built in it reads and writes a settings
// file private to that test.
class CLabelTest : public ::testing::Test {
protected:
    ScopedSettings settings_;
};

// Type 9 at 600 units per inch, at position 4 (row 1, column 1), with nothing dated.
CLabel Type9At600() {
    CLabel label(9, "Client", "Site", "Line three", "Line four", "");
    label.SetResolution(600, 600);
    // EXPECT rather than ASSERT, since this helper returns a value; a refused position still
    // records a failure.
    EXPECT_TRUE(label.SetPosition(4));
    label.SetSample("MW-1", "Water");
    label.SetAnalysis("VOC 8260", "HCl", 3);
    return label;
}

// True when any SetFont call selected the face. Used to tell whether the bar-code font was chosen
// during Draw.
bool SelectsFace(const RecordingCanvas& canvas, const std::string& face) {
    for (const auto& c : canvas.Of(Kind::SetFont)) {
        if (c.font.face == face) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(CLabelTest, ConstructionDefaults) {
    CLabel preview;
    EXPECT_EQ(preview.GetLayout().GetType(), 1);
    EXPECT_EQ(preview.GetLine1(), "Project Line 1");
    EXPECT_EQ(preview.GetLine4(), "Project Line 4");
    EXPECT_EQ(preview.GetSampledBy(), "");
    EXPECT_EQ(preview.GetSample().GetName(), "Test Sample");
    EXPECT_EQ(preview.GetSample().GetMatrix(), "Water");
    EXPECT_EQ(preview.GetAnalysis().GetName(), "Test Analysis");
    EXPECT_EQ(preview.GetAnalysis().GetPreservative(), "Test Preservative");
    EXPECT_EQ(preview.GetAnalysis().GetContainers(), 1);
    EXPECT_EQ(preview.GetPosition(), 1u);
    EXPECT_EQ(preview.GetNumber(), 0);
    EXPECT_FALSE(preview.GetSeqOn() || preview.GetBarCodeOn());
    EXPECT_EQ(preview.GetSeqText() + preview.GetBarCodeText(), "");
    // Position 1 of type 1 in tenths of a millimetre: PageX 0.4 inch, PageY 0.
    EXPECT_EQ(preview.GetOriginX(), 102);
    EXPECT_EQ(preview.GetOriginY(), 0);

    // Type 9 at 254 units per inch: 30/600 inch gives 12.7, so 13, and 420/600 inch gives 177.8,
    // so 178, matching the origin of 2544 - 2514 and 1218 - 798 at 600.
    CLabel printing(9, "a", "b", "c", "d", "JS");
    EXPECT_EQ(printing.GetLayout().GetType(), 9);
    EXPECT_EQ(printing.GetLine3(), "c");
    EXPECT_EQ(printing.GetSampledBy(), "JS");
    EXPECT_EQ(printing.GetSample().GetName(), "Test Sample");
    EXPECT_EQ(printing.GetOriginX(), 13);
    EXPECT_EQ(printing.GetOriginY(), 178);
}

// The sequence text is the number padded with zeros to eight characters, the sign included
// ("-0000005"); the bar-code text is the same digits between asterisks.
TEST_F(CLabelTest, NumberingTexts) {
    CLabel label(9, "", "", "", "", "");
    label.SetNumbering(true, true, 42);
    EXPECT_EQ(label.GetSeqText(), "00000042");
    EXPECT_EQ(label.GetBarCodeText(), "*00000042*");
    label.SetNumbering(false, false, 42);
    EXPECT_EQ(label.GetSeqText(), "");
    EXPECT_EQ(label.GetBarCodeText(), "");
    // Each text is governed by its own flag: with the sequence number off the bar-code text is
    // still built.
    label.SetNumbering(false, true, 7);
    EXPECT_EQ(label.GetSeqText(), "");
    EXPECT_EQ(label.GetBarCodeText(), "*00000007*");
    label.SetNumbering(true, false, -5);
    EXPECT_EQ(label.GetSeqText(), "-0000005");

    // Past eight digits nothing is cut: 99999999 advances to the nine-digit 100000000.
    label.SetNumbering(true, true, 99999999);
    label.Advance();
    EXPECT_EQ(label.GetNumber(), 100000000);
    EXPECT_EQ(label.GetSeqText(), "100000000");
    EXPECT_EQ(label.GetBarCodeText(), "*100000000*");

    // Without numbering the number and the bar code stay as they are.
    label.SetNumbering(false, true, 7);
    label.Advance();
    label.Advance();
    EXPECT_EQ(label.GetNumber(), 7);
    EXPECT_EQ(label.GetBarCodeText(), "*00000007*");

    // The largest number wraps as 32-bit arithmetic does.
    label.SetNumbering(true, false, INT_MAX);
    label.Advance();
    EXPECT_EQ(label.GetNumber(), INT_MIN);
    EXPECT_EQ(label.GetSeqText(), "-2147483648");
}

// SampleValue pads or cuts the name to a fixed width, then adds a blank and the matrix. The long
// form uses 32 columns: 11 characters plus 21 blanks, then " Water", gives 38.
TEST_F(CLabelTest, CaptionsAndSampleValue) {
    CLabel longForm(9, "", "", "", "", "");
    EXPECT_EQ(longForm.SampleCaption(), "Sample:");
    EXPECT_EQ(longForm.AnalysisCaption(), "Analysis:");
    EXPECT_EQ(longForm.PreservativeCaption(), "Preservative:");
    longForm.SetSample("Test Sample", "Water");
    EXPECT_EQ(longForm.SampleValue(), "Test Sample" + std::string(21, ' ') + " Water");
    EXPECT_EQ(longForm.SampleValue().size(), 38u);
    longForm.SetSample("Test Sample", "");
    EXPECT_EQ(longForm.SampleValue(), "Test Sample");
    // Without a matrix the name is neither padded nor cut; with one, a 38-character name is cut to
    // 32.
    longForm.SetSample(std::string(38, 'n'), "");
    EXPECT_EQ(longForm.SampleValue(), std::string(38, 'n'));  // uncut without a matrix
    longForm.SetSample(std::string(38, 'n'), "Sludg");
    EXPECT_EQ(longForm.SampleValue(), std::string(32, 'n') + " Sludg");
    longForm.SetSample("", "");
    EXPECT_EQ(longForm.SampleValue(), "");

    CLabel shortForm(1, "", "", "", "", "");
    EXPECT_EQ(shortForm.SampleCaption(), "Sa:");
    EXPECT_EQ(shortForm.AnalysisCaption(), "An:");
    EXPECT_EQ(shortForm.PreservativeCaption(), "Pr:");
    // The short form uses 24 columns: the 30-character name is cut to "a" through "x", and "MW-1"
    // gets 20 blanks.
    shortForm.SetSample("abcdefghijklmnopqrstuvwxyz1234", "Soil");
    EXPECT_EQ(shortForm.SampleValue(), "abcdefghijklmnopqrstuvwx Soil");
    shortForm.SetSample("MW-1", "Air");
    EXPECT_EQ(shortForm.SampleValue(), "MW-1" + std::string(20, ' ') + " Air");
}

TEST_F(CLabelTest, ProjectLinesAreCutToTheLayoutsLimits) {
    const std::string seventy(70, 'p');
    CLabel label(9, seventy, seventy, seventy, seventy, "");
    EXPECT_EQ(label.ProjectLine(1), std::string(62, 'p'));
    EXPECT_EQ(label.ProjectLine(2), std::string(62, 'p'));
    EXPECT_EQ(label.ProjectLine(3), std::string(35, 'p'));
    EXPECT_EQ(label.ProjectLine(4), std::string(35, 'p'));
    EXPECT_EQ(label.ProjectLine(5), "");
    label.SetLabelType(14);
    EXPECT_EQ(label.ProjectLine(4), std::string(50, 'p'));
    label.SetLine1("short");
    EXPECT_EQ(label.ProjectLine(1), "short");
}

// Positions count from 1, row by row: position 30 on the 3-across sheet is column (30 - 1) % 3 = 2
// and row (30 - 1) / 3 = 9.
TEST_F(CLabelTest, SheetPositions) {
    CLabel eight(8, "", "", "", "", "");
    // Tenths of a millimetre: pitch 699 x 254, first label at (0, 89).
    EXPECT_TRUE(eight.SetPosition(30));  // third column of the tenth row
    EXPECT_EQ(eight.GetOriginX(), 2 * 699);
    EXPECT_EQ(eight.GetOriginY(), 9 * 254 + 89);
    EXPECT_EQ(eight.GetPosition(), 30u);
    // A position off the sheet is refused, and the label falls back to position 1 with its origin
    // recomputed.
    EXPECT_FALSE(eight.SetPosition(31));
    EXPECT_EQ(eight.GetPosition(), 1u);
    EXPECT_EQ(eight.GetOriginX(), 0);
    EXPECT_EQ(eight.GetOriginY(), 89);
    EXPECT_FALSE(eight.SetPosition(0));  // not on the sheet either
    EXPECT_EQ(eight.GetPosition(), 1u);
    EXPECT_TRUE(eight.SetPosition(2));
    EXPECT_EQ(eight.GetOriginX(), 699);
    EXPECT_EQ(eight.GetOriginY(), 89);

    // Type 9 is two across, so position 4 is column 1, row 1: 2514 + 30 across and 798 + 420 down
    // at 600 units per inch.
    CLabel nine = Type9At600();
    EXPECT_EQ(nine.GetOriginX(), 2544);  // 2514 + 30
    EXPECT_EQ(nine.GetOriginY(), 1218);  // 798 + 420
    EXPECT_EQ(nine.GetLabelSize().widthUnits, 2514);
    EXPECT_EQ(nine.GetLabelSize().heightUnits, 798);

    // Changing type or resolution does not move the label.
    nine.SetResolution(300, 300);
    nine.SetLabelType(15);
    EXPECT_EQ(nine.GetOriginX(), 2544);
    EXPECT_EQ(nine.GetPosition(), 4u);
    nine.SetOrigin(-5, 7);
    EXPECT_EQ(nine.GetOriginX(), -5);
    EXPECT_EQ(nine.GetOriginY(), 7);
}

// Type 9 holds 14 labels (2 x 7). Thirteen advances from position 1 reach 14, the last slot:
// column 1, row 6.
TEST_F(CLabelTest, AdvanceFillsASheetAndStartsOver) {
    CLabel label(9, "", "", "", "", "");
    label.SetResolution(600, 600);
    label.SetNumbering(true, true, 1);
    ASSERT_TRUE(label.SetPosition(1));
    for (int i = 1; i <= 13; ++i) {
        EXPECT_TRUE(label.Advance()) << i;
    }
    EXPECT_EQ(label.GetPosition(), 14u);
    EXPECT_EQ(label.GetOriginX(), 30 + 2514);
    EXPECT_EQ(label.GetOriginY(), 420 + 6 * 798);
    // The fourteenth advance returns false and starts a new sheet at position 1. The number,
    // started at 1, has stepped 14 times.
    EXPECT_FALSE(label.Advance());
    EXPECT_EQ(label.GetPosition(), 1u);
    EXPECT_EQ(label.GetOriginX(), 30);
    EXPECT_EQ(label.GetOriginY(), 420);
    EXPECT_EQ(label.GetSeqText(), "00000015");  // the number steps on every label
}

// Types 3 and 0 have no rows on a sheet, so Advance always succeeds, stays at position 1 and moves
// down by one label height.
TEST_F(CLabelTest, AdvanceOnContinuousStock) {
    for (int type : {3, 0}) {
        CLabel label(type, "", "", "", "", "");
        label.SetResolution(600, 600);
        ASSERT_TRUE(label.SetPosition(1));
        const int x = label.GetOriginX(), y = label.GetOriginY();
        const int pitch = label.GetLabelSize().heightUnits;
        for (int i = 1; i <= 50; ++i) {
            EXPECT_TRUE(label.Advance());
        }
        EXPECT_EQ(label.GetOriginX(), x);
        EXPECT_EQ(label.GetOriginY(), y + 50 * pitch);
        EXPECT_EQ(label.GetPosition(), 1u);
    }
    CLabel three(3, "", "", "", "", "");
    three.SetResolution(600, 600);
    three.SetPosition(1);
    // Type 3 is 1200 units high at 600 units per inch, so 2 inches, and its PageX of 0.38 inch
    // gives 228.
    EXPECT_EQ(three.GetLabelSize().heightUnits, 1200);
    EXPECT_EQ(three.GetOriginX(), 228);  // PageX 0.38 inch

    // Far down a continuous run the origin saturates instead of overflowing.
    three.SetOrigin(0, INT_MAX - 100);
    // INT_MAX - 100 + 1200 would overflow, so the origin clamps at INT_MAX and Advance still
    // reports success.
    EXPECT_TRUE(three.Advance());
    EXPECT_EQ(three.GetOriginY(), INT_MAX);
}

TEST_F(CLabelTest, DrawPlacesTheType9ElementsAt600) {
    CLabel label = Type9At600();
    const int x0 = 2544, y0 = 1218;
    RecordingCanvas canvas;
    label.Draw(canvas);

    // g = 84: slashes at thirds of the date blank, the colon in the middle of the time blank.
    auto texts = canvas.Of(Kind::Text);
    // With no date given, two slash placeholders are drawn in the date blank; both must be found,
    // at the x values derived from g.
    std::vector<const CanvasCall*> slashes;
    for (const auto& t : texts) {
        if (t.text == "/") {
            slashes.push_back(&t);
        }
    }
    ASSERT_EQ(slashes.size(), 2u);
    EXPECT_EQ(slashes[0]->x, x0 + 602);
    EXPECT_EQ(slashes[1]->x, x0 + 814);
    EXPECT_EQ(slashes[0]->y, y0 + 714);
    EXPECT_EQ(slashes[0]->align, TextAlign::LeftBaseline);
    const CanvasCall* colon = canvas.FindText(":");
    ASSERT_NE(colon, nullptr);
    EXPECT_EQ(colon->x, x0 + 1593);
    EXPECT_EQ(colon->y, y0 + 714);

    const CanvasCall* sample = canvas.FindText("Sample:");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->x, x0 + 90);   // LeftX 0.15
    EXPECT_EQ(sample->y, y0 + 414);  // SampleY 0.69
    EXPECT_EQ(sample->font, (CanvasFont{"Courier New", 80}));
    const CanvasCall* value = canvas.FindText("MW-1" + std::string(28, ' ') + " Water");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->x, x0 + 480);  // SampleX 0.8
    EXPECT_EQ(value->y, y0 + 414);
    const CanvasCall* line1 = canvas.FindText("Client");
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(line1->x, x0 + 90);
    EXPECT_EQ(line1->y, y0 + 96);  // Line1Y 0.16
    EXPECT_EQ(line1->font, (CanvasFont{"Arial", 72}));
    ASSERT_NE(canvas.FindText("Time:"), nullptr);
    EXPECT_EQ(canvas.FindText("Time:")->x, x0 + 1110);
    EXPECT_EQ(canvas.FindText("By:")->x, x0 + 1872);
    EXPECT_EQ(canvas.FindText("Preservative:")->y, y0 + 615);  // 1.025 * 600
    EXPECT_EQ(canvas.FindText("HCl")->x, x0 + 762);            // PreserveX 1.27
    EXPECT_EQ(canvas.FindText("VOC 8260")->x, x0 + 570);       // AnalyteX 0.95

    // The sequence number, right-aligned at RightX on SeqNumY, in the number font.
    const CanvasCall* seq = nullptr;
    for (const auto& t : texts) {
        if (t.align == TextAlign::RightBaseline) {
            seq = &t;
        }
    }
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->text, "");  // numbering off
    EXPECT_EQ(seq->x, x0 + 2292);
    EXPECT_EQ(seq->y, y0 + 336);
    EXPECT_EQ(seq->font, (CanvasFont{"Arial", 48}));

    // Underlines: 12 units below the value rows; the date row's 2 units below its baseline.
    auto lines = canvas.Of(Kind::Line);
    // The six underlines come in this order: sample, analysis and preservative values, then date,
    // time and sampler.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].x, x0 + 480);
    EXPECT_EQ(lines[0].y, y0 + 414 + 12);
    EXPECT_EQ(lines[0].x2, x0 + 2292);
    EXPECT_EQ(lines[0].y2, lines[0].y);
    EXPECT_EQ(lines[1].x, x0 + 570);
    EXPECT_EQ(lines[1].y, y0 + 516 + 12);
    EXPECT_EQ(lines[2].x, x0 + 762);
    EXPECT_EQ(lines[2].y, y0 + 615 + 12);
    // 1050 is TimeLabelX (1110) less 60 units, a tenth of an inch at 600. The time line likewise
    // ends at ByLabelX 1872 - 60 = 1812.
    EXPECT_EQ(lines[3].x, x0 + 390);  // date: DateX to TimeLabelX less a tenth of an inch
    EXPECT_EQ(lines[3].x2, x0 + 1050);
    EXPECT_EQ(lines[3].y, y0 + 716);
    EXPECT_EQ(lines[4].x, x0 + 1398);  // time: TimeX to ByLabelX less a tenth
    EXPECT_EQ(lines[4].x2, x0 + 1812);
    EXPECT_EQ(lines[5].x, x0 + 2052);  // sampler: ByX to RightX
    EXPECT_EQ(lines[5].x2, x0 + 2292);
    // The date, time and sampler lines share one row, at 716: two units below their 714 baseline.
    for (const auto& l : std::vector<CanvasCall>(lines.begin() + 3, lines.end())) {
        EXPECT_EQ(l.y, y0 + 716);
        EXPECT_EQ(l.y2, y0 + 716);
    }
}

// Given values replace the slash and colon placeholders; each text starts where its underline
// starts (390, 1398 and 2052 past the origin).
TEST_F(CLabelTest, DrawWritesDateTimeAndSamplerWhenGiven) {
    CLabel label = Type9At600();
    label.SetDateText("05/17/24");
    label.SetTimeText("14:30");
    label.SetSampledBy("JS");
    RecordingCanvas canvas;
    label.Draw(canvas);
    EXPECT_EQ(canvas.FindText("/"), nullptr);
    EXPECT_EQ(canvas.FindText(":"), nullptr);
    const int x0 = 2544, y0 = 1218;
    ASSERT_NE(canvas.FindText("05/17/24"), nullptr);
    EXPECT_EQ(canvas.FindText("05/17/24")->x, x0 + 390);
    EXPECT_EQ(canvas.FindText("05/17/24")->y, y0 + 714);
    EXPECT_EQ(canvas.FindText("14:30")->x, x0 + 1398);
    EXPECT_EQ(canvas.FindText("JS")->x, x0 + 2052);
    EXPECT_EQ(canvas.Of(Kind::Line).size(), 6u);  // blanks or not, the underlines stay
}

// Types 1, 9 and 0 cover short captions, a bar-code type and the Test type. The calls are cleared
// after the caller's setup, so the front call checked is the first one Draw made.
TEST_F(CLabelTest, DrawLeavesFontAndAlignmentAsTheyCame) {
    for (int type : {1, 9, 0}) {
        CLabel label(type, "a", "b", "c", "d", "e");
        label.SetNumbering(true, true, 5);
        RecordingCanvas canvas;
        const CanvasFont outside{"Times", 17};
        canvas.SetFont(outside);
        canvas.SetAlign(TextAlign::RightBaseline);
        canvas.calls.clear();
        label.Draw(canvas);
        // Draw puts back the caller's font and alignment, but no text is drawn in the caller's
        // font.
        EXPECT_EQ(canvas.Font(), outside);
        EXPECT_EQ(canvas.Align(), TextAlign::RightBaseline);
        ASSERT_GE(canvas.calls.size(), 3u);
        EXPECT_EQ(canvas.calls.front().kind, Kind::SetAlign);
        EXPECT_EQ(canvas.calls.front().align, TextAlign::LeftBaseline);
        for (const auto& t : canvas.Of(Kind::Text)) {
            EXPECT_NE(t.font, outside) << t.text;  // every text in a font of the label
        }
    }
}

// Which optional elements each type draws, with the bar code on and off.
TEST_F(CLabelTest, DrawnElementsOfEveryType) {
    struct Row {
        int type;
        bool lines12, lines34WithBarCode, seqNum, barCode;
    };
    const Row rows[] = {
        {1, false, false, false, false}, {2, true, true, true, false},
        {3, true, true, true, false},    {4, true, true, false, false},
        {5, true, true, true, false},    {6, true, true, false, false},
        {7, true, true, true, false},    {8, false, false, false, false},
        {9, true, true, true, true},     {10, true, false, true, true},
        {11, true, true, true, true},    {12, true, false, true, true},
        {13, true, true, true, true},    {14, true, true, true, true},
        {15, true, true, true, true},    {16, true, false, true, true},
        {0, true, true, true, false},
    };
    for (const auto& r : rows) {
        for (bool barCodeOn : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(r.type) + (barCodeOn ? " bar code" : ""));
            CLabel label(r.type, "Project 1", "Project 2", "Project 3", "Project 4", "");
            label.SetResolution(600, 600);
            label.SetPosition(1);
            label.SetNumbering(true, barCodeOn, 42);
            RecordingCanvas canvas;
            label.Draw(canvas);
            EXPECT_EQ(canvas.FindText("Project 1") != nullptr, r.lines12);
            EXPECT_EQ(canvas.FindText("Project 2") != nullptr, r.lines12);
            const bool lines34 = r.lines12 && (!barCodeOn || r.lines34WithBarCode);
            EXPECT_EQ(canvas.FindText("Project 3") != nullptr, lines34);
            EXPECT_EQ(canvas.FindText("Project 4") != nullptr, lines34);
            EXPECT_EQ(canvas.FindText("00000042") != nullptr, r.seqNum);
            // The bar code is drawn only when it is switched on and the type has room for it
            // (types 9 to 16); otherwise no fill may appear.
            const bool barCode = barCodeOn && r.barCode;
            EXPECT_EQ(SelectsFace(canvas, "39251"), barCode);
            if (!barCode) {
                EXPECT_TRUE(canvas.Of(Kind::Fill).empty());
            }
            // Whatever else, every label has its captions and six underlines.
            EXPECT_NE(canvas.FindText("Date:"), nullptr);
            EXPECT_EQ(canvas.Of(Kind::Line).size(), 6u);
        }
    }
}

// Numbering is off and the bar code is on, so the bar code is drawn while the sequence text stays
// empty.
TEST_F(CLabelTest, BarCodeIsDrawnAfterItsFontLeftOfRightX) {
    CLabel label = Type9At600();
    label.SetNumbering(false, true, 42);
    RecordingCanvas canvas;
    label.Draw(canvas);
    // The bar-code font is selected right before the bars; its height is the bar height.
    size_t select = canvas.calls.size();
    // The loop keeps the last SetFont of the bar-code face. Its height of 112 is 14 points at 8
    // units a point.
    for (size_t i = 0; i < canvas.calls.size(); ++i) {
        if (canvas.calls[i].kind == Kind::SetFont && canvas.calls[i].font.face == "39251") {
            select = i;
        }
    }
    ASSERT_LT(select, canvas.calls.size());
    EXPECT_EQ(canvas.calls[select].font.heightUnits, 112);
    // The sequence number is drawn after the bar code, so it is the last text.
    EXPECT_EQ(canvas.Of(Kind::Text).back().text, "");  // the sequence number, numbering off
    // Any filled bar must end no further right than RightX, 2292 units past the origin.
    for (const auto& bar : canvas.Of(Kind::Fill)) {
        EXPECT_LE(bar.x + bar.x2, 2544 + 2292);
    }
}

// Type 13 at its default resolution: with numbering off, exactly one right-aligned text, the empty
// sequence number, is still drawn.
TEST_F(CLabelTest, NumberingOffStillDrawsAnEmptyNumberAndAllUnderlines) {
    CLabel label(13, "", "", "", "", "");
    label.SetNumbering(false, false, 42);
    RecordingCanvas canvas;
    label.Draw(canvas);
    int rightAligned = 0;
    for (const auto& t : canvas.Of(Kind::Text)) {
        if (t.align == TextAlign::RightBaseline) {
            ++rightAligned;
            EXPECT_EQ(t.text, "");
        }
    }
    EXPECT_EQ(rightAligned, 1);
    EXPECT_EQ(canvas.Of(Kind::Line).size(), 6u);
}

TEST_F(CLabelTest, BlankLabelDrawsEmptyValuesAboveTheUnderlines) {
    CLabel label(1, "", "", "", "", "");
    label.SetSample("", "");
    label.SetAnalysis("", "Ice", 1);
    RecordingCanvas canvas;
    label.Draw(canvas);
    EXPECT_NE(canvas.FindText("Sa:"), nullptr);
    EXPECT_NE(canvas.FindText("Ice"), nullptr);  // the preservative as it stands
    // The empty sample value cannot be found by its text, so it is found by its position: SampleX
    // and SampleY past the label origin.
    const CanvasCall* sampleValue = nullptr;
    for (const auto& t : canvas.Of(Kind::Text)) {
        if (t.x == label.GetOriginX() + label.GetLayout().Units(Geo::SampleX) &&
            t.y == label.GetOriginY() + label.GetLayout().Units(Geo::SampleY)) {
            sampleValue = &t;
        }
    }
    ASSERT_NE(sampleValue, nullptr);
    EXPECT_EQ(sampleValue->text, "");
}
