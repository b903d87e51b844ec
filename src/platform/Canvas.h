#pragma once
// What a label needs from a drawing surface, in device units of the target (printer dots,
// screen pixels, or tenths of a millimetre). The QPainter canvas draws on a printer, a PDF
// or an image; the recording canvas keeps the calls for tests. Texts are Windows-1252 bytes.

#include <string>
#include <vector>

namespace vintrel {

// A font by face name and character height (the em height, without internal leading) in
// device units. An empty face means no font.
struct CanvasFont {
    std::string face;
    int heightUnits = 0;
    bool operator==(const CanvasFont&) const = default;
};

struct CanvasRect {
    int xUnits = 0;
    int yUnits = 0;
    int widthUnits = 0;
    int heightUnits = 0;
    bool operator==(const CanvasRect&) const = default;
};

// Text is placed by its baseline, with x at its left or right end.
enum class TextAlign { LeftBaseline, RightBaseline };

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual CanvasFont Font() const = 0;
    virtual void SetFont(const CanvasFont& font) = 0;
    virtual TextAlign Align() const = 0;
    virtual void SetAlign(TextAlign align) = 0;

    virtual void DrawText(int xUnits, int yUnits, const std::string& text) = 0;
    // The same text with its glyphs narrowed: the current font scaled horizontally by
    // widthScale (0 < widthScale < 1), heights unchanged, placed as DrawText places it.
    virtual void DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                                  double widthScale) = 0;
    // A line of one device unit (at least) from (x1, y1) to (x2, y2).
    virtual void DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) = 0;
    // A solid black rectangle, left/top inclusive; used for bar-code bars.
    virtual void FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) = 0;
    // Many solid rectangles at once (the bars of a bar code): a device that can fill them in
    // one operation does so, which keeps long PDF runs fast.
    virtual void FillRects(const std::vector<CanvasRect>& rects) {
        for (const auto& r : rects) {
            FillRect(r.xUnits, r.yUnits, r.widthUnits, r.heightUnits);
        }
    }
    // An outline with rounded corners; used to frame a previewed label.
    virtual void DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                               int cornerUnits) = 0;

    // From now on only what falls inside rect is drawn: a label on a sheet stays in its own
    // cell. A new clip replaces the one before (clips do not nest), so a page sets one per
    // label and ResetClip once at its end.
    virtual void SetClip(const CanvasRect& rect) = 0;
    virtual void ResetClip() = 0;

    // How far text in the current font advances, in device units: where a form wraps a
    // heading or says that a name will be cut at its cell. A device without font metrics
    // (the recording canvas) answers with a fixed average width per character.
    virtual double TextWidth(const std::string& text) {
        return double(text.size()) * Font().heightUnits * kAverageCharWidthEm;
    }
    static constexpr double kAverageCharWidthEm = 0.55;

    // Whether TextWidthIn answers from the device's own font metrics. A label narrows a text
    // too wide for its place only on such a device: a guess would narrow what fits.
    virtual bool HasTextMetrics() const { return false; }
    // How far text advances in font, in device units, leaving the current font as it is.
    virtual double TextWidthIn(const CanvasFont& font, const std::string& text) const {
        return double(text.size()) * font.heightUnits * kAverageCharWidthEm;
    }
};

}  // namespace vintrel
