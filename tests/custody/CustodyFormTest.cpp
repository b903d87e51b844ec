// The chain-of-custody form: which rows and columns go on which page, totals that agree with
// the labels of the same run, and every text cut at its own cell.

#include "custody/CustodyForm.h"

#include "platform/RecordingCanvas.h"
#include "printing/PrintRun.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vintrel;

namespace {

test::ProjectParts Parts(size_t samples, std::vector<int32_t> containers) {
    test::ProjectParts p;
    p.samples.clear();
    p.analyses.clear();
    for (size_t i = 0; i < samples; ++i) {
        p.samples.push_back("S-" + std::to_string(i + 1));
    }
    for (size_t j = 0; j < containers.size(); ++j) {
        p.analyses.push_back({"A-" + std::to_string(j + 1), containers[j]});
    }
    return p;
}

CustodyRequest Blanks(uint64_t samples, uint64_t analyses) {
    CustodyRequest r;
    r.BlankSamples = samples;
    r.BlankAnalyses = analyses;
    return r;
}

std::vector<int32_t> Ones(size_t n) {
    return std::vector<int32_t>(n, 1);
}

// Every text drawn on a page, with the clip it was drawn in.
std::vector<CanvasCall> Texts(const CustodyForm& form, uint64_t page, int dpi = 600) {
    RecordingCanvas canvas;
    form.DrawPage(canvas, page, dpi);
    return canvas.Of(CanvasCall::Kind::Text);
}

bool Holds(const std::vector<CanvasCall>& texts, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const CanvasCall& c) { return c.text == text; });
}

}  // namespace

