#include "printing/PrintRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vintrel {
namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

uint64_t AddSaturating(uint64_t a, uint64_t b) {
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}

uint64_t MulSaturating(uint64_t a, uint64_t b) {
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMax : product;
}

uint64_t CeilDiv(uint64_t a, uint64_t b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

// SeqStart + l; saturates where no run can reach (2^63 labels).
int64_t SequenceNumber(int32_t seqStart, uint64_t l) {
    constexpr uint64_t kTop = uint64_t(std::numeric_limits<int64_t>::max());
    // Unsigned arithmetic is modular, so this holds for a negative start too.
    uint64_t start = uint64_t(int64_t(seqStart));
    if (l > kTop - start) {
        return int64_t(kTop);
    }
    return int64_t(start + l);
}

}  // namespace

PrintRun::PrintRun(PrintRunInput input) : input_(std::move(input)) {
    ends_.reserve(input_.Containers.size());
    for (int32_t c : input_.Containers) {
        containerSum_ = AddSaturating(containerSum_, c > 0 ? uint64_t(c) : 0);
        ends_.push_back(containerSum_);
    }
    perSlot_ = AddSaturating(containerSum_, input_.BlankAnalyses);
    slots_ = AddSaturating(input_.Samples, input_.BlankSamples);
    labels_ = MulSaturating(slots_, perSlot_);
}

uint64_t PrintRun::LabelsToPrint() const {
    uint64_t first = input_.RangeFirst;
    uint64_t n = first >= labels_ ? 0 : std::min(input_.RangeCount, labels_ - first);
    return input_.FirstLabelOnly ? std::min<uint64_t>(n, 1) : n;
}

bool PrintRun::IsPartial() const {
    return input_.RangeFirst > 0 || input_.RangeCount < labels_ - input_.RangeFirst;
}

uint32_t PrintRun::FirstSlot() const {
    int64_t slot = input_.StartSlot;
    if (IsContinuous() || slot < 1 || slot > int64_t(input_.LabelsPerPage)) {
        return 1;
    }
    return uint32_t(slot);
}

double PrintRun::PitchInches() const {
    double pitch = input_.PitchInches;
    return pitch > 0 && std::isfinite(pitch) ? pitch : 0;
}

bool PrintRun::PitchUsable() const {
    double pitch = input_.PitchInches;  // NaN fails both comparisons
    return !IsContinuous() ||
           (pitch >= kMinContinuousPitchInches && pitch <= kMaxContinuousPitchInches);
}

std::string PrintRun::Refusal() const {
    if (PitchUsable()) {
        return {};
    }
    // Only the Test type can get here: the built-in continuous types have fixed pitches.
    char value[64];
    std::snprintf(value, sizeof value, "%g", input_.PitchInches);
    return std::string(
               "The label pitch NextY of the Test type (settings section "
               "\"LabelType\\Test\") is ") +
           value + " inches; continuous stock needs a pitch from 0.1 to 199 inches.";
}

uint64_t PrintRun::ContinuousLabelsPerPage() const {
    double pitch = PitchInches();
    if (!PitchUsable() || pitch == 0) {
        return 1;
    }
    double room = kMaxContinuousPageInches - kContinuousLeadInches;
    double fit = std::floor(room / pitch);
    if (fit >= double(kMax)) {
        return kMax;
    }
    uint64_t perPage = fit < 1 ? 1 : uint64_t(fit);
    // The division may land one label over the limit by rounding; the limit is a hard one.
    while (perPage > 1 &&
           double(perPage) * pitch + kContinuousLeadInches > kMaxContinuousPageInches) {
        --perPage;
    }
    return perPage;
}

uint64_t PrintRun::PageCount() const {
    uint64_t n = LabelsToPrint();
    if (n == 0 || !PitchUsable()) {
        return 0;
    }
    if (IsContinuous()) {
        return CeilDiv(n, ContinuousLabelsPerPage());
    }
    uint64_t p = input_.LabelsPerPage;
    uint64_t first = p - FirstSlot() + 1;  // F
    return n <= first ? 1 : 1 + CeilDiv(n - first, p);
}

std::optional<PagePlan> PrintRun::Page(uint64_t n) const {
    if (n < 1 || n > PageCount()) {
        return std::nullopt;
    }
    uint64_t total = LabelsToPrint();
    PagePlan page;
    if (IsContinuous()) {
        uint64_t perPage = ContinuousLabelsPerPage();
        page.FirstLabel = (n - 1) * perPage;
        page.LabelCount = std::min(perPage, total - page.FirstLabel);
        page.FirstLabel += input_.RangeFirst;
        page.LengthInches = double(page.LabelCount) * PitchInches() + kContinuousLeadInches;
        return page;
    }
    uint64_t p = input_.LabelsPerPage;
    uint32_t s = FirstSlot();
    if (n == 1) {
        page.FirstSlot = s;
        page.FirstLabel = 0;
        page.LabelCount = std::min(total, p - s + 1);
    } else {
        // l = P x (n - 1) - s + 1: the labels the earlier pages took.
        page.FirstLabel = p * (n - 1) - s + 1;
        page.LabelCount = std::min(p, total - page.FirstLabel);
    }
    page.FirstLabel += input_.RangeFirst;
    return page;
}

std::optional<RunLabel> PrintRun::LabelAt(uint64_t l) const {
    if (l >= labels_) {
        return std::nullopt;
    }
    RunLabel label;
    label.Index = l;
    label.SampleSlot = l / perSlot_;
    label.Offset = l % perSlot_;
    label.BlankSample = label.SampleSlot >= input_.Samples;
    label.Sample = label.BlankSample ? label.SampleSlot - input_.Samples : label.SampleSlot;
    if (label.Offset < containerSum_) {
        // The first analysis whose running sum passes the offset; analyses with no
        // containers share their predecessor's sum and are skipped.
        auto it = std::upper_bound(ends_.begin(), ends_.end(), label.Offset);
        size_t j = size_t(it - ends_.begin());
        label.Analysis = j;
        label.Container = label.Offset - (j > 0 ? ends_[j - 1] : 0);
    } else {
        label.BlankAnalysis = true;
        label.Analysis = label.Offset - containerSum_;
    }
    label.SequenceNumber = SequenceNumber(input_.SeqStart, l);
    return label;
}

}  // namespace vintrel
