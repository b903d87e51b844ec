#include "printing/PrintDialogModel.h"

#include "printing/RunOutcome.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vintrel;

namespace {

// Type 9: 2 across, 7 down (14 per sheet).
PrintRunInput Counts(uint64_t samples, std::vector<int32_t> containers, uint32_t perPage = 14,
                     double pitch = 1.0) {
    PrintRunInput in;
    in.Samples = samples;
    in.Containers = std::move(containers);
    in.LabelsPerPage = perPage;
    in.PitchInches = pitch;
    return in;
}

PrintDialogModel Laser(uint64_t samples, std::vector<int32_t> containers,
                       const AppSettings& settings = {}) {
    return PrintDialogModel(Counts(samples, std::move(containers)), 7, 2, settings,
                            PrintTarget::Printer("labels"));
}

PrintDialogModel Continuous(uint64_t samples, std::vector<int32_t> containers,
                            PrintTarget target = PrintTarget::Printer("dots"), double pitch = 1.0) {
    AppSettings settings;
    settings.DotPrinter = 1;
    return PrintDialogModel(Counts(samples, std::move(containers), 0, pitch), 0, 1, settings,
                            std::move(target));
}

}  // namespace

TEST(PrintDialogModel, TheSummaryFollowsTheChoices) {
    PrintDialogModel m = Laser(14, {3});  // 42 labels
    EXPECT_EQ(m.SummaryText(), "42 labels on 3 sheets, starting at row 1, column 1");
    m.Options.StartRow = 2;  // slot 3: 12 on the first sheet, then 30 on three more
    EXPECT_EQ(m.SummaryText(), "42 labels on 4 sheets, starting at row 2, column 1");
    m.Target = PrintTarget::Pdf();
    EXPECT_EQ(m.SummaryText(), "42 labels on 4 sheets in a PDF file, starting at row 2, column 1");
    m.Options.StartRow = 4;
    m.Options.StartColumn = 2;
    m.Options.RangeMode = 1;
    EXPECT_EQ(m.SummaryText(), "1 label on 1 sheet in a PDF file, at row 4, column 2");
    // A start beyond the sheet (typed, or a hand-made call) prints from the first cell, and
    // the line says so rather than repeating what was typed.
    m.Options.RangeMode = 0;
    m.Options.StartRow = 8;
    EXPECT_EQ(m.SummaryText(), "42 labels on 3 sheets in a PDF file, starting at row 1, column 1");

    PrintDialogModel dots = Continuous(14, {3});
    EXPECT_EQ(dots.SummaryText(), "42 labels as 42 raw jobs to dots");
    dots.Options.RangeMode = 1;
    EXPECT_EQ(dots.SummaryText(), "1 label as 1 raw job to dots");
    dots.Options.RangeMode = 0;
    dots.Options.DriverIndex = PrintOptions::kWindowsDriver;
    EXPECT_EQ(dots.SummaryText(), "42 labels drawn on 1 continuous page (43 inches)");
    // A PDF holds drawn labels whatever driver the list shows.
    dots.Options.DriverIndex = 0;
    dots.Target = PrintTarget::Pdf();
    EXPECT_EQ(dots.SummaryText(), "42 labels drawn on 1 continuous page (43 inches) in a PDF file");
    EXPECT_EQ(dots.RunDriver(), PrintOptions::kWindowsDriver);
    EXPECT_FALSE(dots.IsRawRun());

    // 250 labels: pages of 199 and 51 labels, each an inch longer; a pitch of 15/16 inch.
    EXPECT_EQ(Continuous(2, {125}, PrintTarget::Pdf()).SummaryText(),
              "250 labels drawn on 2 continuous pages (252 inches) in a PDF file");
    EXPECT_EQ(Continuous(1, {1}, PrintTarget::Pdf(), 0.9375).SummaryText(),
              "1 label drawn on 1 continuous page (1.9 inches) in a PDF file");
}

