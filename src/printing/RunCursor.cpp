/*
 * Steps through a run's labels one at a time, keeping a RunLabel and a count of labels left.
 * Within a sample slot, the offset first covers each analysis's containers and then the blank
 * analyses. Past the slot's last offset the next slot is entered, with the real samples before the
 * blank ones.
 */
#include "printing/RunCursor.h"

#include <algorithm>

namespace vintrel {

RunCursor::RunCursor(const PrintRun& run) : RunCursor(run, run.FirstPrinted()) {}

RunCursor::RunCursor(const PrintRun& run, uint64_t from, uint64_t count) : run_(run) {
    uint64_t begin = run_.FirstPrinted();
    uint64_t end = begin + run_.LabelsToPrint();  // below N, so no overflow
    // A start outside the printed labels leaves left_ at 0, so the cursor is at its end at once.
    if (from < begin || from >= end) {
        return;
    }
    left_ = std::min(count, end - from);
    if (left_ > 0) {
        label_ = *run_.LabelAt(from);
    }
}

uint64_t RunCursor::AnalysisAfter(uint64_t containersBefore) const {
    const auto& ends = run_.ends_;
    // ends_ is cumulative, and upper_bound skips analyses whose end equals the one before (no
    // containers). With ends 2, 2, 5 and 2 containers before, it gives analysis 2.
    return uint64_t(std::upper_bound(ends.begin(), ends.end(), containersBefore) - ends.begin());
}

void RunCursor::EnterSlot(uint64_t slot) {
    const PrintRunInput& in = run_.input_;
    label_.SampleSlot = slot;
    label_.Offset = 0;
    label_.BlankSample = slot >= in.Samples;
    label_.Sample = label_.BlankSample ? slot - in.Samples : slot;
    label_.Container = 0;
    if (run_.containerSum_ > 0) {
        label_.BlankAnalysis = false;
        label_.Analysis = AnalysisAfter(0);
    } else {
        label_.BlankAnalysis = true;
        label_.Analysis = 0;
    }
}

void RunCursor::Next() {
    if (left_ == 0) {
        return;
    }
    if (--left_ == 0) {
        return;
    }
    const PrintRunInput& in = run_.input_;
    ++label_.Index;
    ++label_.SequenceNumber;  // below 2^63 for any run that can be walked
    if (label_.Offset + 1 >= run_.perSlot_) {
        EnterSlot(label_.SampleSlot + 1);
        return;
    }
    ++label_.Offset;
    if (label_.BlankAnalysis) {
        ++label_.Analysis;
        return;
    }
    if (label_.Container + 1 < uint64_t(std::max(in.Containers[label_.Analysis], 0))) {
        ++label_.Container;
        return;
    }
    label_.Container = 0;
    if (label_.Offset < run_.containerSum_) {
        label_.Analysis = AnalysisAfter(run_.ends_[label_.Analysis]);
    } else {
        label_.BlankAnalysis = true;
        label_.Analysis = 0;
    }
}

}  // namespace vintrel
