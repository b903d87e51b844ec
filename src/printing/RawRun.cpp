/*
 * Sends a print run as raw label streams, one per label, through a RawSink, and reports the
 * outcome. The run's cursor picks each label and streamOf turns it into bytes. The sink sends them
 * and keeps count of what arrived. The outcome records how many labels did not arrive, the first
 * error, and the run position of the first label missing, and a warning is shown when any are
 * missing.
 */
#include "printing/RawRun.h"

#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "printing/RunCursor.h"

namespace vintrel {

RawRunResult RunRawJobs(const PrintRun& run, const LabelStream& streamOf, RawSink& sink,
                        const RunProgress& progress) {
    RawRunResult result;
    const uint64_t total = run.LabelsToPrint();
    // A refused run sends nothing: every label counts as failed and the refusal is the only
    // reason.
    if (std::string refusal = run.Refusal(); !refusal.empty()) {
        result.Labels = total;
        result.Failed = total;
        result.FirstError = refusal;
        result.Refused = true;
        Report(kAppCaption, refusal, MessageIcon::Warning);
        return result;
    }
    uint64_t handed = 0;
    bool failed = false;
    for (RunCursor cursor(run); !cursor.AtEnd(); cursor.Next()) {
        if (!sink.Send(streamOf(cursor.Label()))) {
            failed = true;
            break;
        }
        ++handed;
        // A cancel that arrives after the last label is handed over is ignored, so the run
        // finishes normally.
        if (progress && !progress(handed, total) && handed < total) {
            result.Cancelled = true;
            break;
        }
    }
    if (result.Cancelled) {
        // Stop on cancel, Finish otherwise, including after a failure.
        sink.Stop();
    } else {
        sink.Finish();
    }
    // A failure ends the run: every label from the failed one on counts as not sent.
    result.Labels = failed ? total : handed;
    result.Sent = sink.SentCount();
    // On cancel, Labels counts only the labels handed over, so the labels never handed over are
    // not counted as failures.
    result.Failed = result.Labels - result.Sent;
    result.FirstError = sink.FirstError();
    if (result.Failed > 0) {
        // The labels that arrived are the first Sent of the run (or of its range).
        result.FirstUnsent = run.FirstPrinted() + result.Sent + 1;
        Report(kAppCaption, RawRunFailureText(result, sink.Destination()), MessageIcon::Warning);
    }
    return result;
}

std::string RawRunFailureText(const RawRunResult& result, const std::string& destination) {
    if (result.Ok()) {
        return {};
    }
    if (result.Refused) {
        return result.FirstError;
    }
    // Example: 2 of 10 labels did not reach "Q": followed by the first error, then ". The first
    // label not printed is number 24 of the run."
    std::string text = Format("%llu of %llu label%s did not reach \"%s\"",
                              (unsigned long long)result.Failed, (unsigned long long)result.Labels,
                              result.Labels == 1 ? "" : "s", destination.c_str());
    if (!result.FirstError.empty()) {
        text += ": " + result.FirstError;
    }
    if (result.FirstUnsent > 0) {
        text += Format(". The first label not printed is number %llu of the run.",
                       (unsigned long long)result.FirstUnsent);
    }
    return text;
}

}  // namespace vintrel
