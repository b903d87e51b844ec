/*
 * Loads a label from a project document and draws it framed, for the Preview tab. LoadPreviewLabel
 * copies the document's fields into the label, then DrawPreviewLabel frames the label and draws
 * it.
 */
#include "labels/PreviewLabel.h"

#include "project/CSampleDoc.h"

namespace vintrel {

void LoadPreviewLabel(CLabel& label, const CSampleDoc& doc) {
    label.SetLabelType(doc.GetLabelType());
    label.SetLine1(doc.GetLine1());
    label.SetLine2(doc.GetLine2());
    label.SetLine3(doc.GetLine3());
    label.SetLine4(doc.GetLine4());
    label.SetSampledBy(doc.GetSampledBy());
    label.SetDateText(doc.GetDateText());
    label.SetTimeText(doc.GetTimeText());
    // The document stores both switches as integers; any nonzero value turns numbering on.
    label.SetNumbering(doc.GetSeqOn() != 0, doc.GetBarCodeOn() != 0, doc.GetSeqStart());
    if (!doc.Samples.empty()) {
        label.SetSample(*doc.Samples.front());
    }
    if (!doc.Analyses.empty()) {
        label.SetAnalysis(*doc.Analyses.front());
    }
}

void DrawPreviewLabel(Canvas& canvas, const CLabel& label, int cornerUnits) {
    const LabelSize size = label.GetLabelSize();
    // The frame is drawn first, so the label's texts paint over it.
    canvas.DrawRoundRect(label.GetOriginX(), label.GetOriginY(), size.widthUnits, size.heightUnits,
                         cornerUnits);
    label.Draw(canvas);
}

}  // namespace vintrel
