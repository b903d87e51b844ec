/*
 * Measures label text with Qt and caches the widths. ShapeLine lays out one QTextLayout line and
 * is shared with drawing, while TextWidthUnits converts the Windows-1252 text to UTF-8, shapes it
 * in the canvas font on device_ and keeps the advance by face, height and text.
 */
#include "labels/qt/QtTextMeasure.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/Cp1252.h"

#include <QTextLayout>

namespace vintrel {

QtShapedLine QtTextMeasure::ShapeLine(const QFont& font, const QString& text,
                                      QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QtShapedLine shaped;
    shaped.runs = layout.glyphRuns();
    shaped.advance = line.horizontalAdvance();
    shaped.ascent = line.ascent();
    shaped.descent = line.descent();
    return shaped;
}

double QtTextMeasure::TextWidthUnits(const CanvasFont& font, const std::string& text) const {
    // An empty text or a font without a face is 0 wide and never enters the cache.
    if (text.empty() || font.face.empty()) {
        return 0;
    }
    // The NUL separators keep the parts apart: face "Ar", height 12, text "x" and height 1, text
    // "2x" would both be "Ar12x" without them.
    std::string key = font.face + '\0' + std::to_string(font.heightUnits) + '\0' + text;
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    // When the cache reaches 4096 entries it is emptied whole and then refilled.
    if (widths_.size() >= 4096) {
        widths_.clear();
    }
    const double width = ShapeLine(QPainterCanvas::ToQFont(font),
                                   QString::fromStdString(Cp1252ToUtf8(text)), device_)
                             .advance;
    widths_.emplace(std::move(key), width);
    return width;
}

}  // namespace vintrel
