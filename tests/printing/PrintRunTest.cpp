/*
 * Tests PrintRun, which turns a run's input (samples, blank samples, containers per analysis,
 * blank analyses, labels per page, start slot, pitch, range) into labels in a fixed order and into
 * pages of them, plus the CheckPrintable refusal that comes before any run. Labels builds a
 * one-analysis input; Pages and Walk collect a run's pages and the labels a RunCursor yields.
 * Expected rebuilds the label order with plain loops, so the cursor walk and the LabelAt lookup
 * are both checked against it. A LabelsPerPage of zero is continuous stock split by pitch;
 * otherwise labels go on sheets of that many slots.
 */
#include "printing/PrintRun.h"

#include "platform/Reporter.h"
#include "printing/PrintRefusal.h"
#include "printing/RunCursor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace vintrel;

namespace {

// A run of n labels: one sample, one analysis with n containers.
PrintRunInput Labels(int32_t n, uint32_t perPage, int64_t startSlot = 1) {
    PrintRunInput in;
    in.Samples = 1;
    in.Containers = {n};
    in.LabelsPerPage = perPage;
    in.StartSlot = startSlot;
    return in;
}

// Page numbers start at 1, and every number up to PageCount is dereferenced, so each of those
// pages must have a value.
std::vector<PagePlan> Pages(const PrintRun& run) {
    std::vector<PagePlan> pages;
    for (uint64_t n = 1; n <= run.PageCount(); ++n) {
        pages.push_back(*run.Page(n));
    }
    return pages;
}

// The cursor starts at label index from and yields at most count labels; the default count of
// UINT64_MAX walks to the end of the run.
std::vector<RunLabel> Walk(const PrintRun& run, uint64_t from = 0, uint64_t count = UINT64_MAX) {
    std::vector<RunLabel> labels;
    for (RunCursor c(run, from, count); !c.AtEnd(); c.Next()) {
        labels.push_back(c.Label());
    }
    return labels;
}

// The run written out with plain loops, as the order of labels is defined.
std::vector<RunLabel> Expected(const PrintRunInput& in) {
    std::vector<RunLabel> labels;
    // l numbers labels across the whole run and gives both Index and the sequence offset. sumC
    // skips negative counts, which matches the loop below, where a negative count runs zero times.
    uint64_t l = 0, sumC = 0;
    for (int32_t c : in.Containers) {
        sumC += c > 0 ? uint64_t(c) : 0;
    }
    // Real samples take the first slots and blank samples the rest, and blank sample numbers start
    // again at 0: with Samples 2 and BlankSamples 2, slot q = 2 is blank sample 0.
    for (uint64_t q = 0; q < in.Samples + in.BlankSamples; ++q) {
        // o is the label's place within its sample slot and starts at 0 for each slot.
        uint64_t o = 0;
        auto add = [&](bool blankAnalysis, uint64_t analysis, uint64_t container) {
            RunLabel r;
            r.Index = l;
            r.SampleSlot = q;
            r.BlankSample = q >= in.Samples;
            r.Sample = r.BlankSample ? q - in.Samples : q;
            r.Offset = o++;
            r.BlankAnalysis = blankAnalysis;
            r.Analysis = analysis;
            r.Container = container;
            // The sum is done in int64_t, so a negative SeqStart such as -3 numbers the labels -3,
            // -2, -1 and so on.
            r.SequenceNumber = int64_t(in.SeqStart) + int64_t(l++);
            labels.push_back(r);
        };
        for (size_t j = 0; j < in.Containers.size(); ++j) {
            for (int32_t c = 0; c < in.Containers[j]; ++c) {
                add(false, j, uint64_t(c));
            }
        }
        for (uint64_t b = 0; b < in.BlankAnalyses; ++b) {
            add(true, b, 0);
        }
        // Each slot holds exactly the positive containers plus the blank analyses, which is what
        // LabelsPerSlot should report.
        EXPECT_EQ(o, sumC + in.BlankAnalyses);
    }
    return labels;
}

}  // namespace

