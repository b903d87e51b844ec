#pragma once
// Whether the texts of a drawn label fit their places: the one measurement that the width
// warnings use and that drawing uses to narrow a text too wide for its place.
//
// The drawing (CLabel::Draw) asks the same question, so a warning names exactly the texts
// that come out cut.
//
// A text's place runs from where it starts to where the next thing on its row begins: the
// label's right edge for the project lines and the sample, analysis, preservative and
// sampler values; the Time caption for a date; the By caption for a time. The layouts give no
// label width, but they centre their drawing on the label: the edge is as far right of
// RightX (where the underlines end) as LeftX is from the left edge, and never past the
// label's cell on a sheet, where the drawing is cut.
// A project line that shares its height with the bar code or the sequence number ends before
// them (before the bar code's quiet zone, so the code still scans).
//
// The answer has three steps: the text fits as it is; it fits when its glyphs are narrowed
// (the same font scaled horizontally) down to kNarrowestGlyphs of their width; or it does
// not fit even then.

#include "labels/CLabel.h"
#include "labels/TextMeasure.h"

#include <string>
#include <vector>

namespace vintrel {

// The narrowest a text may be drawn: 70 % of its glyphs' width.
inline constexpr double kNarrowestGlyphs = 0.70;
// The resolution at which a label's texts are measured when no output decides it: the PDF's.
inline constexpr int kMeasureUnitsPerInch = 600;

enum class TextFit { Fits, FitsNarrowed, DoesNotFit };

// The fit of a text widthUnits wide in a place roomUnits wide.
TextFit FitOf(double widthUnits, double roomUnits);
// Whether a text of that fit prints whole: as it is, or narrowed.
bool PrintsWhole(TextFit fit);

enum class LabelField {
    ProjectLine1,
    ProjectLine2,
    ProjectLine3,
    ProjectLine4,
    Sample,
    Analysis,
    Preservative,
    Date,
    Time,
    SampledBy,
};

// The field as a list names it: "Project line 1", "Sample", "Sampled by".
const char* FieldName(LabelField field);

struct FieldFit {
    LabelField field = LabelField::Sample;
    std::string text;   // as drawn (Windows-1252)
    int roomUnits = 0;  // the width of its place
    double widthUnits = 0;
    TextFit fit = TextFit::Fits;
};

// How wide the drawing makes the glyphs of a measured text, as a part of their width: 1 when
// it fits, just narrow enough to fit its place when narrowing fits it, else the narrowest
// (and what still does not fit is cut at the label's cell on a sheet).
double GlyphScale(const FieldFit& fit);

// The texts the label draws in the fields above (an empty text is left out), each measured
// against its place, at the label's resolution; only those in `only` when it is not empty.
std::vector<FieldFit> MeasureLabelTexts(const CLabel& label, const TextMeasure& measure,
                                        const std::vector<LabelField>& only = {});

}  // namespace vintrel
