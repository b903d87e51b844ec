#pragma once
// The run of a print job: every sample slot (the samples, then the blank samples) gets one
// label per container of every analysis, then one per blank analysis. All counts are 64-bit:
// 32-bit sums and products of hand-edited container counts would wrap silently.
//
// Every output path (laser pages, continuous stock through the driver, raw jobs) takes its
// labels from this plan, page by page or with a RunCursor from any label.

#include "printing/RunLabel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vintrel {

struct PrintRunInput {
    uint64_t Samples = 0;             // S
    uint64_t BlankSamples = 0;        // Bs
    std::vector<int32_t> Containers;  // C(j) of each analysis in document order; A = size
    uint64_t BlankAnalyses = 0;       // Ba
    uint32_t LabelsPerPage = 0;       // P = Across x Down; 0 means continuous stock
    int64_t StartSlot = 1;            // 1-based slot on the first sheet; outside 1..P means 1
    bool FirstLabelOnly = false;
    int32_t SeqStart = 1;
    double PitchInches = 1.0;  // continuous stock: label pitch (NextY of the type)
    // Only part of the run (a reprint): labels RangeFirst .. RangeFirst + RangeCount - 1 of the
    // whole run, counted from 0. Each keeps the number, sample and analysis it has in the whole
    // run; the first of them goes to the start slot.
    uint64_t RangeFirst = 0;
    uint64_t RangeCount = UINT64_MAX;
    // The analyses' names, as Containers (Windows-1252; may be empty): the print dialog
    // names those without containers, which get no labels.
    std::vector<std::string> AnalysisNames;
};

// A page of the run: which labels it holds and where the first one goes.
struct PagePlan {
    uint64_t FirstLabel = 0;
    uint64_t LabelCount = 0;
    uint32_t FirstSlot = 1;   // sheet slot of FirstLabel (laser); 1 on continuous stock
    double LengthInches = 0;  // continuous stock: LabelCount x pitch + 1; 0 for laser sheets

    bool operator==(const PagePlan&) const = default;
};

class PrintRun {
public:
    // The longest page drawn on continuous stock: 200 inches (14400 points) is the largest
    // page that PDF readers and printer RIPs accept, and well past the 32767 tenths of a
    // millimetre the Windows program could ask for.
    static constexpr double kMaxContinuousPageInches = 200.0;
    // Continuous pages are one inch longer than their labels (one inch of lead).
    static constexpr double kContinuousLeadInches = 1.0;
    // The pitch continuous stock needs. Below a tenth of an inch labels are a smear, and a
    // pitch of 0 or less (a damaged Test type) would put the whole run on one page that grows
    // without end; above 199 inches a single label would not fit on a page.
    static constexpr double kMinContinuousPitchInches = 0.1;
    static constexpr double kMaxContinuousPitchInches =
        kMaxContinuousPageInches - kContinuousLeadInches;

    explicit PrintRun(PrintRunInput input);

    const PrintRunInput& Input() const { return input_; }

    // ΣC, counting a container count below 0 (a hand-edited file) as 0.
    uint64_t ContainerSum() const { return containerSum_; }
    uint64_t LabelsPerSlot() const { return perSlot_; }  // m = ΣC + Ba
    uint64_t SlotCount() const { return slots_; }        // S + Bs
    // N = (S + Bs) x m, the whole run (saturating at 2^64 - 1; no real run comes near).
    uint64_t LabelCount() const { return labels_; }
    // The labels actually printed: N, or the part of it the range keeps, and at most 1 when
    // only the first label is wanted.
    uint64_t LabelsToPrint() const;
    // Index in the whole run of the first label printed (RangeFirst).
    uint64_t FirstPrinted() const { return input_.RangeFirst; }
    // Whether only part of the run is printed (a range that leaves labels out).
    bool IsPartial() const;

    bool IsContinuous() const { return input_.LabelsPerPage == 0; }
    // s: the start slot, or 1 when it lies outside the sheet (always 1 on continuous stock).
    uint32_t FirstSlot() const;

    // Why the run cannot be printed, in one line naming the setting to mend; empty when it
    // can. Every output refuses such a run before it writes anything.
    std::string Refusal() const;

    // Pages of the run; 0 when there is no label to print or the run is refused. Laser sheets: the
    // first sheet holds F = P - s + 1 labels and every later one P. Continuous stock: whole labels
    // on pages of at most kMaxContinuousPageInches, as few as possible.
    uint64_t PageCount() const;
    // Page n (from 1); nothing when n is outside 1..PageCount().
    std::optional<PagePlan> Page(uint64_t n) const;

    // Label l of the whole run (l < LabelCount()); nothing past the end.
    std::optional<RunLabel> LabelAt(uint64_t l) const;

    // Labels per continuous page: the most whose page stays within the page limit, at
    // least 1 (for a refused pitch too, so that nothing divides by 0).
    uint64_t ContinuousLabelsPerPage() const;
    // The continuous pitch in inches; 0 when the type gives none that can be used.
    double PitchInches() const;
    // Whether the continuous pitch lies within kMin/kMaxContinuousPitchInches (always true
    // for laser sheets, whose pitches are fixed).
    bool PitchUsable() const;

private:
    friend class RunCursor;

    PrintRunInput input_;
    std::vector<uint64_t> ends_;  // ends_[j] = C(0) + ... + C(j), counts below 0 as 0
    uint64_t containerSum_ = 0;
    uint64_t perSlot_ = 0;
    uint64_t slots_ = 0;
    uint64_t labels_ = 0;
};

}  // namespace vintrel
