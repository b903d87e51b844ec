#pragma once
// The canvas on a QPainter: screen preview, QImage, PDF and printer pages. One device unit
// is one unit of the painter's device (a pixel of an image, a dot of a printer or of a
// QPdfWriter at its resolution), with no transformation.
//
// Lines and bars are drawn aliased so that they cover whole device units, as the Windows
// device context drew them; text keeps the painter's text antialiasing.
//
// The clip becomes the painter's clip rectangle only when something reaches outside it: a
// PDF pays for every clip change (a graphics state and a path), and most labels fit their
// cells. A text that runs past the clip's left or right side also loses the glyphs that do
// not fit whole, so that a PDF holds only the characters that can be seen (searching it, or
// copying from it, finds no hidden neighbour's text).
//
// With joining on, texts drawn one after another in the same font become one glyph run (a
// PDF writes one text object for them instead of one per text) and lines drawn one after
// another one path; they reach the painter before anything else is drawn or clipped, and at
// Flush.

#include "labels/TextMeasure.h"
#include "labels/qt/QtTextMeasure.h"
#include "platform/Canvas.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QTransform>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace vintrel {

// It is also the measure of the texts it draws: the width of a text on its own device.
class QPainterCanvas : public Canvas, public TextMeasure {
public:
    // Draws on painter, which must be active and stay so while the canvas is used. Sets a
    // black one-unit pen, a white brush and aliased drawing on it.
    explicit QPainterCanvas(QPainter& painter);
    ~QPainterCanvas() override;

    // Whether consecutive texts of one font are drawn as one glyph run, and consecutive
    // lines as one path (off by default). With it on, call Flush before the page ends.
    void SetJoinDrawing(bool join);
    // Draws the texts or lines held for joining.
    void Flush();

    CanvasFont Font() const override { return font_; }
    void SetFont(const CanvasFont& font) override;
    TextAlign Align() const override { return align_; }
    void SetAlign(TextAlign align) override;

    void DrawText(int xUnits, int yUnits, const std::string& text) override;
    // Under a painter scale on x alone: the PDF keeps the glyphs as text of the same font,
    // so it can still be searched and copied, and an image still draws them from outlines.
    void DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                          double widthScale) override;
    void DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) override;
    void FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) override;
    void FillRects(const std::vector<CanvasRect>& rects) override;
    void DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                       int cornerUnits) override;
    void SetClip(const CanvasRect& rect) override;
    void ResetClip() override;
    // The advance the text is drawn with, so a measure and the clip agree to the glyph.
    double TextWidth(const std::string& text) override;
    bool HasTextMetrics() const override { return true; }
    double TextWidthIn(const CanvasFont& font, const std::string& text) const override;

    // The Qt font a canvas font becomes: the face by name (fontconfig picks the nearest
    // installed one) at a pixel size of the character height.
    static QFont ToQFont(const CanvasFont& font);

    double TextWidthUnits(const CanvasFont& font, const std::string& text) const override;

private:
    using ShapedText = QtShapedLine;
    static constexpr size_t kMaxShapedTexts = 1024;
    const ShapedText& Shape(const std::string& text);
    const ShapedText& ShapeIn(const CanvasFont& font, const std::string& text) const;
    // Draws the text with its left end at x, its glyphs scaled by widthScale on x.
    void DrawShaped(const ShapedText& shaped, qreal x, int yUnits, qreal widthScale);
    // Draws only the glyphs whose whole (scaled) advance lies across the clip, left to right.
    void DrawGlyphsInClip(const ShapedText& shaped, const QPointF& origin, qreal x,
                          qreal widthScale);
    // Clips the painter before drawing what covers [left, right) x [top, bottom) when that
    // reaches outside the clip.
    void ClipIfOutside(qreal left, qreal top, qreal right, qreal bottom);
    // Draws run at origin, or holds it to join the next run of its font.
    void DrawRun(const QPointF& origin, const QGlyphRun& run);
    // The glyph of a space in font (0 when it has none).
    quint32 SpaceGlyph(const QRawFont& font);

    QPainter& painter_;
    struct FontShapes {
        std::string face;
        int heightUnits = 0;
        std::unordered_map<std::string, ShapedText> texts;
    };
    mutable std::vector<FontShapes> shaped_;
    CanvasFont font_;
    TextAlign align_ = TextAlign::LeftBaseline;
    std::optional<CanvasRect> clip_;
    bool painterClipped_ = false;  // the painter is cut at clip_
    bool join_ = false;
    // Texts not yet drawn: the font and flags of the first, the glyphs, their positions from
    // the device's origin.
    QGlyphRun heldRun_;
    QList<quint32> heldGlyphs_;
    QList<QPointF> heldPositions_;
    QTransform heldTransform_;
    QList<QLine> heldLines_;  // lines not yet drawn (never with held glyphs)
    QRawFont spaceFont_;      // the font whose space glyph is spaceGlyph_
    quint32 spaceGlyph_ = 0;
};

}  // namespace vintrel
