#pragma once
// A canvas that moves everything drawn through it by a fixed number of device units: how a
// printer's calibration offsets reach every label, ruler and outline without the drawing
// code knowing about them.

#include "platform/Canvas.h"

namespace vintrel {

class OffsetCanvas : public Canvas {
public:
    // Positive dx moves right, positive dy moves down. The target must outlive this canvas.
    OffsetCanvas(Canvas& target, int dxUnits, int dyUnits)
        : target_(target), dx_(dxUnits), dy_(dyUnits) {}

    CanvasFont Font() const override { return target_.Font(); }
    void SetFont(const CanvasFont& font) override { target_.SetFont(font); }
    TextAlign Align() const override { return target_.Align(); }
    void SetAlign(TextAlign align) override { target_.SetAlign(align); }

    void DrawText(int xUnits, int yUnits, const std::string& text) override;
    void DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                          double widthScale) override;
    void DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) override;
    void FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) override;
    void FillRects(const std::vector<CanvasRect>& rects) override;
    void DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                       int cornerUnits) override;
    // The clip moves with everything else, so a label is still cut at its own cell.
    void SetClip(const CanvasRect& rect) override;
    void ResetClip() override { target_.ResetClip(); }
    double TextWidth(const std::string& text) override { return target_.TextWidth(text); }
    bool HasTextMetrics() const override { return target_.HasTextMetrics(); }
    double TextWidthIn(const CanvasFont& font, const std::string& text) const override {
        return target_.TextWidthIn(font, text);
    }

private:
    Canvas& target_;
    int dx_;
    int dy_;
};

// An offset in inches as whole device units at dpi, rounded to the nearest unit (halves away
// from 0, so that -0.25 moves exactly as far as 0.25).
int OffsetUnits(double inches, int dpi);

}  // namespace vintrel