TEST(PrintDialogModel, OkNeedsLabelsAndADriverForAPrinter) {
    AppSettings settings;
    settings.DotPrinter = 7;  // hand-edited: the list selects nothing
    PrintDialogModel dots(Counts(1, {2}, 0), 0, 1, settings, PrintTarget::Printer("dots"));
    EXPECT_EQ(dots.Options.DriverIndex, -1);
    EXPECT_FALSE(dots.CanAccept());
    EXPECT_EQ(dots.SummaryText(), "Choose the dot-matrix driver");
    dots.Target = PrintTarget::Pdf();  // drawn: no driver needed
    EXPECT_TRUE(dots.CanAccept());
    dots.Target = PrintTarget::Printer("dots");
    dots.Options.DriverIndex = 2;
    EXPECT_TRUE(dots.CanAccept());
    EXPECT_TRUE(dots.IsRawRun());
    EXPECT_EQ(dots.RunDriver(), 2);

    PrintDialogModel none = Laser(3, {0, -1});  // analyses without containers
    EXPECT_FALSE(none.CanAccept());
    EXPECT_EQ(none.SummaryText(), "No labels to print: no analysis has a container");
}

TEST(PrintDialogModel, AnalysesWithoutContainersAreNamedUnderTheSummary) {
    struct Case {
        std::vector<int32_t> containers;
        std::vector<std::string> names;
        std::string note;
    };
    const Case cases[] = {
        {{2, 1}, {"Metals", "pH"}, ""},
        {{2, 0, 1},
         {"Metals", "Mercury 7470A", "pH"},
         "Mercury 7470A has no containers: no labels for it"},
        {{0, 2, -3, 0},
         {"VOCs", "Metals", "Lead", "Cyanide"},
         "VOCs, Lead and Cyanide have no containers: no labels for them"},
        {{3, 0}, {"Metals"}, "Analysis 2 has no containers: no labels for it"},  // no name
        {{0, 0}, {"VOCs", "Lead"}, ""},  // nothing prints: the summary says so already
    };
    for (const Case& c : cases) {
        PrintRunInput in = Counts(3, c.containers);
        in.AnalysisNames = c.names;
        PrintDialogModel m(in, 7, 2, {}, PrintTarget::Printer("labels"));
        EXPECT_EQ(m.NoContainersText(), c.note);
        const std::string summary = m.SummaryText();
        EXPECT_EQ(summary.find('\n') != std::string::npos, !c.note.empty()) << summary;
        if (!c.note.empty()) {
            EXPECT_EQ(summary.substr(summary.find('\n') + 1), c.note);
        }
    }
    PrintRunInput in = Counts(3, {2, 0});
    in.AnalysisNames = {"Metals", "Mercury 7470A"};
    EXPECT_EQ(PrintDialogModel(in, 7, 2, {}, PrintTarget::Pdf()).SummaryText(),
              "6 labels on 1 sheet in a PDF file, starting at row 1, column 1\n"
              "Mercury 7470A has no containers: no labels for it");
}

// A W is 100 units wide, any other character 10: type 9 at 600 units per inch has about 1900
// for a sample, so 30 W do not fit even at 70 % and a short name fits as it is.
class WideW : public TextMeasure {
public:
    double TextWidthUnits(const CanvasFont&, const std::string& text) const override {
        return double(std::count(text.begin(), text.end(), 'W')) * 90 + 10.0 * text.size();
    }
};

