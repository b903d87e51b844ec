// Label drawing, dot-matrix text and the run plan, from fuzzed settings and a fuzzed project:
// the settings text gives the Test type's geometry, the fonts and the bar code's symbology,
// the project its label type (any number: most are the Test type), texts, counts and numbering. The
// first and last page of the run are drawn into the recording canvas (measuring its texts, so
// that wide ones are narrowed) at a fuzzed resolution, and
// the first labels of the raw run are made for a fuzzed driver. Nothing touches the disk: the
// settings store lives in memory, and the raw streams go to a sink that only counts.
//
// Input: settings text, a NUL byte, project bytes; the last bytes of the input (taken from
// the end) choose the driver, resolution, blank counts, start slot and first-label-only.

#include "FuzzSupport.h"
#include "labels/CLabel.h"
#include "labels/LabelTextFit.h"
#include "labels/Symbology.h"
#include "platform/RecordingCanvas.h"
#include "platform/SettingsStore.h"
#include "printing/PrintRun.h"
#include "printing/RawSink.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vintrel;

namespace {

class CountingSink : public RawSink {
public:
    std::string Destination() const override { return "counter"; }
    uint64_t bytes = 0;

protected:
    bool DoSend(const std::string& stream, std::string&) override {
        bytes += stream.size();
        return true;
    }
};

// Enough raw labels to step through numbering, positions and blanks without making a long
// run the fuzzer's whole time.
constexpr uint64_t kRawLabels = 40;

void CheckPage(const PrintRun& run, uint64_t n) {
    auto plan = run.Page(n);
    if (!plan) {
        fuzz::Broken("a page within the page count has no plan");
    }
    if (run.IsContinuous() && plan->LengthInches > PrintRun::kMaxContinuousPageInches) {
        fuzz::Broken("a continuous page is longer than the page limit");
    }
    if (plan->LabelCount == 0) {
        fuzz::Broken("a page of the run holds no label");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SilentReporter silent;
    static ScopedReporter quiet(silent);

    FuzzedDataProvider in(data, size);
    const int32_t driver = in.ConsumeIntegralInRange<int32_t>(0, 4);
    const int32_t xDpi = in.ConsumeIntegral<int32_t>();
    const int32_t yDpi = in.ConsumeIntegral<int32_t>();
    RunRequest request;
    request.BlankSamples = in.ConsumeIntegralInRange<uint64_t>(0, 100);
    request.BlankAnalyses = in.ConsumeIntegralInRange<uint64_t>(0, 100);
    request.StartSlot = in.ConsumeIntegral<int8_t>();
    request.FirstLabelOnly = in.ConsumeBool();
    request.DateText = "12/15/26";
    std::string rest = in.ConsumeRemainingBytesAsString();
    size_t nul = rest.find('\0');
    std::string settingsText = rest.substr(0, nul);
    std::string project = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    SettingsStore store = SettingsStore::FromText(settingsText);
    SetAppSettingsStore(&store);
    AppSettings settings;
    settings.LoadSettings(store, "/");
    CSampleDoc doc(settings);
    doc.ReadProjectBytes(project);
    request.BarCodeSymbology = ChosenSymbology(settings);

    RunRenderer renderer(doc, request);
    const PrintRun& run = renderer.Run();
    (void)renderer.Refusal(xDpi, yDpi);
    const uint64_t pages = run.PageCount();
    if (pages > 0 && !run.Refusal().empty()) {
        fuzz::Broken("a refused run has pages");
    }
    RecordingCanvas canvas;
    // Metrics of its own, so that the labels measure their texts and narrow the wide ones.
    canvas.charWidthEm = Canvas::kAverageCharWidthEm;
    for (uint64_t page : {uint64_t(1), pages}) {
        if (page == 0 || page > pages) {
            continue;
        }
        CheckPage(run, page);
        canvas.calls.clear();
        uint64_t drawn = renderer.DrawPage(canvas, page, xDpi, yDpi);
        if (drawn != run.Page(page)->LabelCount) {
            fuzz::Broken("a page drew another number of labels than its plan holds");
        }
    }

    if (driver < 4) {
        CountingSink sink;
        RawRunResult result = renderer.SendRaw(
            sink, driver, [](uint64_t done, uint64_t) { return done < kRawLabels; });
        if (!result.Refused && result.Sent != result.Labels) {
            fuzz::Broken("the raw run lost labels on a sink that takes everything");
        }
    }

    // The preview's label of the document's type, at the fuzzed resolution.
    CLabel label(doc.GetLabelType(), doc.GetLine1(), doc.GetLine2(), doc.GetLine3(), doc.GetLine4(),
                 doc.GetSampledBy());
    label.SetResolution(xDpi, yDpi);
    label.SetNumbering(true, true, doc.GetSeqStart());
    label.SetSymbology(request.BarCodeSymbology);
    (void)label.BarCodeProblem();
    label.SetOrigin(0, 0);
    canvas.calls.clear();
    label.Draw(canvas);
    for (const CanvasCall& c : canvas.calls) {
        if (c.widthScale < kNarrowestGlyphs || c.widthScale > 1.0) {
            fuzz::Broken("a text was drawn narrower than the narrowest or wider than itself");
        }
    }
    label.SetDriver(driver);
    (void)label.GetDotMatrixText();

    SetAppSettingsStore(nullptr);
    return 0;
}
