#pragma once
// The label of the Preview tab: what it takes from the project and how it is framed. The
// Preview page and `vintrel-batch preview` both use these, so the two cannot differ.

#include "labels/CLabel.h"
#include "platform/Canvas.h"

namespace vintrel {

class CSampleDoc;

// The Preview tab's scale and place: 90 units per inch, the label's corner at (20, 30), a
// frame whose corner ellipse is 15 units across.
inline constexpr int kPreviewUnitsPerInch = 90;
inline constexpr int kPreviewLeftUnits = 20;
inline constexpr int kPreviewTopUnits = 30;
inline constexpr int kPreviewCornerUnits = 15;

// Gives the label the document's type, project lines, sampler, date and time texts and
// numbering (the first sequence number), then a copy of the first sample and of the first
// analysis; with none, the label keeps the sample or analysis it had.
void LoadPreviewLabel(CLabel& label, const CSampleDoc& doc);

// Frames the label with a rounded rectangle of its GetLabelSize() at its origin, then draws
// it. The label's resolution and origin are the caller's.
void DrawPreviewLabel(Canvas& canvas, const CLabel& label, int cornerUnits);

}  // namespace vintrel