TEST(PrintDialogModel, LabelsWithTextThatDoesNotFitAreCountedAndListed) {
    test::ScopedSettings isolated;
    AppSettings app;
    test::ProjectParts parts;  // type 9
    const std::string wide(30, 'W');
    parts.samples = {"MN-1", wide, "MN-3"};
    parts.analyses = {{"Metals", 2}, {wide, 1}};
    auto doc = test::MakeDoc(app, parts);
    const RunRequest request;
    PrintDialogModel m(MakeRunInput(*doc, request), 7, 2, app, PrintTarget::Pdf());
    EXPECT_EQ(m.CutTextLine(), "");  // nothing measured: nothing said
    m.CutTexts = RunTextFit(*doc, "", "", WideW());

    // 3 samples x 3 containers; the second sample's labels (4 to 6) and the wide analysis's
    // (3, 6, 9) carry a cut text.
    EXPECT_EQ(m.CutTextLine(), "5 labels have text that does not fit");
    const std::string padded = wide + "   Water";  // the name in its 32 columns, the matrix
    struct Row {
        uint64_t label;
        LabelField field;
        std::string text;
    } expected[] = {
        {3, LabelField::Analysis, wide}, {4, LabelField::Sample, padded},
        {5, LabelField::Sample, padded}, {6, LabelField::Sample, padded},
        {6, LabelField::Analysis, wide}, {9, LabelField::Analysis, wide},
    };
    auto rows = m.CutTextRows(100);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Label, expected[i].label) << i;
        EXPECT_EQ(rows[i].Field, expected[i].field) << i;
        EXPECT_EQ(rows[i].Text, expected[i].text) << i;
    }
    EXPECT_EQ(m.CutTextRows(2).size(), 2u);

    // The count follows the labels the choices print.
    m.Options.RangeMode = PrintOptions::kRangeLabels;
    m.RangeFrom = 1;
    m.RangeTo = 3;
    EXPECT_EQ(m.CutTextLine(), "1 label has text that does not fit");
    m.RangeTo = 2;
    EXPECT_EQ(m.CutTextLine(), "");
    m.RangeTo = 50;  // outside the run: the range's error is what is said
    EXPECT_EQ(m.CutTextLine(), "");

    // A text every label carries puts every label in the count.
    doc->SetLine1(std::string(40, 'W'));
    m.CutTexts = RunTextFit(*doc, "", "", WideW());
    m.Options.RangeMode = 0;
    EXPECT_EQ(m.CutTextLine(), "9 labels have text that does not fit");
    EXPECT_EQ(m.CutTextRows(1).front().Field, LabelField::ProjectLine1);

    // Raw dot-matrix codes print characters, not drawn text.
    parts.labelType = 2;
    auto dots = test::MakeDoc(app, parts);
    AppSettings epson;
    epson.DotPrinter = 0;
    PrintDialogModel raw(MakeRunInput(*dots, request), 0, 1, epson, PrintTarget::Printer("dots"));
    raw.CutTexts = RunTextFit(*dots, "", "", WideW());
    EXPECT_TRUE(raw.IsRawRun());
    EXPECT_EQ(raw.CutTextLine(), "");
    raw.Options.DriverIndex = 4;  // drawn through the driver
    EXPECT_NE(raw.CutTextLine(), "");
}

TEST(PrintDialogModel, EnablingRulesAndTitlesFollowTheStockAndTarget) {
    AppSettings settings;
    settings.Summary = 0;
    PrintDialogModel laser = Laser(1, {1}, settings);
    EXPECT_FALSE(laser.ReportModeEnabled());
    laser.Options.SummaryOn = 1;
    EXPECT_TRUE(laser.ReportModeEnabled());
    EXPECT_TRUE(laser.StartSlotShown());
    EXPECT_FALSE(laser.DriverShown());
    EXPECT_FALSE(laser.DriverEnabled());
    EXPECT_TRUE(laser.SetupEnabled());
    EXPECT_STREQ(laser.OptionsTitle(), "Laser Label options");
    EXPECT_STREQ(laser.StartLabelText(), "Start printing at label:");
    laser.Target = PrintTarget::Pdf();
    EXPECT_FALSE(laser.SetupEnabled());

    PrintDialogModel dots = Continuous(1, {1});
    EXPECT_FALSE(dots.StartSlotShown());
    EXPECT_TRUE(dots.DriverShown());
    EXPECT_TRUE(dots.DriverEnabled());
    EXPECT_STREQ(dots.OptionsTitle(), "Dot Matrix Printer Options");
    EXPECT_STREQ(dots.StartLabelText(), "Dot Matrix Driver:");
    dots.Target = PrintTarget::Pdf();
    EXPECT_FALSE(dots.DriverEnabled());
    EXPECT_TRUE(dots.FirstSheetCells().empty());
}

TEST(PrintDialogModel, FirstSheetCellsAndPickingAStartCell) {
    using C = SheetCell;
    PrintDialogModel m = Laser(5, {1});  // 5 labels
    m.PickCell(3);                       // row 2, column 2: slot 4
    EXPECT_EQ(m.Options.StartRow, 2);
    EXPECT_EQ(m.Options.StartColumn, 2);
    EXPECT_EQ(m.Options.GetStartSlot(), 4);
    EXPECT_EQ(m.FirstSheetCells(),
              (std::vector<C>{C::Skipped, C::Skipped, C::Skipped, C::Printed, C::Printed,
                              C::Printed, C::Printed, C::Printed, C::Empty, C::Empty, C::Empty,
                              C::Empty, C::Empty, C::Empty}));
    m.Options.RangeMode = 1;
    std::vector<C> first = m.FirstSheetCells();
    EXPECT_EQ(std::count(first.begin(), first.end(), C::Printed), 1);
    EXPECT_EQ(first[3], C::Printed);

    // A run longer than the sheet fills it from the start cell; the last cell starts one.
    PrintDialogModel many = Laser(40, {1});
    many.PickCell(13);
    EXPECT_EQ(many.Options.GetStartSlot(), 14);
    std::vector<C> cells = many.FirstSheetCells();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), C::Skipped), 13);
    EXPECT_EQ(cells.back(), C::Printed);

    for (int64_t outside : {-1, 14, 1000}) {
        many.PickCell(outside);
        EXPECT_EQ(many.Options.GetStartSlot(), 14) << outside;
    }
}

