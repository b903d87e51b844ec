#pragma once
// One label of a print run: where it falls among the samples and analyses, and its number.

#include <cstdint>

namespace vintrel {

struct RunLabel {
    uint64_t Index = 0;       // l, counted from 0 in run order
    uint64_t SampleSlot = 0;  // q = l div m
    bool BlankSample = false;
    // The document's sample q, or blank sample number q - S (from 0) when BlankSample.
    uint64_t Sample = 0;
    uint64_t Offset = 0;  // o = l mod m, the position within the sample slot
    bool BlankAnalysis = false;
    // The document's analysis j, or blank analysis number o - ΣC (from 0) when BlankAnalysis.
    uint64_t Analysis = 0;
    uint64_t Container = 0;  // container of that analysis, from 0; 0 for a blank analysis
    // SeqStart + l, computed in 64 bits so that a start near the top of 32 bits runs on past
    // 2147483647 instead of wrapping to negative numbers; the label formats what it gets.
    int64_t SequenceNumber = 0;

    bool operator==(const RunLabel&) const = default;
};

}  // namespace vintrel