TEST(CustodyForm, RowsGoOnToFurtherPagesAndAnalysesToFurtherPageSets) {
    AppSettings app;
    struct Case {
        const char* what;
        size_t samples, blankSamples, analyses, blankAnalyses;
        uint64_t pagesPerSet, sets;
        // The last page: its rows and columns.
        CustodyPage last;
    } cases[] = {
        {"the demo's size", 6, 0, 4, 0, 1, 1, {0, 0, 6, 0, 4, true, true}},
        {"a full page", 17, 0, 7, 0, 1, 1, {0, 0, 17, 0, 7, true, true}},
        {"one row and one column more", 18, 0, 8, 0, 2, 2, {1, 17, 1, 7, 1, true, true}},
        {"blank rows and columns count as rows and columns",
         16,
         1,
         6,
         1,
         1,
         1,
         {0, 0, 17, 0, 7, true, true}},
        {"blanks push on to a further page", 17, 2, 7, 3, 2, 2, {1, 17, 2, 7, 3, true, true}},
        {"60 samples, 14 analyses", 60, 0, 14, 0, 4, 2, {1, 51, 9, 7, 7, true, true}},
        {"blank samples only", 0, 3, 2, 0, 1, 1, {0, 0, 3, 0, 2, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = test::MakeDoc(app, Parts(c.samples, Ones(c.analyses)));
        CustodyForm form(*doc, Blanks(c.blankSamples, c.blankAnalyses));
        EXPECT_EQ(form.PagesPerSet(), c.pagesPerSet);
        EXPECT_EQ(form.PageSets(), c.sets);
        EXPECT_EQ(form.Page(form.PageCount()), c.last);
        // Every row is on exactly one page of each set, every column in exactly one set, and
        // only the last page of a set has the totals, only the last set the samples' totals.
        std::map<std::pair<uint64_t, uint64_t>, int> cells;
        for (uint64_t n = 1; n <= form.PageCount(); ++n) {
            CustodyPage p = form.Page(n);
            EXPECT_EQ(p.Set, (n - 1) / c.pagesPerSet);
            EXPECT_EQ(p.TotalsRow, n % c.pagesPerSet == 0);
            EXPECT_EQ(p.TotalColumn, p.Set + 1 == c.sets);
            for (uint64_t r = p.FirstRow; r < p.FirstRow + p.RowCount; ++r) {
                for (uint64_t col = p.FirstColumn; col < p.FirstColumn + p.ColumnCount; ++col) {
                    ++cells[{r, col}];
                }
            }
        }
        EXPECT_EQ(cells.size(), form.Rows() * form.Columns());
        for (const auto& [cell, times] : cells) {
            EXPECT_EQ(times, 1);
        }
    }
}

TEST(CustodyForm, TotalsAreTheLabelsOfTheSameRun) {
    test::ScopedSettings scoped;  // the run's label layout reads the settings
    AppSettings app;
    struct Case {
        const char* what;
        size_t samples;
        std::vector<int32_t> containers;
        uint64_t blankSamples, blankAnalyses;
        uint64_t grandTotal;
    } cases[] = {
        {"the demo", 6, {3, 1, 2, 2}, 0, 0, 48},
        {"with blank samples and analyses", 6, {3, 1, 2, 2}, 2, 3, 48},
        {"an analysis of no containers", 3, {2, 0, 1}, 0, 0, 9},
        {"a hand-edited count below 0 prints no label", 2, {-4, 3}, 1, 0, 6},
        {"blank samples only", 0, {2, 1}, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = test::MakeDoc(app, Parts(c.samples, c.containers));
        CustodyForm form(*doc, Blanks(c.blankSamples, c.blankAnalyses));
        RunRequest request;
        request.BlankSamples = c.blankSamples;
        request.BlankAnalyses = c.blankAnalyses;
        PrintRun run(MakeRunInput(*doc, request));
        EXPECT_EQ(form.GrandTotal(), c.grandTotal);
        EXPECT_EQ(form.RunLabels(), run.LabelCount());
        // The named samples' labels: the run without its blanks.
        PrintRun named(MakeRunInput(*doc, {}));
        EXPECT_EQ(form.GrandTotal(), named.LabelCount());
        uint64_t columns = 0;
        for (size_t j = 0; j < c.containers.size(); ++j) {
            columns += form.AnalysisTotal(j);
        }
        EXPECT_EQ(columns, form.GrandTotal());
        EXPECT_EQ(form.SampleTotal() * c.samples, form.GrandTotal());
    }
}

TEST(CustodyForm, PagesShowTheirSamplesAnalysesAndTotals) {
    AppSettings app;
    auto doc = test::MakeDoc(app, Parts(20, {3, 1, 2, 2, 1, 1, 1, 4}));
    CustodyForm form(*doc, {2, 1, "12/15/26", "", "12/16/2026"});
    ASSERT_EQ(form.PageCount(), 4u);
    const auto first = Texts(form, 1);
    EXPECT_TRUE(Holds(first, "Page 1 of 4"));
    EXPECT_TRUE(Holds(first, "Samples 1 to 17 of 20; analyses 1 to 7 of 8 (page set 1 of 2)"));
    EXPECT_TRUE(Holds(first, "S-17"));
    EXPECT_FALSE(Holds(first, "S-18"));
    EXPECT_TRUE(Holds(first, "A-7"));
    EXPECT_FALSE(Holds(first, "A-8"));
    EXPECT_TRUE(Holds(first, "12/15/26"));
    EXPECT_TRUE(Holds(first, "Form printed: 12/16/2026"));
    EXPECT_TRUE(Holds(first, "Harbor Fuels Inc."));
    EXPECT_TRUE(Holds(first, "Sampled by: JRK"));
    EXPECT_TRUE(Holds(first, "Relinquished by (signature)"));
    EXPECT_TRUE(Holds(first, "Received by (signature)"));
    EXPECT_FALSE(Holds(first, "Total containers"));  // the set goes on over the page

    // The last page of the second set: the rest of the rows, the last analysis and the blank
    // column, the totals row and the samples' totals.
    const auto last = Texts(form, 4);
    EXPECT_TRUE(Holds(last,
                      "Samples 18 to 20 of 20, blank rows 1 to 2 of 2; analyses 8 of 8, "
                      "blank columns 1 of 1 (page set 2 of 2)"));
    EXPECT_TRUE(Holds(last, "Total containers"));
    EXPECT_TRUE(Holds(last, "80"));   // 20 samples x 4
    EXPECT_TRUE(Holds(last, "300"));  // the grand total: 20 x 15
    EXPECT_TRUE(Holds(last, "15"));   // a sample's total
    EXPECT_TRUE(Holds(last,
                      "Containers of the samples listed: 300; with the blanks the run "
                      "prints 352 labels"));
    EXPECT_TRUE(Holds(last, "22"));  // the last blank row's number
    EXPECT_FALSE(Holds(last, "23"));
}

TEST(CustodyForm, EveryTextIsDrawnInsideTheClipOfItsCell) {
    AppSettings app;
    test::ProjectParts p = Parts(3, {2, 1});
    p.samples[1] = "A sample name far too long for the sample column of the form, really";
    p.analyses[0].first = "Volatile Organic Compounds by GC/MS Method 8260B";
    auto doc = test::MakeDoc(app, p);
    doc->SetLine3(std::string(120, 'W'));
    CustodyForm form(*doc, {1, 1, "12/15/2026 at dawn", "", "12/16/2026"});
    for (int dpi : {600, 150}) {
        SCOPED_TRACE(dpi);
        RecordingCanvas canvas;
        form.DrawPage(canvas, 1, dpi);
        int texts = 0;
        for (const CanvasCall& c : canvas.calls) {
            if (c.kind == CanvasCall::Kind::Fill) {
                EXPECT_FALSE(c.clip) << "a rule drawn under a text's clip";
            }
            if (c.kind != CanvasCall::Kind::Text) {
                continue;
            }
            ++texts;
            ASSERT_TRUE(c.clip) << c.text;
            const CanvasRect& r = *c.clip;
            // The anchor lies in the cell and the baseline's line of text crosses it.
            EXPECT_GE(c.x, r.xUnits) << c.text;
            EXPECT_LE(c.x, r.xUnits + r.widthUnits) << c.text;
            // Capitals and descenders (about 0.72 and 0.21 of the em in Arial) are not cut.
            EXPECT_GE(c.y - c.font.heightUnits * 72 / 100, r.yUnits) << c.text;
            EXPECT_LE(c.y + c.font.heightUnits * 22 / 100, r.yUnits + r.heightUnits) << c.text;
            // Text that fits is placed whole inside; only the cut texts reach out.
            RecordingCanvas measure;
            measure.SetFont(c.font);
            const double width = measure.TextWidth(c.text);
            const double left = c.align == TextAlign::RightBaseline ? c.x - width : c.x;
            if (width <= r.widthUnits) {
                EXPECT_GE(left, r.xUnits - 1) << c.text;
                EXPECT_LE(left + width, r.xUnits + r.widthUnits + 1) << c.text;
            }
        }
        EXPECT_GT(texts, 40);
    }
    RecordingCanvas measure;
    const std::vector<CustodyCut> cuts = form.CutTexts(measure, 600);
    const std::vector<CustodyCut> expected = {
        {"project line 3", std::string(120, 'W')},
        {"analysis name", "Volatile Organic Compounds by GC/MS Method 8260B"},
        {"sample name", p.samples[1]},
        {"date", "12/15/2026 at dawn"},
    };
    EXPECT_EQ(cuts, expected);
}

TEST(CustodyForm, LongAnalysisNamesWrapOntoThreeLinesOfTheirColumn) {
    AppSettings app;
    test::ProjectParts p = Parts(1, {1, 1});
    p.analyses[0].first = "Metals by ICP 6010D";
    auto doc = test::MakeDoc(app, p);
    CustodyForm form(*doc, {});
    const auto texts = Texts(form, 1);
    std::vector<std::string> lines;
    std::set<int> lefts;
    for (const CanvasCall& c : texts) {
        if (c.text == "Metals by" || c.text == "ICP 6010D" || c.text == "Metals by ICP" ||
            c.text == "6010D") {
            lines.push_back(c.text);
            lefts.insert(c.clip->xUnits);
        }
    }
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lefts.size(), 1u);  // both in the first analysis column
    RecordingCanvas measure;
    EXPECT_TRUE(form.CutTexts(measure, 600).empty());
}

TEST(CustodyForm, SummarySaysWhatTheFormHolds) {
    AppSettings app;
    struct Case {
        size_t samples, analyses;
        uint64_t blankSamples, blankAnalyses;
        const char* summary;
    } cases[] = {
        {6, 4, 0, 0, "1 page: 6 samples, 4 analyses, 24 containers"},
        {1, 1, 0, 0, "1 page: 1 sample, 1 analysis, 1 container"},
        {60, 14, 2, 1,
         "12 pages in 3 page sets: 60 samples and 2 blank rows, 14 analyses and 1 blank "
         "column, 840 containers"},
    };
    for (const Case& c : cases) {
        auto doc = test::MakeDoc(app, Parts(c.samples, Ones(c.analyses)));
        EXPECT_EQ(CustodyForm(*doc, Blanks(c.blankSamples, c.blankAnalyses)).Summary(), c.summary);
    }
}

TEST(CustodyForm, ACountTooWideForItsCellIsSaid) {
    AppSettings app;
    // Hand-edited counts: 3,000 samples of 2,000,000,000 containers make totals of 13 and 14
    // digits, which would show as other numbers if cut without a word.
    auto doc = test::MakeDoc(app, Parts(3000, {2000000000, 1}));
    CustodyForm form(*doc, {});
    RecordingCanvas measure;
    std::vector<std::string> fields;
    for (const CustodyCut& c : form.CutTexts(measure, 600)) {
        fields.push_back(c.Field + " " + c.Text);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"container total of A-1 6000000000000",
                                                "containers of each sample 2000000001",
                                                "grand total 6000000003000"}));
}
