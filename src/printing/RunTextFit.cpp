/*
 * Measures the document's texts once against one project label. It keeps the fields cut on every
 * label, then the cuts for each sample and for each analysis. CutLabels and Rows walk the run with
 * RunCursor and look up each label's sample and analysis in those lists, so samples_ and analyses_
 * follow the document's order. Blank samples and blank analyses look nothing up.
 */
#include "printing/RunTextFit.h"

#include "labels/FieldFitCheck.h"
#include "printing/RunCursor.h"

#include <algorithm>

namespace vintrel {

CLabel ProjectLabel(const CSampleDoc& doc, const std::string& dateText, const std::string& timeText,
                    Symbology symbology) {
    CLabel label(doc.GetLabelType(), doc.GetLine1(), doc.GetLine2(), doc.GetLine3(), doc.GetLine4(),
                 doc.GetSampledBy());
    label.SetDateText(dateText);
    label.SetTimeText(timeText);
    label.SetSymbology(symbology);
    // The number's width, which can narrow a project line beside it, is the same for every
    // label of a run but the longest: the first stands for them.
    label.SetNumbering(doc.GetSeqOn() != 0, doc.GetBarCodeOn() != 0, doc.GetSeqStart());
    return label;
}

RunTextFit::RunTextFit(const CSampleDoc& doc, const std::string& dateText,
                       const std::string& timeText, const TextMeasure& measure,
                       Symbology symbology) {
    CLabel label = ProjectLabel(doc, dateText, timeText, symbology);
    // Measured at kMeasureUnitsPerInch in both directions, independent of any printer.
    label.SetResolution(kMeasureUnitsPerInch, kMeasureUnitsPerInch);
    const FieldFitCheck check(label, measure);
    for (const FieldFit& f : check.EveryLabelCuts()) {
        every_.push_back({f.field, f.text});
    }
    for (const auto& s : doc.Samples) {
        // Every sample gets a list, empty when nothing is cut, so its index matches the
        // document's.
        samples_.emplace_back();
        if (auto cut = check.SampleCut(*s)) {
            samples_.back().push_back({cut->field, cut->text});
        }
    }
    for (const auto& a : doc.Analyses) {
        analyses_.emplace_back();
        // An analysis can have both its name and its preservative cut, giving two entries.
        for (auto cut :
             {check.AnalysisCut(a->GetName()), check.PreservativeCut(a->GetPreservative())}) {
            if (cut) {
                analyses_.back().push_back({cut->field, cut->text});
            }
        }
    }
}

bool RunTextFit::AnyCut() const {
    if (!every_.empty()) {
        return true;
    }
    for (const auto* list : {&samples_, &analyses_}) {
        for (const auto& cuts : *list) {
            if (!cuts.empty()) {
                return true;
            }
        }
    }
    return false;
}

bool RunTextFit::IsCut(const RunLabel& at) const {
    // Indices past the lists count as not cut.
    return !every_.empty() ||
           (!at.BlankSample && at.Sample < samples_.size() && !samples_[at.Sample].empty()) ||
           (!at.BlankAnalysis && at.Analysis < analyses_.size() && !analyses_[at.Analysis].empty());
}

uint64_t RunTextFit::CutLabels(const PrintRun& run) const {
    if (!AnyCut()) {
        return 0;
    }
    // A cut on every label makes every printed label count, without a walk.
    if (!every_.empty()) {
        return run.LabelsToPrint();
    }
    uint64_t n = 0;
    // Otherwise the whole printed run is walked, with one IsCut per label.
    for (RunCursor c(run); !c.AtEnd(); c.Next()) {
        n += IsCut(c.Label()) ? 1 : 0;
    }
    return n;
}

std::vector<CutTextRow> RunTextFit::Rows(const PrintRun& run, size_t limit) const {
    std::vector<CutTextRow> rows;
    if (!AnyCut()) {
        return rows;
    }
    // Stops once limit rows are made. A label with several cuts may fill only the last rows,
    // because the inner check drops the rest.
    for (RunCursor c(run); !c.AtEnd() && rows.size() < limit; c.Next()) {
        const RunLabel& at = c.Label();
        std::vector<const Cut*> cuts;
        for (const Cut& cut : every_) {
            cuts.push_back(&cut);
        }
        if (!at.BlankSample && at.Sample < samples_.size()) {
            for (const Cut& cut : samples_[at.Sample]) {
                cuts.push_back(&cut);
            }
        }
        if (!at.BlankAnalysis && at.Analysis < analyses_.size()) {
            for (const Cut& cut : analyses_[at.Analysis]) {
                cuts.push_back(&cut);
            }
        }
        // In the order the label shows its fields.
        std::stable_sort(cuts.begin(), cuts.end(),
                         [](const Cut* a, const Cut* b) { return a->field < b->field; });
        for (const Cut* cut : cuts) {
            if (rows.size() < limit) {
                // Rows count labels from 1, so Index 0 becomes label 1.
                rows.push_back({at.Index + 1, cut->field, cut->text});
            }
        }
    }
    return rows;
}

}  // namespace vintrel
