// On a laser sheet every label is drawn clipped to its own cell; continuous stock, the
// calibration sheet and the Preview page's label are never clipped.

#include "printing/RunRenderer.h"

#include "labels/CLabelLayout.h"
#include "labels/PreviewLabel.h"
#include "platform/RecordingCanvas.h"
#include "printing/CalibrationSheet.h"
#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vintrel;

namespace {

bool Inside(const CanvasRect& r, int x, int y) {
    return x >= r.xUnits && x <= r.xUnits + r.widthUnits && y >= r.yUnits &&
           y <= r.yUnits + r.heightUnits;
}

bool Draws(const CanvasCall& c) {
    return c.kind == CanvasCall::Kind::Text || c.kind == CanvasCall::Kind::Line ||
           c.kind == CanvasCall::Kind::Fill || c.kind == CanvasCall::Kind::RoundRect;
}

}  // namespace

TEST(LabelCellClip, EachLabelOnASheetIsDrawnInsideAClipEqualToItsCell) {
    test::ScopedSettings settings;
    AppSettings app;
    const int xDpi = 600, yDpi = 300;
    struct Case {
        const char* what;
        int32_t type;
        int64_t startSlot;
        uint64_t page;
        CalibrationOffsets offsets;
        uint32_t firstSlot;  // the slot of the page's first label
        int32_t firstNumber;
    } cases[] = {
        // 2 samples x 4 containers = 8 labels; 3 samples make 12.
        {"type 9 from slot 1", 9, 1, 1, {}, 1, 1001},
        {"type 9 from slot 10 (row 5, column 2)", 9, 10, 1, {}, 10, 1001},
        {"type 9, the second sheet", 9, 10, 2, {}, 1, 1006},
        {"type 8, three across", 8, 2, 1, {}, 2, 1001},
        {"type 13, moved by calibration offsets", 13, 1, 1, {0.25, -0.1}, 1, 1001},
    };
    for (const Case& c : cases) {
        test::ProjectParts parts;
        parts.labelType = c.type;
        parts.samples = {"MW-1", "MW-2", "MW-3"};
        auto doc = test::MakeDoc(app, parts);
        RunRequest request;
        request.StartSlot = c.startSlot;
        request.Offsets = c.offsets;
        RunRenderer renderer(*doc, request);
        RecordingCanvas canvas;
        const uint64_t drawn = renderer.DrawPage(canvas, c.page, xDpi, yDpi);
        ASSERT_GT(drawn, 0u) << c.what;

        CLabelLayout layout(c.type);
        layout.SetResolution(xDpi, yDpi);
        const int across = layout.Across();
        const int dx = int(std::lround(c.offsets.XInches * xDpi));
        const int dy = int(std::lround(c.offsets.YInches * yDpi));
        auto cellOf = [&](uint32_t slot) {
            const int row = int(slot - 1) / across, column = int(slot - 1) % across;
            return CanvasRect{layout.Units(Geo::PageX) + column * layout.Units(Geo::NextX) + dx,
                              layout.Units(Geo::PageY) + row * layout.Units(Geo::NextY) + dy,
                              layout.Units(Geo::NextX), layout.Units(Geo::NextY)};
        };

        // One clip per label, set before anything of the label is drawn, lifted at the end.
        ASSERT_EQ(canvas.Of(CanvasCall::Kind::SetClip).size(), drawn) << c.what;
        EXPECT_EQ(canvas.calls.back().kind, CanvasCall::Kind::ResetClip) << c.what;
        int label = -1;
        for (const CanvasCall& call : canvas.calls) {
            if (call.kind == CanvasCall::Kind::SetClip) {
                ++label;
                continue;
            }
            if (!Draws(call)) {
                continue;
            }
            ASSERT_GE(label, 0) << c.what << ": drawn before the first clip";
            const CanvasRect cell = cellOf(c.firstSlot + uint32_t(label));
            ASSERT_TRUE(call.clip.has_value()) << c.what << ", label " << label;
            EXPECT_EQ(*call.clip, cell) << c.what << ", label " << label;
            // A label of ordinary length is drawn whole: every anchor lies in its cell.
            EXPECT_TRUE(Inside(cell, call.x, call.y)) << c.what << ", label " << label;
            if (call.kind == CanvasCall::Kind::Line) {
                EXPECT_TRUE(Inside(cell, call.x2, call.y2)) << c.what << ", label " << label;
            }
            // Its own number, not a neighbour's, is drawn in the cell.
            if (call.kind == CanvasCall::Kind::Text && call.text.rfind("0000", 0) == 0) {
                EXPECT_EQ(call.text, Format("%08d", c.firstNumber + label)) << c.what;
            }
        }
        EXPECT_EQ(label + 1, int(drawn)) << c.what;
    }
}

TEST(LabelCellClip, ContinuousStockTheCalibrationSheetAndThePreviewAreNotClipped) {
    test::ScopedSettings settings;
    AppSettings app;
    test::ProjectParts parts;
    parts.labelType = 2;  // continuous stock through the driver
    auto doc = test::MakeDoc(app, parts);

    RecordingCanvas continuous;
    EXPECT_GT(RunRenderer(*doc, RunRequest{}).DrawPage(continuous, 1, 300, 300), 0u);
    // The calibration sheet draws across the whole sheet: outlines, rulers and numbers.
    RecordingCanvas calibration;
    DrawCalibrationSheet(calibration, 9, 300, 300, {}, 8.3, 10.8);
    RecordingCanvas preview;
    CLabel label;
    label.SetResolution(96, 96);
    label.SetOrigin(10, 10);
    DrawPreviewLabel(preview, label, 12);

    for (const RecordingCanvas* canvas : {&continuous, &calibration, &preview}) {
        EXPECT_FALSE(canvas->calls.empty());
        for (const CanvasCall& call : canvas->calls) {
            EXPECT_NE(call.kind, CanvasCall::Kind::SetClip);
            EXPECT_FALSE(call.clip.has_value());
        }
    }
}
