/*
 * Checks that LoadPreviewLabel fills a CLabel from a CSampleDoc's settings and from its first
 * sample and analysis. It also checks that DrawPreviewLabel draws a rounded frame around the
 * label's cell before drawing the label. Each test runs against a SettingsStore in a temporary
 * directory, which SetUp installs as the app settings store and TearDown removes.
 */
#include "labels/PreviewLabel.h"

#include "platform/RecordingCanvas.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "support/TempDir.h"

#include <memory>

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

class PreviewLabel : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<SettingsStore>(dir_.File("settings.ini"));
        SetAppSettingsStore(store_.get());
    }
    // Clears the global pointer before store_ is destroyed with the fixture, so nothing later
    // reaches a freed store.
    void TearDown() override { SetAppSettingsStore(nullptr); }

    test::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    AppSettings settings_;
};

}  // namespace

TEST_F(PreviewLabel, TakesTheProjectAndItsFirstSampleAndAnalysis) {
    CSampleDoc doc(settings_);
    doc.SetLabelType(9);
    doc.SetLine3("Line three");
    doc.SetSampledBy("JRK");
    doc.SetSeqOn(1);
    doc.SetBarCodeOn(1);
    doc.SetSeqStart(42);
    doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    doc.Samples.push_back(std::make_unique<CSample>("MW-2", "Soil"));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));

    CLabel label;
    LoadPreviewLabel(label, doc);
    EXPECT_EQ(label.GetLayout().GetType(), 9);
    EXPECT_EQ(label.GetLine3(), "Line three");
    EXPECT_EQ(label.GetSampledBy(), "JRK");
    // Sequence start 42 is printed as eight zero-padded digits; the bar code text adds the start
    // and stop asterisks around them.
    EXPECT_EQ(label.GetSeqText(), "00000042");
    EXPECT_EQ(label.GetBarCodeText(), "*00000042*");
    EXPECT_EQ(label.GetSample().GetName(), "MW-1");
    EXPECT_EQ(label.GetAnalysis().GetName(), "Metals");

    // A project without records leaves the label the ones it had: the test sample and
    // analysis at first, the previous project's first ones later.
    CSampleDoc empty(settings_);
    empty.SetLabelType(9);
    LoadPreviewLabel(label, empty);
    EXPECT_EQ(label.GetSample().GetName(), "MW-1");
    EXPECT_EQ(label.GetAnalysis().GetName(), "Metals");
    // This project never turns the bar code on, so its text is empty even though the old sample
    // and analysis stay.
    EXPECT_EQ(label.GetBarCodeText(), "");
    CLabel fresh;
    LoadPreviewLabel(fresh, empty);
    EXPECT_EQ(fresh.GetSample().GetName(), "Test Sample");
    EXPECT_EQ(fresh.GetAnalysis().GetName(), "Test Analysis");
}

TEST_F(PreviewLabel, FramesTheLabelCellThenDrawsTheLabel) {
    CSampleDoc doc(settings_);
    doc.SetLabelType(9);
    doc.SetBarCodeOn(1);
    doc.SetSeqStart(42);
    CLabel label;
    LoadPreviewLabel(label, doc);
    label.SetResolution(kPreviewUnitsPerInch, kPreviewUnitsPerInch);
    label.SetOrigin(kPreviewLeftUnits, kPreviewTopUnits);

    RecordingCanvas canvas;
    DrawPreviewLabel(canvas, label, kPreviewCornerUnits);
    ASSERT_FALSE(canvas.calls.empty());
    const CanvasCall& frame = canvas.calls.front();
    EXPECT_EQ(frame.kind, CanvasCall::Kind::RoundRect);
    // Type 9 at 90 per inch: a 4.19 x 1.33 in cell is 377 x 120 units.
    EXPECT_EQ(frame.x, 20);
    EXPECT_EQ(frame.y, 30);
    // x2 and y2 are a width and a height, not a far corner, as the bar check below adds x and x2
    // to get a right edge.
    EXPECT_EQ(frame.x2, 377);
    EXPECT_EQ(frame.y2, 120);
    // The bar code ends at RightX (3.82 in = 344 units) from the label's corner.
    const auto bars = canvas.Of(CanvasCall::Kind::Fill);
    // Ten Code 39 characters in "*00000042*", at five bars each, make 50 filled rectangles; 3.82 x
    // 90 = 343.8 rounds to 344.
    ASSERT_EQ(bars.size(), 50u);
    EXPECT_EQ(bars.back().x + bars.back().x2, 20 + 344);
}