// Samples are checked before analyses: with no samples and no blank samples the refusal is
// NoSamples even when analyses exist. A real count or a blank count each satisfies its check.
TEST(PrintRefusal, SamplesAreAskedForBeforeAnalyses) {
    struct Case {
        uint64_t s, bs, a, ba;
        PrintRefusal refusal;
    } cases[] = {
        {0, 0, 0, 0, PrintRefusal::NoSamples},  {0, 0, 3, 2, PrintRefusal::NoSamples},
        {2, 0, 0, 0, PrintRefusal::NoAnalyses}, {0, 1, 0, 0, PrintRefusal::NoAnalyses},
        {1, 0, 0, 1, PrintRefusal::None},       {0, 1, 1, 0, PrintRefusal::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPrintable(c.s, c.bs, c.a, c.ba), c.refusal)
            << c.s << " " << c.bs << " " << c.a << " " << c.ba;
    }
    EXPECT_EQ(RefusalStringId(PrintRefusal::NoSamples), 644);
    EXPECT_EQ(RefusalStringId(PrintRefusal::NoAnalyses), 645);

    // While scope lives, ReportRefusal's messages land in reporter. None reports nothing, so three
    // calls give two messages.
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    ReportRefusal(PrintRefusal::None);
    ReportRefusal(CheckPrintable(0, 0, 0, 0));
    ReportRefusal(CheckPrintable(1, 0, 0, 0));
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].caption, "Vintrel");
    EXPECT_EQ(reporter.messages[0].text, "You must first enter Samples in the Sample Page");
    EXPECT_EQ(reporter.messages[1].caption, "Vintrel");
    EXPECT_EQ(reporter.messages[1].text, "You must first enter Analyses in the Analysis Page");
}

TEST(PrintRun, LaserPagesFollowTheStartSlot) {
    struct Case {
        int32_t labels;
        uint32_t perPage;
        int64_t startSlot;
        bool firstOnly;
        std::vector<PagePlan> pages;  // first label, count, first slot
    } cases[] = {
        // Type 9, 2 x 7 from slot 1.
        {14, 14, 1, false, {{0, 14, 1, 0}}},
        {15, 14, 1, false, {{0, 14, 1, 0}, {14, 1, 1, 0}}},
        // Row 4, column 2 of type 9: the first sheet takes slots 8 to 14.
        {7, 14, 8, false, {{0, 7, 8, 0}}},
        {8, 14, 8, false, {{0, 7, 8, 0}, {7, 1, 1, 0}}},
        {40, 14, 8, false, {{0, 7, 8, 0}, {7, 14, 1, 0}, {21, 14, 1, 0}, {35, 5, 1, 0}}},
        // A start slot outside the sheet is slot 1.
        {15, 14, 0, false, {{0, 14, 1, 0}, {14, 1, 1, 0}}},
        {15, 14, 15, false, {{0, 14, 1, 0}, {14, 1, 1, 0}}},
        {15, 14, -13, false, {{0, 14, 1, 0}, {14, 1, 1, 0}}},
        {15, 14, 4000000000LL, false, {{0, 14, 1, 0}, {14, 1, 1, 0}}},
        // The last slot of type 8 (3 x 10).
        {3, 30, 30, false, {{0, 1, 30, 0}, {1, 2, 1, 0}}},
        // First label only: one page, one label, at the start slot.
        {40, 14, 8, true, {{0, 1, 8, 0}}},
        // Nothing to print: no page at all.
        {0, 14, 8, false, {}},
        {0, 14, 1, true, {}},
    };
    // A worked case: 40 labels from slot 8 of 14 put 14 - 8 + 1 = 7 labels on the first sheet,
    // then 14 and 14, which leaves 40 - 35 = 5 for the fourth sheet.
    for (const Case& c : cases) {
        PrintRunInput in = Labels(c.labels, c.perPage, c.startSlot);
        in.FirstLabelOnly = c.firstOnly;
        PrintRun run(in);
        EXPECT_EQ(Pages(run), c.pages) << c.labels << " labels from slot " << c.startSlot;
        EXPECT_EQ(run.PageCount(), c.pages.size());
        // Page 0 and the page after the last have no value.
        EXPECT_FALSE(run.Page(0));
        EXPECT_FALSE(run.Page(c.pages.size() + 1));
    }
}

TEST(PrintRun, SecondSheetResumesWithItsNumber) {
    PrintRunInput in = Labels(15, 14);
    in.SeqStart = 100;
    PrintRun run(in);
    // 15 labels on sheets of 14 put label 14 first on the second sheet, numbered SeqStart 100 + 14
    // = 114.
    PagePlan second = *run.Page(2);
    RunLabel first = *run.LabelAt(second.FirstLabel);
    EXPECT_EQ(first.Index, 14u);
    EXPECT_EQ(first.Container, 14u);
    EXPECT_EQ(first.SequenceNumber, 114);
}

