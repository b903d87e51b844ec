#pragma once
// The raw run: every label of the run, in order from the first, becomes a byte stream that
// goes to a raw sink. A label that fails does not stop the run; at the end the number of
// labels that did not arrive is reported (the Windows program dropped them without a word).

#include "printing/PrintRun.h"
#include "printing/RawSink.h"
#include "printing/RunLabel.h"
#include "printing/RunProgress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vintrel {

struct RawRunResult {
    uint64_t Labels = 0;  // labels of the run handed to the sink
    uint64_t Sent = 0;
    uint64_t Failed = 0;
    bool Cancelled = false;  // progress answered false: the labels after Labels were not sent
    std::string FirstError;
    bool Ok() const { return Failed == 0; }
};

// Makes the byte stream of one label (the label's dot-matrix text).
using LabelStream = std::function<std::string(const RunLabel&)>;

// Takes a fresh sink (one per run). Sends the run's labels (one when only the first is wanted),
// finishes the sink and, when any label failed, reports it in the application's message box.
// progress hears of every label handed to the sink and may stop the run after it.
RawRunResult RunRawJobs(const PrintRun& run, const LabelStream& streamOf, RawSink& sink,
                        const RunProgress& progress = {});

// "2 of 12 labels did not reach "queue": reason"; empty when nothing failed.
std::string RawRunFailureText(const RawRunResult& result, const std::string& destination);

}  // namespace vintrel
