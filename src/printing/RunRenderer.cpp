/*
 * Builds a PrintRun from the document and request, then walks it with RunCursor to fill one CLabel
 * per label. MakeLabel sets what every label shares, Fill sets each label's sample and analysis,
 * and Advance moves the label on between labels. DrawPage draws one page's labels on an offset
 * canvas. SendRaw hands each label's dot-matrix text to RunRawJobs. Refusal checks the plan and
 * the bar code's first and last number.
 */
#include "printing/RunRenderer.h"

#include "labels/CLabelLayout.h"
#include "labels/SymbolPlacement.h"
#include "platform/OffsetCanvas.h"
#include "platform/Saturate.h"
#include "printing/RunCursor.h"

namespace vintrel {
PrintRunInput MakeRunInput(const CSampleDoc& doc, const RunRequest& request) {
    CLabelLayout layout(doc.GetLabelType());
    PrintRunInput in;
    in.Samples = doc.Samples.size();
    in.BlankSamples = request.BlankSamples;
    for (const auto& a : doc.Analyses) {
        in.Containers.push_back(a->GetContainers());
        in.AnalysisNames.push_back(a->GetName());
    }
    in.BlankAnalyses = request.BlankAnalyses;
    // A zero or negative count from the layout becomes 0, the continuous-stock value.
    in.LabelsPerPage = uint32_t(layout.LabelsPerPage() > 0 ? layout.LabelsPerPage() : 0);
    in.StartSlot = request.StartSlot;
    in.FirstLabelOnly = request.FirstLabelOnly;
    in.SeqStart = doc.GetSeqStart();
    in.PitchInches = layout.Inches(Geo::NextY);
    in.RangeFirst = request.RangeFirst;
    in.RangeCount = request.RangeCount;
    return in;
}

RunRenderer::RunRenderer(const CSampleDoc& doc, const RunRequest& request)
    : doc_(doc), request_(request), run_(MakeRunInput(doc, request)) {}

CLabel RunRenderer::MakeLabel() const {
    CLabel label(doc_.GetLabelType(), doc_.GetLine1(), doc_.GetLine2(), doc_.GetLine3(),
                 doc_.GetLine4(), doc_.GetSampledBy());
    label.SetDateText(request_.DateText);
    label.SetTimeText(request_.TimeText);
    label.SetSymbology(request_.BarCodeSymbology);
    label.SetDotsPerInch(request_.DotsPerInch);
    return label;
}

std::string RunRenderer::Refusal(int32_t xDpi, int32_t yDpi) const {
    if (std::string why = run_.Refusal(); !why.empty()) {
        return why;
    }
    const uint64_t labels = run_.LabelsToPrint();
    // Code 39, bar codes switched off or an empty run need no bar-code check.
    if (request_.BarCodeSymbology == Symbology::Code39 || doc_.GetBarCodeOn() == 0 || labels == 0) {
        return {};
    }
    CLabel label = MakeLabel();
    label.SetResolution(xDpi, yDpi);
    label.SetPosition(1);
    const int64_t first = int64_t(doc_.GetSeqStart()) + int64_t(run_.FirstPrinted());
    // Without sequence numbering every label carries the first number. SeqStart 100, FirstPrinted
    // 5 and 20 labels give 105 and 124 with numbering, and 105 twice without it.
    const int64_t last = doc_.GetSeqOn() != 0 ? first + int64_t(labels) - 1 : first;
    for (int64_t number : {first, last}) {
        label.SetNumbering(doc_.GetSeqOn() != 0, true, SaturateToInt32(number));
        if (std::string why = label.BarCodeProblem(); !why.empty()) {
            return why;
        }
    }
    return {};
}

void RunRenderer::Fill(CLabel& label, const RunLabel& at) const {
    if (at.BlankSample) {
        label.SetSample("", "");
    } else {
        label.SetSample(*doc_.Samples[at.Sample]);
    }
    if (at.BlankAnalysis) {
        // The count handed to a blank analysis is Ba; the label does not print it.
        label.SetAnalysis("", "", int32_t(request_.BlankAnalyses));
    } else {
        label.SetAnalysis(*doc_.Analyses[at.Analysis]);
    }
}

uint64_t RunRenderer::DrawPage(Canvas& target, uint64_t page, int32_t xDpi, int32_t yDpi,
                               const RunProgress& progress) const {
    auto plan = run_.Page(page);
    // A page outside the plan, or one without labels, draws nothing and returns 0.
    if (!plan || plan->LabelCount == 0) {
        return 0;
    }
    // For a printer whose dots are known, the offsets are whole dots: the codes stay on them.
    auto offset = [this](double inches, int32_t dpi) {
        const int32_t grid =
            request_.DotsPerInch > 0 ? BarCodeGridUnits(dpi, request_.DotsPerInch) : 1;
        // The offset is counted at dpi / grid and multiplied back, so it is a multiple of grid:
        // with dpi 600 and grid 2 it is counted at 300 per inch and doubled.
        return grid > 1 ? OffsetUnits(inches, dpi / grid) * grid : OffsetUnits(inches, dpi);
    };
    OffsetCanvas canvas(target, offset(request_.Offsets.XInches, xDpi),
                        offset(request_.Offsets.YInches, yDpi));
    CLabel label = MakeLabel();
    label.SetResolution(xDpi, yDpi);
    // Numbering starts from the page's first label in the whole run, so a later page continues the
    // count.
    label.SetNumbering(doc_.GetSeqOn() != 0, doc_.GetBarCodeOn() != 0,
                       SaturateToInt32(int64_t(doc_.GetSeqStart()) + int64_t(plan->FirstLabel)));
    label.SetPosition(plan->FirstSlot);
    // On a sheet each label is cut at its own cell, so an over-long text never prints onto
    // the next label. Continuous stock has no neighbour to protect.
    const bool clip = LabelsPerPage() > 0;
    const LabelSize cell = label.GetLabelSize();
    // Counts the labels of the run on earlier pages, so progress gets a running total. The third
    // label of a page starting 40 labels after the first printed reports 43.
    const uint64_t before = plan->FirstLabel - run_.FirstPrinted();
    const uint64_t total = run_.LabelsToPrint();
    uint64_t drawn = 0;
    for (RunCursor c(run_, plan->FirstLabel, plan->LabelCount); !c.AtEnd(); c.Next()) {
        Fill(label, c.Label());
        if (clip) {
            canvas.SetClip(
                {label.GetOriginX(), label.GetOriginY(), cell.widthUnits, cell.heightUnits});
        }
        label.Draw(canvas);
        ++drawn;
        label.Advance();
        // The label drawn before a stop is counted, and the clip is still reset below.
        if (progress && !progress(before + drawn, total)) {
            break;
        }
    }
    if (clip) {
        // Leaves the canvas without the last label's cell as its clip.
        canvas.ResetClip();
    }
    return drawn;
}

RawRunResult RunRenderer::SendRaw(RawSink& sink, int32_t driver,
                                  const RunProgress& progress) const {
    CLabel label = MakeLabel();
    label.SetDriver(driver);
    // A range starts with the number its first label has in the whole run.
    label.SetNumbering(doc_.GetSeqOn() != 0, doc_.GetBarCodeOn() != 0,
                       SaturateToInt32(int64_t(doc_.GetSeqStart()) + int64_t(run_.FirstPrinted())));
    // The lambda shares one label across calls, so the numbering stays right only while RunRawJobs
    // calls it once per label in run order.
    return RunRawJobs(
        run_,
        [&](const RunLabel& at) {
            Fill(label, at);
            std::string bytes = label.GetDotMatrixText();
            label.Advance();
            return bytes;
        },
        sink, progress);
}

}  // namespace vintrel