TEST(PrintRun, TwoSamplesThreeContainersAndABlank) {
    PrintRunInput in;
    in.Samples = 2;
    in.Containers = {3};
    in.BlankAnalyses = 1;
    in.SeqStart = 7;
    PrintRun run(in);
    // There are 3 containers plus 1 blank analysis per sample, so 4 per slot; two samples give 8
    // labels.
    EXPECT_EQ(run.LabelsPerSlot(), 4u);
    ASSERT_EQ(run.LabelCount(), 8u);
    std::vector<RunLabel> labels = Walk(run);
    ASSERT_EQ(labels.size(), 8u);
    // (sample, blank analysis?, analysis, container) in run order.
    const uint64_t expected[8][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 1, 0, 0},
                                     {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 0}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(labels[i].Sample, expected[i][0]) << i;
        EXPECT_EQ(labels[i].BlankAnalysis, expected[i][1] != 0) << i;
        EXPECT_EQ(labels[i].Analysis, expected[i][2]) << i;
        EXPECT_EQ(labels[i].Container, expected[i][3]) << i;
        EXPECT_FALSE(labels[i].BlankSample);
        EXPECT_EQ(labels[i].SequenceNumber, int64_t(7 + i));
    }
}

TEST(PrintRun, WalkAndLookupAgreeWithTheDefinedOrderFromEveryLabel) {
    // Analyses without containers (and a hand-edited negative count) among real ones, blank
    // samples and blank analyses.
    PrintRunInput in;
    in.Samples = 2;
    in.BlankSamples = 2;
    // The positive counts sum to 2 + 1 + 3 = 6, so each slot holds 6 + 2 blank analyses = 8
    // labels, and 4 slots give 32.
    in.Containers = {0, 2, 0, -5, 1, 0, 3, 0};
    in.BlankAnalyses = 2;
    in.SeqStart = -3;
    PrintRun run(in);
    std::vector<RunLabel> expected = Expected(in);
    ASSERT_EQ(run.ContainerSum(), 6u);
    ASSERT_EQ(run.LabelCount(), expected.size());
    EXPECT_EQ(Walk(run), expected);
    // Each label is checked as a start for lookup, for a walk to the end, and for a walk capped at
    // 3.
    for (uint64_t from = 0; from < expected.size(); ++from) {
        EXPECT_EQ(*run.LabelAt(from), expected[from]);
        std::vector<RunLabel> rest(expected.begin() + long(from), expected.end());
        EXPECT_EQ(Walk(run, from), rest) << "from " << from;
        // Near the end the capped walk yields fewer than 3, as many as remain.
        EXPECT_EQ(Walk(run, from, 3).size(), std::min<size_t>(3, rest.size()));
    }
    EXPECT_FALSE(run.LabelAt(expected.size()));
    EXPECT_TRUE(Walk(run, expected.size()).empty());
}

TEST(PrintRun, PageResumesAmongBlankAnalyses) {
    // m = 3 + 3 = 6 labels per sample; sheets of 5: the second sheet starts at the last blank
    // analysis of sample 1, then goes on with sample 2.
    PrintRunInput in;
    in.Samples = 2;
    in.Containers = {3};
    in.BlankAnalyses = 3;
    in.LabelsPerPage = 5;
    PrintRun run(in);
    // There are 2 slots of 6 labels, 12 in all, and ceil(12 / 5) = 3 sheets.
    ASSERT_EQ(run.PageCount(), 3u);
    PagePlan page = *run.Page(2);
    EXPECT_EQ(page.FirstLabel, 5u);
    EXPECT_EQ(page.LabelCount, 5u);
    std::vector<RunLabel> labels = Walk(run, page.FirstLabel, page.LabelCount);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0].Sample, 0u);
    EXPECT_TRUE(labels[0].BlankAnalysis);
    EXPECT_EQ(labels[0].Analysis, 2u);
    EXPECT_EQ(run.LabelsPerSlot() - labels[0].Offset, 1u);  // one blank analysis left
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(labels[i].Sample, 1u);
        EXPECT_FALSE(labels[i].BlankAnalysis);
        EXPECT_EQ(labels[i].Container, i - 1);
    }
    EXPECT_TRUE(labels[4].BlankAnalysis);
    EXPECT_EQ(labels[4].Analysis, 0u);
    // The third sheet holds labels 10 and 11, the last two of the run.
    EXPECT_EQ(*run.Page(3), (PagePlan{10, 2, 1, 0}));
}

TEST(PrintRun, BlankSamplesOnly) {
    PrintRunInput in;
    in.BlankSamples = 2;
    // Each blank sample slot holds 1 + 2 containers + 1 blank analysis = 4 labels, so label i is
    // blank sample i / 4.
    in.Containers = {1, 2};
    in.BlankAnalyses = 1;
    PrintRun run(in);
    ASSERT_EQ(run.LabelCount(), 8u);
    std::vector<RunLabel> labels = Walk(run);
    ASSERT_EQ(labels.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(labels[i].BlankSample);
        EXPECT_EQ(labels[i].Sample, i / 4);
    }
}

