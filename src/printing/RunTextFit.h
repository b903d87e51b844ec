#pragma once
// Which labels of a print run carry a text cut at the label's edge even with its glyphs
// narrowed: what the print dialog warns about before a drawn run. The project's texts are
// measured once (FieldFitCheck); a run, whatever part of it is chosen, is then walked label by
// label to count and list them.

#include "labels/CLabel.h"
#include "labels/LabelTextFit.h"
#include "labels/Symbology.h"
#include "labels/TextMeasure.h"
#include "printing/PrintRun.h"
#include "project/CSampleDoc.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vintrel {

// The document's label as a run draws it, whatever its sample and analysis: type, project
// lines, sampler, numbering from SeqStart, the run's date and time.
// symbology: the run's bar code, whose place narrows the texts beside it.
CLabel ProjectLabel(const CSampleDoc& doc, const std::string& dateText, const std::string& timeText,
                    Symbology symbology = Symbology::Code39);

struct CutTextRow {
    uint64_t Label = 0;  // its place in the whole run, from 1
    LabelField Field = LabelField::Sample;
    std::string Text;  // as drawn (Windows-1252)
};

class RunTextFit {
public:
    // Nothing is cut.
    RunTextFit() = default;
    // The document's texts on its label type with the run's date and time, measured at
    // kMeasureUnitsPerInch (the PDF's resolution).
    RunTextFit(const CSampleDoc& doc, const std::string& dateText, const std::string& timeText,
               const TextMeasure& measure, Symbology symbology = Symbology::Code39);

    bool AnyCut() const;
    // The labels among those run prints that carry a cut text. run must be the document's.
    uint64_t CutLabels(const PrintRun& run) const;
    // Their cut texts in run order, at most limit rows.
    std::vector<CutTextRow> Rows(const PrintRun& run, size_t limit) const;

private:
    struct Cut {
        LabelField field;
        std::string text;
    };
    // Whether a label of the run carries a cut text.
    bool IsCut(const RunLabel& label) const;

    std::vector<Cut> every_;
    std::vector<std::vector<Cut>> samples_;
    std::vector<std::vector<Cut>> analyses_;
};

}  // namespace vintrel
