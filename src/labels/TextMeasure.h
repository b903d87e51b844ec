#pragma once
// How wide a text comes out in a font, in device units of the device it is drawn on. The
// Qt side answers from the same font machinery that draws the label (labels/qt/QtTextMeasure,
// and QPainterCanvas itself), so what is measured is what prints.

#include "platform/Canvas.h"

#include <string>

namespace vintrel {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of text (Windows-1252) drawn in font, in device units.
    virtual double TextWidthUnits(const CanvasFont& font, const std::string& text) const = 0;
};

}  // namespace vintrel
