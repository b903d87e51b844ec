/*
 * Records each canvas call as a CanvasCall and keeps the current font, alignment and clip, so each
 * text entry carries the state it was drawn under. Tests then read calls directly or filter them
 * with Of and FindText.
 */
#include "platform/RecordingCanvas.h"

namespace vintrel {

// Coordinates that a kind does not use stay 0, and every call carries the clip in force when it
// was made.
CanvasCall RecordingCanvas::Make(CanvasCall::Kind kind, int x, int y, int x2, int y2) const {
    CanvasCall c;
    c.kind = kind;
    c.x = x, c.y = y, c.x2 = x2, c.y2 = y2;
    c.clip = clip_;
    return c;
}

void RecordingCanvas::SetFont(const CanvasFont& font) {
    font_ = font;
    CanvasCall c = Make(CanvasCall::Kind::SetFont);
    c.font = font;
    calls.push_back(c);
}

void RecordingCanvas::SetAlign(TextAlign align) {
    align_ = align;
    CanvasCall c = Make(CanvasCall::Kind::SetAlign);
    c.align = align;
    calls.push_back(c);
}

void RecordingCanvas::DrawText(int xUnits, int yUnits, const std::string& text) {
    CanvasCall c = Make(CanvasCall::Kind::Text, xUnits, yUnits);
    c.text = text;
    c.font = font_;
    c.align = align_;
    calls.push_back(c);
}

void RecordingCanvas::DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                                       double widthScale) {
    // Recorded as an ordinary Text entry and then marked with its scale, so FindText and Of(Text)
    // also find narrowed text.
    DrawText(xUnits, yUnits, text);
    calls.back().widthScale = widthScale;
}

void RecordingCanvas::DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) {
    calls.push_back(Make(CanvasCall::Kind::Line, x1Units, y1Units, x2Units, y2Units));
}

void RecordingCanvas::FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) {
    calls.push_back(Make(CanvasCall::Kind::Fill, xUnits, yUnits, widthUnits, heightUnits));
}

// The corner radius is not recorded.
void RecordingCanvas::DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits, int) {
    calls.push_back(Make(CanvasCall::Kind::RoundRect, xUnits, yUnits, widthUnits, heightUnits));
}

void RecordingCanvas::SetClip(const CanvasRect& rect) {
    // Setting clip_ before Make means the SetClip entry's clip field holds the new rectangle, as
    // its x, y, x2 and y2 do.
    clip_ = rect;
    calls.push_back(Make(CanvasCall::Kind::SetClip, rect.xUnits, rect.yUnits, rect.widthUnits,
                         rect.heightUnits));
}

void RecordingCanvas::ResetClip() {
    clip_.reset();
    calls.push_back(Make(CanvasCall::Kind::ResetClip));
}

std::vector<CanvasCall> RecordingCanvas::Of(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls) {
        if (c.kind == kind) {
            out.push_back(c);
        }
    }
    return out;
}

const CanvasCall* RecordingCanvas::FindText(const std::string& text) const {
    for (const auto& c : calls) {
        if (c.kind == CanvasCall::Kind::Text && c.text == text) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace vintrel
