#pragma once
// A canvas that draws nothing and keeps every call, for tests that pin where a label puts
// each element.

#include "platform/Canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace vintrel {

struct CanvasCall {
    enum class Kind { Text, Line, Fill, RoundRect, SetFont, SetAlign, SetClip, ResetClip };
    Kind kind = Kind::Text;
    int x = 0, y = 0;    // text anchor, line start, rectangle or clip corner
    int x2 = 0, y2 = 0;  // line end; rectangle or clip width and height
    std::string text;    // Text
    CanvasFont font;     // the font in force (Text), or the new font (SetFont)
    TextAlign align = TextAlign::LeftBaseline;  // in force (Text), or the new one (SetAlign)
    std::optional<CanvasRect> clip;             // in force (every call), or the new one (SetClip)
    double widthScale = 1.0;                    // Text: below 1 when drawn narrowed
};

class RecordingCanvas : public Canvas {
public:
    CanvasFont Font() const override { return font_; }
    void SetFont(const CanvasFont& font) override;
    TextAlign Align() const override { return align_; }
    void SetAlign(TextAlign align) override;
    void DrawText(int xUnits, int yUnits, const std::string& text) override;
    void DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                          double widthScale) override;
    void DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) override;
    void FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) override;
    void DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                       int cornerUnits) override;
    void SetClip(const CanvasRect& rect) override;
    void ResetClip() override;

    // Font metrics for tests of what a label narrows: every character this many em wide.
    // Unset, the canvas has none, and labels draw every text at its full width.
    std::optional<double> charWidthEm;
    bool HasTextMetrics() const override { return charWidthEm.has_value(); }
    double TextWidthIn(const CanvasFont& font, const std::string& text) const override {
        return double(text.size()) * font.heightUnits * charWidthEm.value_or(kAverageCharWidthEm);
    }

    std::vector<CanvasCall> calls;

    // Only the calls of one kind, in order.
    std::vector<CanvasCall> Of(CanvasCall::Kind kind) const;
    // The first text call with exactly this text, or nullptr.
    const CanvasCall* FindText(const std::string& text) const;

private:
    CanvasCall Make(CanvasCall::Kind kind, int x = 0, int y = 0, int x2 = 0, int y2 = 0) const;

    CanvasFont font_;
    TextAlign align_ = TextAlign::LeftBaseline;
    std::optional<CanvasRect> clip_;
};

}  // namespace vintrel