TEST(PrintDialogModel, ALabelRangeIsCheckedAgainstTheRunAndWritesNoReport) {
    AppSettings settings;
    settings.Summary = 1;
    PrintDialogModel m = Laser(14, {3}, settings);  // 42 labels
    EXPECT_EQ(m.RangeTo, 42u);                      // the fields open on the whole run
    m.Options.RangeMode = PrintOptions::kRangeLabels;
    // The whole run through the range fields is still the whole run, report and all.
    EXPECT_FALSE(m.IsPartial());
    EXPECT_TRUE(m.WritesReport());
    EXPECT_EQ(m.SummaryText(), "42 labels on 3 sheets, starting at row 1, column 1");

    struct Case {
        uint64_t from, to;
        const char* summary;
        bool ok;
    } cases[] = {
        {15, 28, "14 labels (15 to 28 of 42) on 1 sheet, starting at row 1, column 1", true},
        {42, 42, "1 label (42 of 42) on 1 sheet, at row 1, column 1", true},
        {1, 15, "15 labels (1 to 15 of 42) on 2 sheets, starting at row 1, column 1", true},
        {15, 43, "Labels from 15 to 43: the run has 42 labels", false},
        {28, 15, "Labels from 28 to 15: the first must not come after the last", false},
        {0, 5, "Labels from 0 to 5: labels are counted from 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        m.RangeFrom = c.from;
        m.RangeTo = c.to;
        EXPECT_EQ(m.SummaryText(), c.summary);
        EXPECT_EQ(m.CanAccept(), c.ok);
        EXPECT_EQ(m.RangeError().empty(), c.ok);
        // A part of the run writes no report: the box and its choice are greyed.
        EXPECT_EQ(m.WritesReport(), !c.ok);
        EXPECT_EQ(m.ReportModeEnabled(), !c.ok);
    }
    m.RangeFrom = 15;
    m.RangeTo = 28;
    PrintRun run = m.Run();
    EXPECT_EQ(run.FirstPrinted(), 14u);
    EXPECT_EQ(run.LabelsToPrint(), 14u);
    EXPECT_STRNE(m.ReportNote(), "");
    // The sheet picture shows the range from the start slot.
    m.PickCell(4);
    std::vector<SheetCell> cells = m.FirstSheetCells();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), SheetCell::Printed), 10);
    // Another range choice forgets the fields.
    m.Options.RangeMode = 1;
    EXPECT_EQ(m.Run().LabelsToPrint(), 1u);
    EXPECT_TRUE(m.WritesReport());
    EXPECT_STREQ(m.ReportNote(), "");
}

TEST(PrintDialogModel, OneJobAndCalibrationFollowTheKindOfRun) {
    PrintDialogModel dots = Continuous(14, {3});
    dots.Options.DriverIndex = 1;
    EXPECT_TRUE(dots.OneJobShown());
    EXPECT_TRUE(dots.OneJobEnabled());
    dots.OneJob = true;
    EXPECT_TRUE(dots.SendsOneJob());
    EXPECT_EQ(dots.SummaryText(), "42 labels as 1 job to dots");
    dots.Options.RangeMode = PrintOptions::kRangeLabels;
    dots.RangeFrom = 40;
    EXPECT_EQ(dots.SummaryText(), "3 labels (40 to 42 of 42) as 1 job to dots");
    // Raw printer codes carry no positions: offsets neither show nor apply.
    dots.Offsets = {0.1, -0.05};
    EXPECT_FALSE(dots.OffsetsApply());
    EXPECT_EQ(dots.RunOffsets(), CalibrationOffsets{});
    EXPECT_EQ(dots.OffsetsText(), "Calibration: raw printer codes are not moved");
    // Drawn through the driver: no job to make one of, and the offsets apply.
    dots.Options.DriverIndex = PrintOptions::kWindowsDriver;
    EXPECT_FALSE(dots.OneJobEnabled());
    EXPECT_FALSE(dots.SendsOneJob());
    EXPECT_EQ(dots.RunOffsets(), (CalibrationOffsets{0.1, -0.05}));
    EXPECT_EQ(dots.OffsetsText(), "Calibration: 0.10 in right, 0.05 in up");
    EXPECT_EQ(dots.CalibrationDestination(), "dots");

    PrintDialogModel laser = Laser(1, {1});
    EXPECT_FALSE(laser.OneJobShown());
    EXPECT_EQ(laser.OffsetsText(), "Calibration: none");
    laser.Offsets = {-0.25, 0.5};
    EXPECT_EQ(laser.OffsetsText(), "Calibration: 0.25 in left, 0.50 in down");
    laser.Offsets = {0, 0.03};
    EXPECT_EQ(laser.OffsetsText(), "Calibration: 0.03 in down");
    laser.Target = PrintTarget::Pdf();
    EXPECT_EQ(laser.CalibrationDestination(), "PDF");
}