TEST(PrintRun, FirstLabelOnlyIsOneLabelWhateverItIs) {
    // With no containers the first label of a slot is its first blank analysis; with 4 it is a
    // container label. Either way exactly one prints.
    for (int32_t containers : {0, 4}) {
        PrintRunInput in = Labels(containers, 0);
        in.BlankAnalyses = 2;
        in.FirstLabelOnly = true;
        PrintRun run(in);
        EXPECT_EQ(run.LabelsToPrint(), 1u);
        std::vector<RunLabel> labels = Walk(run);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].BlankAnalysis, containers == 0);
        EXPECT_EQ(run.PageCount(), 1u);
        EXPECT_EQ(run.Page(1)->LabelCount, 1u);
    }
}

TEST(PrintRun, NoContainersAndNoBlanksPrintsNothing) {
    PrintRunInput in;
    in.Samples = 3;
    in.BlankSamples = 1;
    in.Containers = {0, 0, -2};
    for (uint32_t perPage : {0u, 14u}) {
        in.LabelsPerPage = perPage;
        PrintRun run(in);
        // CheckPrintable counts analyses, not containers, so it passes here while the run itself
        // has no labels and no pages.
        EXPECT_EQ(CheckPrintable(in.Samples, in.BlankSamples, in.Containers.size(), 0),
                  PrintRefusal::None);
        EXPECT_EQ(run.LabelsPerSlot(), 0u);
        EXPECT_EQ(run.LabelCount(), 0u);
        EXPECT_EQ(run.PageCount(), 0u);
        EXPECT_FALSE(run.Page(1));
        EXPECT_FALSE(run.LabelAt(0));
        EXPECT_TRUE(Walk(run).empty());
    }
}

TEST(PrintRun, NegativeContainerCountsPrintNoLabel) {
    PrintRunInput in;
    in.Samples = 1;
    // INT32_MIN and the other negatives each count as zero containers and never turn into a large
    // unsigned count.
    in.Containers = {-1, 2, INT32_MIN, -7};
    in.BlankAnalyses = 1;
    PrintRun run(in);
    EXPECT_EQ(run.ContainerSum(), 2u);
    EXPECT_EQ(run.LabelCount(), 3u);
    std::vector<RunLabel> labels = Walk(run);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Analysis, 1u);
    EXPECT_EQ(labels[1].Analysis, 1u);
    EXPECT_TRUE(labels[2].BlankAnalysis);
}

TEST(PrintRun, CountsBeyond32BitsStayExact) {
    PrintRunInput in;
    in.Samples = 100000;
    in.BlankSamples = 100;
    in.Containers = {INT32_MAX, INT32_MAX, INT32_MAX};
    in.BlankAnalyses = 100;
    in.LabelsPerPage = 14;
    in.SeqStart = INT32_MAX;
    PrintRun run(in);
    // sum = 3 x 2147483647 = 6442450941 and perSlot = 6442451041. Over 100100 slots the total is
    // far past 32 bits, and PageCount is its ceiling over 14.
    const uint64_t sum = 3ull * INT32_MAX;
    const uint64_t perSlot = sum + 100;
    const uint64_t total = 100100ull * perSlot;
    EXPECT_EQ(run.ContainerSum(), sum);
    EXPECT_EQ(run.LabelCount(), total);
    EXPECT_EQ(run.PageCount(), (total + 13) / 14);

    RunLabel last = *run.LabelAt(total - 1);
    EXPECT_TRUE(last.BlankSample);
    EXPECT_EQ(last.Sample, 99u);
    EXPECT_TRUE(last.BlankAnalysis);
    EXPECT_EQ(last.Analysis, 99u);
    EXPECT_EQ(last.SequenceNumber, int64_t(INT32_MAX) + int64_t(total - 1));

    // Past the first analysis of the second sample, and numbers past 2^31 - 1 do not wrap.
    RunLabel r = *run.LabelAt(perSlot + uint64_t(INT32_MAX) + 5);
    EXPECT_EQ(r.Sample, 1u);
    EXPECT_EQ(r.Analysis, 1u);
    EXPECT_EQ(r.Container, 5u);
    std::vector<RunLabel> two = Walk(run, 0, 2);
    // Label 1 is numbered INT32_MAX + 1 = 2147483648 in int64_t.
    EXPECT_EQ(two[1].SequenceNumber, 2147483648LL);

    // The walk crosses from one huge analysis to the next.
    std::vector<RunLabel> across = Walk(run, uint64_t(INT32_MAX) - 1, 2);
    EXPECT_EQ(across[0].Analysis, 0u);
    EXPECT_EQ(across[0].Container, uint64_t(INT32_MAX) - 1);
    EXPECT_EQ(across[1].Analysis, 1u);
    EXPECT_EQ(across[1].Container, 0u);
}

