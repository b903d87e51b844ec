// On the 4-inch laser types with the bar code beside project lines 3 and 4 (types 9 and 11:
// lines from 0.15 in, 35 characters of nominal-9 Arial; code ending at 3.82 in), a code of
// an eight-digit number must leave typical project lines their room and its quiet zone.

#include "labels/Code39.h"
#include "labels/qt/QPainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(Code39Room, EightDigitCodeLeavesTypicalProjectLinesTheirRoom) {
    const int dpi = 600;
    const int leftX = 90, rightX = 2292;  // 0.15 in and 3.82 in
    // Character height of nominal 9 at 600 units per inch: 96 x floor(60 x 9) / 720.
    const int lineHeight = 96 * (60 * 9) / 720;
    ASSERT_EQ(lineHeight, 72);

    const Code39Widths w = Code39ElementWidths(dpi);
    const int codeWidth = Code39Width("*00000042*", dpi);
    EXPECT_EQ(codeWidth, 576);  // 0.96 in
    const int codeLeft = rightX - codeWidth;
    const int quietZone = 10 * w.narrowUnits;

    QImage img(10, 10, QImage::Format_RGB32);
    img.setDotsPerMeterX(23622);
    img.setDotsPerMeterY(23622);
    QPainter p(&img);
    QPainterCanvas canvas(p);
    canvas.SetFont({"Arial", lineHeight});
    const QFontMetrics metrics = p.fontMetrics();
    // Client, site and project lines as crews write them, capitals included, at the
    // 35-character cut.
    for (const char* line : {
             "ACME ENVIRONMENTAL CONSULTING, INC.",
             "SPRINGFIELD MUNICIPAL LANDFILL SITE",
             "Groundwater Monitoring Program 2024",
             "1234 Industrial Parkway, Suite 200",
             "Project 24-0317  Task 02 Phase II",
             "Lab: Northgate Analytical, Bldg. 4",
         }) {
        const std::string cut = std::string(line).substr(0, 35);
        const int lineRight = leftX + metrics.horizontalAdvance(QString::fromLatin1(cut));
        EXPECT_LE(lineRight + quietZone, codeLeft)
            << cut << ": line ends at " << lineRight << " units, code starts at " << codeLeft;
    }
}
