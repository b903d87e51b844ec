// Reprinting part of a run, calibration offsets on drawn pages, and stopping a page between
// two labels.

#include "printing/RunRenderer.h"

#include "platform/RecordingCanvas.h"
#include "printing/RunCursor.h"
#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

PrintRunInput RunOf(uint64_t samples, std::vector<int32_t> containers, uint64_t blankAnalyses,
                    uint32_t perPage, int64_t startSlot, uint64_t first, uint64_t count) {
    PrintRunInput in;
    in.Samples = samples;
    in.Containers = std::move(containers);
    in.BlankAnalyses = blankAnalyses;
    in.LabelsPerPage = perPage;
    in.StartSlot = startSlot;
    in.SeqStart = 1001;
    in.RangeFirst = first;
    in.RangeCount = count;
    return in;
}

}  // namespace

TEST(RunRange, ARangeKeepsEachLabelsPlaceInTheWholeRunAndStartsAtTheStartSlot) {
    struct Case {
        const char* what;
        PrintRunInput in;
        uint64_t printed;
        std::vector<PagePlan> pages;
    } cases[] = {
        // 3 samples x (3 + 1 blank) = 12 labels on sheets of 14.
        {"labels 5-9 from slot 1", RunOf(3, {3}, 1, 14, 1, 4, 5), 5, {{4, 5, 1, 0}}},
        {"labels 5-9 from slot 12 spill onto a second sheet",
         RunOf(3, {3}, 1, 14, 12, 4, 5),
         5,
         {{4, 3, 12, 0}, {7, 2, 1, 0}}},
        {"a range past the end stops at the last label",
         RunOf(3, {3}, 1, 14, 1, 10, 50),
         2,
         {{10, 2, 1, 0}}},
        {"a range that starts past the end prints nothing", RunOf(3, {3}, 1, 14, 1, 12, 1), 0, {}},
        {"continuous stock", RunOf(2, {2}, 0, 0, 1, 1, 2), 2, {{1, 2, 1, 3.0}}},
    };
    for (const Case& c : cases) {
        PrintRun run(c.in);
        EXPECT_EQ(run.LabelsToPrint(), c.printed) << c.what;
        EXPECT_TRUE(run.IsPartial()) << c.what;
        ASSERT_EQ(run.PageCount(), c.pages.size()) << c.what;
        for (size_t n = 0; n < c.pages.size(); ++n) {
            EXPECT_EQ(*run.Page(n + 1), c.pages[n]) << c.what << ", page " << n + 1;
        }
        // The walk yields exactly the range, each label as the whole run has it.
        PrintRunInput whole = c.in;
        whole.RangeFirst = 0;
        whole.RangeCount = UINT64_MAX;
        PrintRun full(whole);
        EXPECT_FALSE(full.IsPartial());
        uint64_t l = c.in.RangeFirst;
        for (RunCursor cursor(run); !cursor.AtEnd(); cursor.Next(), ++l) {
            EXPECT_EQ(cursor.Label(), *full.LabelAt(l)) << c.what;
        }
        EXPECT_EQ(l, c.in.RangeFirst + c.printed) << c.what;
        // A cursor asked for labels outside the range yields none.
        EXPECT_TRUE(RunCursor(run, 0).AtEnd() || c.in.RangeFirst == 0) << c.what;
    }

    // First label only keeps to the first label of the range.
    PrintRunInput in = RunOf(3, {3}, 1, 14, 1, 6, 3);
    in.FirstLabelOnly = true;
    PrintRun run(in);
    ASSERT_EQ(run.LabelsToPrint(), 1u);
    RunCursor cursor(run);
    EXPECT_EQ(cursor.Label().SequenceNumber, 1007);
}

TEST(RunRange, RangedPagesAndRawStreamsCarryTheWholeRunsNumbers) {
    test::ScopedSettings settings;
    AppSettings app;
    test::ProjectParts parts;
    parts.labelType = 9;  // 2 x 7
    parts.samples = {"MW-1", "MW-2", "MW-3"};
    parts.analyses = {{"VOCs", 3}, {"Metals", 1}};  // 12 labels, numbers 1001..1012
    auto doc = test::MakeDoc(app, parts);
    RunRequest request;
    request.RangeFirst = 5;  // labels 6..9: MW-2's 2nd and 3rd VOCs, its Metals, MW-3's 1st
    request.RangeCount = 4;
    request.StartSlot = 3;
    RunRenderer renderer(*doc, request);
    RecordingCanvas canvas;
    EXPECT_EQ(renderer.DrawPage(canvas, 1, 300, 300), 4u);
    std::vector<std::string> numbers, samples;
    for (const CanvasCall& call : canvas.Of(CanvasCall::Kind::Text)) {
        if (call.text.rfind("0000", 0) == 0) {
            numbers.push_back(call.text);
        }
        if (call.text.rfind("MW-", 0) == 0) {
            samples.push_back(call.text.substr(0, 4));
        }
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"00001006", "00001007", "00001008", "00001009"}));
    EXPECT_EQ(samples, (std::vector<std::string>{"MW-2", "MW-2", "MW-2", "MW-3"}));
    // The first of them sits in slot 3: row 2, column 1 of the sheet.
    RecordingCanvas slot1;
    RunRenderer(*doc, RunRequest{}).DrawPage(slot1, 1, 300, 300);
    const CanvasCall* first = canvas.FindText("00001006");
    const CanvasCall* third = slot1.FindText("00001003");
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->x, third->x);
    EXPECT_EQ(first->y, third->y);
}

