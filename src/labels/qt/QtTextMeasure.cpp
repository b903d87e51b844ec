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
    if (text.empty() || font.face.empty()) {
        return 0;
    }
    return ShapeLine(QPainterCanvas::ToQFont(font), QString::fromStdString(Cp1252ToUtf8(text)),
                     device_)
        .advance;
}

}  // namespace vintrel
