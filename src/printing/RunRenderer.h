#pragma once
// Turns the labels of a print run into drawings and byte streams: the one place where a run's
// samples, analyses and blanks meet a CLabel. Laser sheets, continuous stock through the
// driver, the preview and raw jobs all go through here.

#include "labels/CLabel.h"
#include "labels/Symbology.h"
#include "platform/Canvas.h"
#include "printing/Calibration.h"
#include "printing/PrintRun.h"
#include "printing/RawRun.h"
#include "printing/RunProgress.h"
#include "project/CSampleDoc.h"

#include <cstdint>
#include <string>

namespace vintrel {

struct RunRequest {
    uint64_t BlankSamples = 0;   // Bs, 0 to 100 on the Sample page
    uint64_t BlankAnalyses = 0;  // Ba, 0 to 100 on the Analysis page
    int64_t StartSlot = 1;       // laser sheets; outside the sheet means slot 1
    bool FirstLabelOnly = false;
    // The label date and time (Windows-1252); empty texts print write-in blanks.
    std::string DateText;
    std::string TimeText;
    // Calibration offsets of the destination: everything drawn moves by them. Raw jobs are
    // not moved.
    CalibrationOffsets Offsets;
    // Only labels RangeFirst .. RangeFirst + RangeCount - 1 of the whole run (from 0).
    uint64_t RangeFirst = 0;
    uint64_t RangeCount = UINT64_MAX;
    // The bar code's symbology (the user's setting, or vintrel-batch print --symbology).
    Symbology BarCodeSymbology = Symbology::Code39;
    // The destination printer's dots per inch (a queue's printer-resolution): bars and
    // modules are whole dots of it. 0: the drawing's own grid (CLabel::SetDotsPerInch).
    int32_t DotsPerInch = 0;
};

class RunRenderer {
public:
    // The document must outlive the renderer; it is read as each label is made.
    RunRenderer(const CSampleDoc& doc, const RunRequest& request);

    const PrintRun& Run() const { return run_; }
    int32_t LabelType() const { return doc_.GetLabelType(); }
    // Labels per sheet (Across x Down); 0 on continuous stock.
    uint32_t LabelsPerPage() const { return run_.Input().LabelsPerPage; }
    // The request's DotsPerInch: the printer the pages are drawn for, 0 when not known.
    int32_t DotsPerInch() const { return request_.DotsPerInch; }

    // Draws page n (from 1) of the run on a canvas of xDpi x yDpi device units per inch whose
    // origin is the printable area's top-left corner, moved by the request's offsets.
    // progress, when given, hears of each label once it is drawn (labels of the run drawn so
    // far, earlier pages included, and the labels the run prints) and may stop the page
    // there: a long run stops between two labels, not only between pages. Returns the labels
    // drawn.
    uint64_t DrawPage(Canvas& canvas, uint64_t page, int32_t xDpi, int32_t yDpi,
                      const RunProgress& progress = {}) const;

    // Why the run cannot be drawn at xDpi x yDpi, in one line: the plan's refusal, or a bar
    // code its symbology cannot print there (CLabel::BarCodeProblem of the run's first and
    // last number, the shortest and the longest). Empty when it can.
    std::string Refusal(int32_t xDpi, int32_t yDpi) const;

    // Sends the whole run (or its first label) to a raw sink as dot-matrix streams for the
    // driver (0 to 3): one stream per label. progress, when given, hears of each label once
    // it has gone out (labels done, labels in the run) and may stop the run there.
    RawRunResult SendRaw(RawSink& sink, int32_t driver, const RunProgress& progress = {}) const;

private:
    CLabel MakeLabel() const;
    void Fill(CLabel& label, const RunLabel& at) const;

    const CSampleDoc& doc_;
    RunRequest request_;
    PrintRun run_;
};

// The run's input from a document and a request: counts, sheet size and pitch of the type.
PrintRunInput MakeRunInput(const CSampleDoc& doc, const RunRequest& request);

}  // namespace vintrel
