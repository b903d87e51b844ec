#pragma once
// The raw run: every label of the run (or of its range), in order, becomes a byte stream
// that goes to a raw sink. The first label that fails ends the run, so the labels that
// arrived are exactly those before it: the failure names that label, and a reprint from it
// (--labels, "Labels from ... to ...") completes the run without a gap.

#include "printing/PrintRun.h"
#include "printing/RawSink.h"
#include "printing/RunLabel.h"
#include "printing/RunProgress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vintrel {

struct RawRunResult {
    uint64_t Labels = 0;     // labels of the run: all it prints, or those handed on before a stop
    uint64_t Sent = 0;       // labels that reached the destination
    uint64_t Failed = 0;     // labels of Labels that did not
    bool Cancelled = false;  // progress answered false: the labels after Labels were not sent
    std::string FirstError;
    bool Refused = false;  // the run was refused before anything was sent (FirstError says why)
    // Position in the whole run (from 1) of the first label that did not go out; 0 when all did.
    uint64_t FirstUnsent = 0;
    bool Ok() const { return Failed == 0; }
};

// Makes the byte stream of one label (the label's dot-matrix text).
using LabelStream = std::function<std::string(const RunLabel&)>;

// Takes a fresh sink (one per run). Sends the run's labels in order (one when only the first
// is wanted), stops at the first that fails, finishes the sink and, when any label failed,
// reports it in the application's message box. progress hears of every label handed to the
// sink and may stop the run after it. A refused run (PrintRun::Refusal) never touches the
// sink: no file is made, nothing is sent.
RawRunResult RunRawJobs(const PrintRun& run, const LabelStream& streamOf, RawSink& sink,
                        const RunProgress& progress = {});

// "2 of 12 labels did not reach "queue": reason. The first label not printed is 11 of the
// run."; the refusal itself for a refused run; empty when nothing failed.
std::string RawRunFailureText(const RawRunResult& result, const std::string& destination);

}  // namespace vintrel
