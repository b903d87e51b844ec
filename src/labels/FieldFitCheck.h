#pragma once
// Whether a sample's or an analysis's texts print whole on the project's labels: asked for the
// cells of the tables as they are painted and for every sample and analysis of a run, so each
// answer is kept per text. The answers are LabelTextFit's, for a label that stands for the
// project's (its type, numbering, project lines, date and time).

#include "labels/CLabel.h"
#include "labels/LabelTextFit.h"
#include "labels/TextMeasure.h"
#include "project/CSample.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vintrel {

class FieldFitCheck {
public:
    // label: the project's label, whatever its sample and analysis; it is measured at its own
    // resolution. measure must outlive the check.
    FieldFitCheck(const CLabel& label, const TextMeasure& measure);

    const CLabel& Label() const { return label_; }

    // The field measured, when it does not print whole (cut at the label's edge even narrowed);
    // nothing when it prints whole or is empty.
    std::optional<FieldFit> SampleCut(const CSample& sample) const;
    std::optional<FieldFit> AnalysisCut(const std::string& name) const;
    std::optional<FieldFit> PreservativeCut(const std::string& preservative) const;
    // The texts every label carries (project lines, date, time, sampler) that do not print
    // whole.
    std::vector<FieldFit> EveryLabelCuts() const;

private:
    std::optional<FieldFit> Cut(LabelField field, const std::string& key) const;

    mutable CLabel label_;
    const TextMeasure& measure_;
    mutable std::map<std::pair<LabelField, std::string>, std::optional<FieldFit>> known_;
};

}  // namespace vintrel
