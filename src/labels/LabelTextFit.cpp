#include "labels/LabelTextFit.h"

#include "labels/Code39.h"
#include "labels/SymbolPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vintrel {
namespace {

// Something drawn right-aligned at RightX (the bar code, the sequence number): its left edge
// and its height span, in device units from the label's corner.
struct RightBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t bottom = 0;
};

// Code 39 wants ten narrow elements of quiet zone beside the bars to scan.
constexpr int kQuietZoneNarrow = 10;
// How far capitals and digits reach above the baseline, as a part of the character height:
// a row of text meets a neighbour only where its ink does.
constexpr double kCapHeight = 0.75;

// How far descenders reach below it.
constexpr double kDescent = 0.25;

int64_t InkTop(int64_t baseline, const CanvasFont& font) {
    return baseline - int64_t(kCapHeight * font.heightUnits);
}

}  // namespace

TextFit FitOf(double widthUnits, double roomUnits) {
    if (widthUnits <= roomUnits) {
        return TextFit::Fits;
    }
    if (widthUnits * kNarrowestGlyphs <= roomUnits) {
        return TextFit::FitsNarrowed;
    }
    return TextFit::DoesNotFit;
}

bool PrintsWhole(TextFit fit) {
    return fit != TextFit::DoesNotFit;
}

const char* FieldName(LabelField field) {
    switch (field) {
        case LabelField::ProjectLine1:
            return "Project line 1";
        case LabelField::ProjectLine2:
            return "Project line 2";
        case LabelField::ProjectLine3:
            return "Project line 3";
        case LabelField::ProjectLine4:
            return "Project line 4";
        case LabelField::Sample:
            return "Sample";
        case LabelField::Analysis:
            return "Analysis";
        case LabelField::Preservative:
            return "Preservative";
        case LabelField::Date:
            return "Date";
        case LabelField::Time:
            return "Time";
        case LabelField::SampledBy:
            return "Sampled by";
    }
    return "";
}

double GlyphScale(const FieldFit& fit) {
    switch (fit.fit) {
        case TextFit::Fits:
            return 1.0;
        case TextFit::FitsNarrowed:
            // Rounded down to a thousandth, so the narrowed text ends within its place
            // whatever the rounding of the glyph positions.
            return std::max(kNarrowestGlyphs,
                            std::floor(1000.0 * fit.roomUnits / fit.widthUnits) / 1000.0);
        case TextFit::DoesNotFit:
            break;
    }
    return kNarrowestGlyphs;
}

std::vector<FieldFit> MeasureLabelTexts(const CLabel& label, const TextMeasure& measure,
                                        const std::vector<LabelField>& only) {
    const CLabelLayout& layout = label.GetLayout();
    auto u = [&layout](Geo g) { return int64_t(layout.Units(g)); };

    std::vector<RightBox> right;
    // A 2D code's quiet zone reaches above and below the rows beside it: there a text's
    // descenders count too, so that they stay out of it.
    bool descendersCount = false;
    if (layout.BarCodeFits() && !label.GetBarCodeText().empty()) {
        const int ppiX = layout.PixelsPerInchX();
        if (label.GetSymbology() == Symbology::Code39) {
            const int dots = label.GetDotsPerInch();
            const int width = Code39Width(label.GetBarCodeText(), ppiX, dots);
            if (width > 0) {
                const int quiet = kQuietZoneNarrow * Code39ElementWidths(ppiX, dots).narrowUnits;
                right.push_back({u(Geo::RightX) - width - quiet,
                                 u(Geo::BarCodeY) - layout.BarCodeFont().heightUnits,
                                 u(Geo::BarCodeY)});
            }
        } else if (const LabelSymbol& code = label.PlacedBarCode(); !code.symbol.IsEmpty()) {
            const CanvasRect& q = code.at.withQuietZone;
            right.push_back({int64_t(q.xUnits) - label.GetOriginX(),
                             int64_t(q.yUnits) - label.GetOriginY(),
                             int64_t(q.yUnits) + q.heightUnits - label.GetOriginY()});
            descendersCount = IsTwoDimensional(label.GetSymbology());
        }
    }
    if (layout.SeqNumFits() && !label.GetSeqText().empty()) {
        const double width = measure.TextWidthUnits(layout.NumberFont(), label.GetSeqText());
        right.push_back({label.SeqNumberRightUnits() - int64_t(width + 0.999),
                         InkTop(u(Geo::SeqNumY), layout.NumberFont()), u(Geo::SeqNumY)});
    }

    std::vector<FieldFit> out;
    // A text from x to the edge (or the next caption) at baseline y, narrowed by whatever on
    // the right stands at its height.
    auto add = [&](LabelField field, const std::string& text, const CanvasFont& font, Geo x,
                   int64_t end, Geo y) {
        if (text.empty() ||
            (!only.empty() && std::find(only.begin(), only.end(), field) == only.end())) {
            return;
        }
        const int64_t top = InkTop(u(y), font);
        const int64_t bottom = u(y) + (descendersCount ? int64_t(kDescent * font.heightUnits) : 0);
        for (const RightBox& box : right) {
            if (top < box.bottom && bottom > box.top) {
                end = std::min(end, box.left);
            }
        }
        FieldFit f;
        f.field = field;
        f.text = text;
        f.roomUnits = int(std::max<int64_t>(0, end - u(x)));
        f.widthUnits = measure.TextWidthUnits(font, text);
        f.fit = FitOf(f.widthUnits, f.roomUnits);
        out.push_back(std::move(f));
    };

    // The label's edge: the layouts centre their drawing on the label, so the margin right
    // of RightX (where the underlines end) is the one left of LeftX. On a sheet the cell
    // (the label and the gap to the next) bounds it too: past that the drawing is cut.
    const int64_t edge = LabelRightEdgeUnits(layout);
    if (layout.ProjectLines()) {
        const LabelField fields[] = {LabelField::ProjectLine1, LabelField::ProjectLine2,
                                     LabelField::ProjectLine3, LabelField::ProjectLine4};
        const Geo rows[] = {Geo::Line1Y, Geo::Line2Y, Geo::Line3Y, Geo::Line4Y};
        const int lines = !label.GetBarCodeOn() || layout.Lines34WithBarCode() ? 4 : 2;
        for (int i = 0; i < lines; ++i) {
            add(fields[i], label.ProjectLine(i + 1), layout.ProjectFont(), Geo::LeftX, edge,
                rows[i]);
        }
    }
    add(LabelField::Sample, label.DrawnSampleValue(), layout.ValueFont(), Geo::SampleX, edge,
        Geo::SampleY);
    add(LabelField::Analysis, label.GetAnalysis().GetName(), layout.ValueFont(), Geo::AnalyteX,
        edge, Geo::AnalyteY);
    add(LabelField::Preservative, label.GetAnalysis().GetPreservative(), layout.ValueFont(),
        Geo::PreserveX, edge, Geo::PreserveY);
    add(LabelField::Date, label.GetDateText(), layout.ValueFont(), Geo::DateX, u(Geo::TimeLabelX),
        Geo::DateY);
    add(LabelField::Time, label.GetTimeText(), layout.ValueFont(), Geo::TimeX, u(Geo::ByLabelX),
        Geo::DateY);
    add(LabelField::SampledBy, label.GetSampledBy(), layout.ValueFont(), Geo::ByX, edge,
        Geo::DateY);
    return out;
}

}  // namespace vintrel
