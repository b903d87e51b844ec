#pragma once
// Text widths from Qt's font machinery, laid out exactly as QPainterCanvas lays out the text
// it draws (one QTextLayout line of the canvas font at its pixel height), so a width warning
// and the drawing agree to the fraction of a unit.

#include "labels/TextMeasure.h"

#include <QGlyphRun>
#include <QList>
#include <QString>

#include <string>
#include <unordered_map>

class QFont;
class QPaintDevice;

namespace vintrel {

// One line of text as the canvas draws it: its glyph runs and its extent in device units.
struct QtShapedLine {
    QList<QGlyphRun> runs;
    qreal advance = 0;
    qreal ascent = 0;
    qreal descent = 0;
};

class QtTextMeasure : public TextMeasure {
public:
    // Measures for device (a printer, a PDF writer, an image); nullptr measures without one,
    // which for the canvas's pixel-sized fonts gives the same advances.
    explicit QtTextMeasure(QPaintDevice* device = nullptr) : device_(device) {}

    double TextWidthUnits(const CanvasFont& font, const std::string& text) const override;

    // The one place where a line of label text is laid out, for drawing and for measuring.
    static QtShapedLine ShapeLine(const QFont& font, const QString& text, QPaintDevice* device);

private:
    QPaintDevice* device_;
    // A project's lines, its sampler and its sequence number are asked for on every label.
    mutable std::unordered_map<std::string, double> widths_;
};

}  // namespace vintrel
