#pragma once
// Walks a print run in order from any label: the one walk that laser pages, continuous stock
// and raw jobs share. Each step costs at most a binary search over the analyses, so a run of
// millions of labels walks in time proportional to its length.
//
//   for (RunCursor c(run, page.FirstLabel, page.LabelCount); !c.AtEnd(); c.Next()) {
//       const RunLabel& label = c.Label();
//       ...
//   }

#include "printing/PrintRun.h"
#include "printing/RunLabel.h"

#include <cstdint>
#include <limits>

namespace vintrel {

class RunCursor {
public:
    // Starts at the first label the run prints (PrintRun::FirstPrinted) and yields them all.
    explicit RunCursor(const PrintRun& run);
    // Starts at label from of the whole run and yields at most count labels, never outside
    // the labels the run prints (a range, or one label when only the first is wanted).
    RunCursor(const PrintRun& run, uint64_t from,
              uint64_t count = std::numeric_limits<uint64_t>::max());

    bool AtEnd() const { return left_ == 0; }
    // The current label; only while !AtEnd().
    const RunLabel& Label() const { return label_; }
    void Next();

private:
    // The first analysis whose containers come after the first `containersBefore` containers
    // of a slot: analyses with no containers are skipped.
    uint64_t AnalysisAfter(uint64_t containersBefore) const;
    void EnterSlot(uint64_t slot);

    const PrintRun& run_;
    RunLabel label_;
    uint64_t left_ = 0;
};

}  // namespace vintrel