// Each page holds as many labels as fit in 199 inches, and its length is that count times the
// pitch plus 1 inch, never over 200. For example 199 / 1.33 = 149.6 gives 149 labels and 199 /
// 3.33 = 59.8 gives 59.
TEST(PrintRun, ContinuousStockSplitsIntoPagesOfAtMost200Inches) {
    struct Case {
        float pitch;  // inches, single precision as the label types hold it
        int32_t labels;
        bool firstOnly;
        std::vector<std::pair<uint64_t, uint64_t>> pages;  // first label, count
    } cases[] = {
        {1.0f, 12, false, {{0, 12}}},
        {1.0f, 199, false, {{0, 199}}},
        {1.0f, 200, false, {{0, 199}, {199, 1}}},
        {1.0f, 500, false, {{0, 199}, {199, 199}, {398, 102}}},
        {1.33f, 300, false, {{0, 149}, {149, 149}, {298, 2}}},
        {3.33f, 60, false, {{0, 59}, {59, 1}}},
        {1.437f, 139, false, {{0, 138}, {138, 1}}},
        {3.0f, 500, true, {{0, 1}}},
        // The extremes a Test type may have: labels of 0.1 in (as a float, a hair over, so
        // 1989 fit in 199 inches), one label of 199 in.
        {0.1f, 4000, false, {{0, 1989}, {1989, 1989}, {3978, 22}}},
        {199.0f, 2, false, {{0, 1}, {1, 1}}},
        {1.0f, 0, false, {}},
    };
    for (const Case& c : cases) {
        // Start slot 5 is given, but continuous stock has no slots, so FirstSlot stays 1.
        PrintRunInput in = Labels(c.labels, 0, 5);
        in.PitchInches = c.pitch;
        in.FirstLabelOnly = c.firstOnly;
        PrintRun run(in);
        EXPECT_EQ(run.FirstSlot(), 1u);
        std::vector<PagePlan> pages = Pages(run);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.pitch << " x " << c.labels;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].FirstLabel, c.pages[i].first);
            EXPECT_EQ(pages[i].LabelCount, c.pages[i].second);
            EXPECT_EQ(pages[i].FirstSlot, 1u);
            // The length is worked in double from the float pitch, so EXPECT_DOUBLE_EQ sees the
            // same rounding.
            double length = double(c.pages[i].second) * double(c.pitch) + 1.0;
            EXPECT_DOUBLE_EQ(pages[i].LengthInches, length);
            EXPECT_LE(pages[i].LengthInches, 200.0);
        }
        EXPECT_EQ(run.Refusal(), "");
    }
    // A damaged Test type: no pitch, a pitch that would smear labels into one another or
    // pile a whole run onto one endless page, one longer than a page, or not a number (atof
    // reads "inf" and "nan"). The run is refused by name and has no pages at all.
    for (double pitch : {0.0, -1.0, 0.05, 0.0999, 199.5, 1e30,
                         std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Labels(500, 0) makes continuous stock, where the pitch decides the pages.
        PrintRunInput in = Labels(500, 0);
        in.PitchInches = pitch;
        PrintRun run(in);
        EXPECT_EQ(run.PageCount(), 0u) << pitch;
        EXPECT_FALSE(run.Page(1).has_value());
        // The refusal text has to name both the key and the section of the damaged setting.
        EXPECT_NE(run.Refusal().find("NextY"), std::string::npos) << run.Refusal();
        EXPECT_NE(run.Refusal().find("LabelType\\Test"), std::string::npos) << run.Refusal();
    }
    // Laser sheets take their fixed pitch from the type; the input's pitch is not theirs.
    PrintRunInput sheet = Labels(30, 14);
    sheet.PitchInches = 0;
    EXPECT_EQ(PrintRun(sheet).Refusal(), "");
    // Type 1, 12 labels through the driver: 5 x 13 inches, as the Windows program's
    // 1270 x 3302 tenths of a millimetre.
    PrintRunInput in = Labels(12, 0);
    in.PitchInches = 1.0;
    // 12 labels at 1 inch plus 1 inch make a 13-inch page, and 13 x 254 = 3302 tenths of a
    // millimetre.
    EXPECT_EQ(std::lround(PrintRun(in).Page(1)->LengthInches * 254), 3302);
}