TEST(CalibrationOffsets, MoveEverythingDrawnByWholeDeviceUnits) {
    test::ScopedSettings settings;
    AppSettings app;
    auto doc = test::MakeDoc(app, test::ProjectParts{});
    RecordingCanvas plain;
    RunRenderer(*doc, RunRequest{}).DrawPage(plain, 1, 600, 300);
    struct Case {
        double x, y;
        int dx, dy;  // at 600 x 300 units per inch
    } cases[] = {{0.25, 0.1, 150, 30}, {-0.5, 0.5, -300, 150}, {0.01, -0.01, 6, -3}};
    for (const Case& c : cases) {
        RunRequest request;
        request.Offsets = {c.x, c.y};
        RecordingCanvas moved;
        RunRenderer(*doc, request).DrawPage(moved, 1, 600, 300);
        ASSERT_EQ(moved.calls.size(), plain.calls.size());
        for (size_t i = 0; i < plain.calls.size(); ++i) {
            const CanvasCall& a = plain.calls[i];
            const CanvasCall& b = moved.calls[i];
            if (a.kind == CanvasCall::Kind::SetFont || a.kind == CanvasCall::Kind::SetAlign ||
                a.kind == CanvasCall::Kind::ResetClip) {
                continue;
            }
            // The clip in force moves too: a label is still cut at its own cell.
            ASSERT_EQ(a.clip.has_value(), b.clip.has_value()) << i;
            if (a.clip) {
                EXPECT_EQ(b.clip->xUnits - a.clip->xUnits, c.dx) << i;
                EXPECT_EQ(b.clip->yUnits - a.clip->yUnits, c.dy) << i;
            }
            EXPECT_EQ(b.x - a.x, c.dx) << i;
            EXPECT_EQ(b.y - a.y, c.dy) << i;
            if (a.kind == CanvasCall::Kind::Line) {  // both ends move
                EXPECT_EQ(b.x2 - a.x2, c.dx) << i;
                EXPECT_EQ(b.y2 - a.y2, c.dy) << i;
            } else {  // sizes do not change
                EXPECT_EQ(b.x2, a.x2) << i;
                EXPECT_EQ(b.y2, a.y2) << i;
            }
        }
    }
}

TEST(RunRenderer, ProgressHearsEveryLabelOfTheRunAndStopsThePageBetweenTwo) {
    test::ScopedSettings settings;
    AppSettings app;
    test::ProjectParts parts;
    parts.labelType = 9;  // 2 x 7
    parts.samples.assign(5, "MW");
    auto doc = test::MakeDoc(app, parts);  // 20 labels
    RunRequest request;
    request.RangeFirst = 2;  // labels 3..20: 14 on the first sheet, 4 on the second
    RunRenderer renderer(*doc, request);

    // Counts go on from the earlier pages and end at the labels the run prints.
    std::vector<std::pair<uint64_t, uint64_t>> heard;
    RecordingCanvas second;
    EXPECT_EQ(renderer.DrawPage(second, 2, 300, 300,
                                [&](uint64_t done, uint64_t total) {
                                    heard.emplace_back(done, total);
                                    return true;
                                }),
              4u);
    EXPECT_EQ(heard,
              (std::vector<std::pair<uint64_t, uint64_t>>{{15, 18}, {16, 18}, {17, 18}, {18, 18}}));

    // Answering false after the fifth label leaves the other nine of the sheet undrawn.
    RecordingCanvas stopped;
    EXPECT_EQ(
        renderer.DrawPage(stopped, 1, 300, 300, [](uint64_t done, uint64_t) { return done < 5; }),
        5u);
    EXPECT_NE(stopped.FindText("00001007"), nullptr);  // the fifth label of the range
    EXPECT_EQ(stopped.FindText("00001008"), nullptr);
}
