/*
 * Answers, and remembers per field and text, whether a field of the project's label is cut at the
 * label's edge. SampleCut, AnalysisCut and PreservativeCut first write their text into the shared
 * mutable label, and then Cut measures only that field through MeasureLabelTexts. The order
 * matters because the cache key holds the text but not the label's other contents. EveryLabelCuts
 * measures the project-wide fields on each call and never uses the cache.
 */
#include "labels/FieldFitCheck.h"

namespace vintrel {
namespace {

// Enough for both tables' texts; past it the answers are measured again.
constexpr size_t kMaxKnown = 4096;

}  // namespace

FieldFitCheck::FieldFitCheck(const CLabel& label, const TextMeasure& measure)
    : label_(label), measure_(measure) {}

std::optional<FieldFit> FieldFitCheck::Cut(LabelField field, const std::string& key) const {
    auto at = known_.find({field, key});
    if (at != known_.end()) {
        return at->second;
    }
    // MeasureLabelTexts adds each field at most once, so with one field asked for, this loop finds
    // at most one result; an empty text adds none and yields nothing.
    std::optional<FieldFit> cut;
    for (const FieldFit& f : MeasureLabelTexts(label_, measure_, {field})) {
        if (!PrintsWhole(f.fit)) {
            cut = f;
        }
    }
    // Emptying the whole map at the limit bounds its memory; texts asked for again are simply
    // measured anew.
    if (known_.size() >= kMaxKnown) {
        known_.clear();
    }
    // An empty answer is stored as well, so texts that print whole are not measured twice.
    known_.emplace(std::make_pair(field, key), cut);
    return cut;
}

std::optional<FieldFit> FieldFitCheck::SampleCut(const CSample& sample) const {
    // The key is the value as drawn, so samples that draw the same text share one answer.
    label_.SetSample(sample);
    return Cut(LabelField::Sample, label_.DrawnSampleValue());
}

std::optional<FieldFit> FieldFitCheck::AnalysisCut(const std::string& name) const {
    label_.SetAnalysis(name, "", 1);
    return Cut(LabelField::Analysis, name);
}

std::optional<FieldFit> FieldFitCheck::PreservativeCut(const std::string& preservative) const {
    label_.SetAnalysis("", preservative, 1);
    return Cut(LabelField::Preservative, preservative);
}

std::vector<FieldFit> FieldFitCheck::EveryLabelCuts() const {
    std::vector<FieldFit> out;
    for (const FieldFit& f :
         MeasureLabelTexts(label_, measure_,
                           {LabelField::ProjectLine1, LabelField::ProjectLine2,
                            LabelField::ProjectLine3, LabelField::ProjectLine4, LabelField::Date,
                            LabelField::Time, LabelField::SampledBy})) {
        if (!PrintsWhole(f.fit)) {
            out.push_back(f);
        }
    }
    return out;
}

}  // namespace vintrel
