#include "printing/RawRun.h"

#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "printing/RunCursor.h"

namespace vintrel {

RawRunResult RunRawJobs(const PrintRun& run, const LabelStream& streamOf, RawSink& sink,
                        const RunProgress& progress) {
    RawRunResult result;
    const uint64_t total = run.LabelsToPrint();
    for (RunCursor cursor(run); !cursor.AtEnd(); cursor.Next()) {
        sink.Send(streamOf(cursor.Label()));
        ++result.Labels;
        if (progress && !progress(result.Labels, total) && result.Labels < total) {
            result.Cancelled = true;
            break;
        }
    }
    sink.Finish();
    result.Sent = sink.SentCount();
    result.Failed = sink.FailedCount();
    result.FirstError = sink.FirstError();
    if (!result.Ok()) {
        Report(kAppCaption, RawRunFailureText(result, sink.Destination()), MessageIcon::Warning);
    }
    return result;
}

std::string RawRunFailureText(const RawRunResult& result, const std::string& destination) {
    if (result.Ok()) {
        return {};
    }
    std::string text = Format("%llu of %llu label%s did not reach \"%s\"",
                              (unsigned long long)result.Failed, (unsigned long long)result.Labels,
                              result.Labels == 1 ? "" : "s", destination.c_str());
    if (!result.FirstError.empty()) {
        text += ": " + result.FirstError;
    }
    return text;
}

}  // namespace vintrel
