// The width measurement agrees with the drawing: the same text in the same font measures the
// same without a device, on a PDF writer and on an image, and the ink drawn on the image ends
// where the measure says.

#include "labels/qt/QPainterCanvas.h"
#include "labels/qt/QtTextMeasure.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(QtTextMeasure, MeasuresWhatTheCanvasDraws) {
    struct Case {
        CanvasFont font;
        std::string text;
    } cases[] = {
        // Type 9's project font at 600 units per inch, a line of capitals.
        {{"Arial", 75}, std::string(58, 'W')},
        {{"Courier New", 83}, "SED-1 Outfall 003 downstream composite"},
        {{"Arial", 40}, "Caf\xE9 Harbor"},  // Windows-1252
    };
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    pdf.setResolution(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double measured = QtTextMeasure().TextWidthUnits(c.font, c.text);
        EXPECT_GT(measured, 0);
        EXPECT_NEAR(QtTextMeasure(&pdf).TextWidthUnits(c.font, c.text), measured, 0.5);

        QImage image(int(measured) + 200, c.font.heightUnits * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        EXPECT_NEAR(canvas.TextWidthUnits(c.font, c.text), measured, 0.5);
        canvas.SetFont(c.font);
        canvas.DrawText(10, c.font.heightUnits + c.font.heightUnits / 2, c.text);
        painter.end();
        int right = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    right = std::max(right, x);
                }
            }
        }
        // The last glyph's ink ends a little inside its advance, never well past it.
        EXPECT_LE(right - 10, measured + 1);
        EXPECT_GE(right - 10, measured * 0.95);
    }
    EXPECT_EQ(QtTextMeasure().TextWidthUnits({"Arial", 40}, ""), 0);
}
