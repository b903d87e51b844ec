/*
 * Adds the fixed dx and dy to every position handed to the target canvas, while widths, heights
 * and corner radii pass through unchanged, so each shape keeps its size and only moves.
 */
#include "platform/OffsetCanvas.h"

#include <cmath>

namespace vintrel {

void OffsetCanvas::DrawText(int xUnits, int yUnits, const std::string& text) {
    target_.DrawText(xUnits + dx_, yUnits + dy_, text);
}

void OffsetCanvas::DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                                    double widthScale) {
    target_.DrawNarrowedText(xUnits + dx_, yUnits + dy_, text, widthScale);
}

void OffsetCanvas::DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) {
    target_.DrawLine(x1Units + dx_, y1Units + dy_, x2Units + dx_, y2Units + dy_);
}

void OffsetCanvas::FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) {
    target_.FillRect(xUnits + dx_, yUnits + dy_, widthUnits, heightUnits);
}

// Moves a copy, because the caller's vector is const and must stay as it was.
void OffsetCanvas::FillRects(const std::vector<CanvasRect>& rects) {
    std::vector<CanvasRect> moved(rects);
    for (auto& r : moved) {
        r.xUnits += dx_;
        r.yUnits += dy_;
    }
    target_.FillRects(moved);
}

void OffsetCanvas::DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                                 int cornerUnits) {
    target_.DrawRoundRect(xUnits + dx_, yUnits + dy_, widthUnits, heightUnits, cornerUnits);
}

void OffsetCanvas::SetClip(const CanvasRect& rect) {
    target_.SetClip({rect.xUnits + dx_, rect.yUnits + dy_, rect.widthUnits, rect.heightUnits});
}

// std::lround rounds halves away from zero: at 300 dpi, 0.125 inch is 37.5 units and becomes 38,
// and -0.125 becomes -38.
int OffsetUnits(double inches, int dpi) {
    return int(std::lround(inches * dpi));
}

}  // namespace vintrel