TEST(RunOutcome, SaysHowFarACancelledOrFailedRunGot) {
    using O = RunOutcome::Output;
    struct Case {
        RunOutcome outcome;
        std::string text;
    } cases[] = {
        {{O::Pdf, "/tmp/l.pdf", 420, 420, 0, false, false, ""}, ""},
        {{O::Pdf, "/tmp/l.pdf", 420, 60, 0, true, true, "stopped"},
         "Printing was cancelled after 60 of 420 labels. The PDF file was not written: "
         "\"/tmp/l.pdf\" is as it was."},
        {{O::Pdf, "/tmp/l.pdf", 420, 60, 0, true, false, "stopped"},
         "Printing was cancelled after 60 of 420 labels. The PDF file was not written: there is "
         "no \"/tmp/l.pdf\"."},
        {{O::Pdf, "/ro/l.pdf", 42, 0, 0, false, false, "/ro/l.pdf: Permission denied"},
         "The PDF file could not be written: /ro/l.pdf: Permission denied"},
        {{O::Printer, "laser", 420, 90, 0, true, false, "stopped"},
         "Printing was cancelled after 90 of 420 labels. The job was cancelled at the print "
         "server: nothing was printed on \"laser\"."},
        // Cancel came once the document was closed: the job is whole and named.
        {{O::Printer, "laser", 420, 420, 0, true, false, "", "laser-42"},
         "Printing was cancelled after 420 of 420 labels. The job laser-42 had already been sent "
         "whole to \"laser\"; \"cancel laser-42\" withdraws it."},
        {{O::Printer, "laser", 42, 0, 0, false, false, "printer \"laser\" did not take the job"},
         "The labels could not be printed: printer \"laser\" did not take the job"},
        {{O::Raw, "dots", 42, 12, 2, true, false, ""},
         "Printing was cancelled after 12 of 42 labels. 10 of them reached \"dots\" as raw jobs; "
         "the other 30 were not sent."},
        {{O::Raw, "dots", 13, 12, 0, true, false, ""},
         "Printing was cancelled after 12 of 13 labels. 12 of them reached \"dots\" as raw jobs; "
         "the last one was not sent."},
        // Failed raw labels without a cancel are reported by the raw run itself.
        {{O::Raw, "dots", 42, 42, 3, false, false, ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunOutcomeText(c.outcome), c.text);
    }
}

TEST(RunOutcome, AFinishedRunSaysWhatWasPrintedWhere) {
    using O = RunOutcome::Output;
    struct Case {
        RunOutcome outcome;
        std::string text;
    } cases[] = {
        {{O::Pdf, "/home/crew/jobs/site.pdf", 117, 117, 0, false, false, ""},
         "Printed 117 labels to site.pdf"},
        {{O::Pdf, "one.pdf", 1, 1, 0, false, false, ""}, "Printed 1 label to one.pdf"},
        {{O::Printer, "laser", 8, 8, 0, false, false, "", "laser-42"},
         "Sent 8 labels to laser as job laser-42"},
        {{O::Raw, "dots", 42, 42, 0, false, false, ""}, "Printed 42 labels to dots"},
        // What did not print whole is said in a box instead.
        {{O::Pdf, "/tmp/l.pdf", 420, 60, 0, true, false, "stopped"}, ""},
        {{O::Printer, "laser", 42, 0, 0, false, false, "no such printer"}, ""},
        {{O::Raw, "dots", 42, 42, 3, false, false, ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunDoneText(c.outcome), c.text);
    }
}
