/*
 * Draws through QPainterCanvas onto small QImages and checks the pixels: Windows font names
 * resolving to installed families, the font and alignment it reports, text placed on its baseline
 * at either end, Windows-1252 text, bars and lines filling whole device units, a framed rounded
 * rectangle, and clipping. WhiteImage, Dark and DarkBox read the result. DarkBox gives the
 * smallest rectangle holding every pixel whose gray level is below 128, so faint anti-aliased
 * edges do not widen it.
 */
#include "labels/qt/QPainterCanvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

QImage WhiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool Dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// The bounding box of the dark pixels, or a null rectangle.
QRect DarkBox(const QImage& img) {
    // A null QRect united with a 1x1 rectangle yields that rectangle, so an image with no dark
    // pixel returns null.
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (Dark(img, x, y)) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

}  // namespace

TEST(QPainterCanvas, WindowsFacesResolveToTheirLiberationTwins) {
    struct Case {
        const char* face;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        const QFont f = QPainterCanvas::ToQFont({c.face, 72});
        const QFontInfo info(f);
        EXPECT_EQ(info.family().toStdString(), c.family) << c.face;
        // The size is taken as pixels, not points, so the resolved font keeps 72.
        EXPECT_EQ(info.pixelSize(), 72) << c.face;
    }
}

TEST(QPainterCanvas, ReportsFontAndAlignmentInForce) {
    QImage img = WhiteImage(10, 10);
    QPainter p(&img);
    QPainterCanvas canvas(p);
    EXPECT_EQ(canvas.Align(), TextAlign::LeftBaseline);
    EXPECT_EQ(canvas.Font(), CanvasFont{});
    canvas.SetFont({"Courier New", 80});
    canvas.SetAlign(TextAlign::RightBaseline);
    EXPECT_EQ(canvas.Font(), (CanvasFont{"Courier New", 80}));
    EXPECT_EQ(canvas.Align(), TextAlign::RightBaseline);
    // The canvas font reaches the painter as a pixel size.
    EXPECT_EQ(p.font().pixelSize(), 80);
}

TEST(QPainterCanvas, TextStandsOnItsBaselineAtItsLeftOrRightEnd) {
    // Digits are flat-bottomed and have no side bearing to speak of at this size.
    for (TextAlign align : {TextAlign::LeftBaseline, TextAlign::RightBaseline}) {
        QImage img = WhiteImage(400, 120);
        {
            QPainter p(&img);
            QPainterCanvas canvas(p);
            canvas.SetFont({"Arial", 40});
            canvas.SetAlign(align);
            canvas.DrawText(align == TextAlign::LeftBaseline ? 50 : 350, 80, "00000042");
        }
        const QRect box = DarkBox(img);
        ASSERT_FALSE(box.isNull());
        // Row 79 is the lowest dark one: glyphs sit above the baseline row at y 80, not on it.
        EXPECT_EQ(box.bottom(), 79) << "glyphs end just above the baseline";
        EXPECT_NEAR(box.top(), 80 - 29, 2) << "digit height of 40-unit Arial";
        if (align == TextAlign::LeftBaseline) {
            EXPECT_NEAR(box.left(), 50, 4);
        } else {
            // Right-aligned at x 350, the last dark column is 349, so the right end is exclusive.
            EXPECT_NEAR(box.right(), 349, 4);
        }
    }
}

TEST(QPainterCanvas, TextIsWindows1252) {
    auto render = [](auto draw) {
        QImage img = WhiteImage(200, 60);
        QPainter p(&img);
        draw(p);
        return img;
    };
    const QImage ours = render([](QPainter& p) {
        QPainterCanvas canvas(p);
        canvas.SetFont({"Arial", 30});
        canvas.DrawText(10, 40, "2\xBE\" \xB5g/L");
    });
    const QImage reference = render([](QPainter& p) {
        QPainterCanvas canvas(p);
        p.setFont(QPainterCanvas::ToQFont({"Arial", 30}));
        p.drawText(QPoint(10, 40), QString::fromUtf8("2\u00BE\" \u00B5g/L"));
    });
    // The canvas must decode bytes 0xBE and 0xB5 as U+00BE and U+00B5; any other decoding changes
    // the pixels and breaks the equality.
    EXPECT_EQ(ours, reference);
}

TEST(QPainterCanvas, BarsAndLinesCoverWholeDeviceUnits) {
    QImage img = WhiteImage(60, 50);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p);
        canvas.FillRect(20, 3, 4, 5);
        canvas.DrawLine(5, 30, 15, 30);  // the end point stays undrawn, as with LineTo
        canvas.DrawLine(40, 30, 40, 40);
    }
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // FillRect takes a width and a height: 4 x 5 from (20, 3) covers columns 20 to 23 and
            // rows 3 to 7. Exact black and white means no anti-aliased gray at any edge.
            const bool bar = x >= 20 && x < 24 && y >= 3 && y < 8;
            const bool hline = y == 30 && x >= 5 && x < 15;
            const bool vline = x == 40 && y >= 30 && y < 40;
            const QRgb px = img.pixel(x, y);
            if (bar || hline || vline) {
                EXPECT_EQ(px, qRgb(0, 0, 0)) << x << "," << y;
            } else {
                EXPECT_EQ(px, qRgb(255, 255, 255)) << x << "," << y;
            }
        }
    }
}

TEST(QPainterCanvas, RoundRectFramesInsideItsBoundsOverAWhiteInside) {
    QImage img = WhiteImage(80, 60);
    // Gray, not white, so a white inside can only come from the round rectangle's fill.
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p);
        canvas.DrawRoundRect(10, 5, 50, 40, 15);
    }
    const QRect box = DarkBox(img);
    EXPECT_EQ(box, QRect(10, 5, 50, 40));
    EXPECT_EQ(img.pixel(35, 25), qRgb(255, 255, 255)) << "filled white inside";
    EXPECT_TRUE(Dark(img, 35, 5) && Dark(img, 35, 44) && Dark(img, 10, 25) && Dark(img, 59, 25));
    // The box's corner pixel stays light even though its top and left edges meet there.
    EXPECT_FALSE(Dark(img, 10, 5)) << "corners are rounded";
    EXPECT_EQ(img.pixel(5, 2), QColor(Qt::gray).rgb()) << "nothing outside";
}

// A text running past the clip keeps the glyphs that fit whole and loses the rest, from
// either end; lines and bars are cut at the clip; after ResetClip everything is drawn.
TEST(QPainterCanvas, AClipCutsTextAtWholeGlyphsAndEverythingElseAtItsEdge) {
    const CanvasFont mono{"Courier New", 20};
    const qreal advance = QFontMetricsF(QPainterCanvas::ToQFont(mono)).horizontalAdvance('0');
    ASSERT_GT(advance, 5);
    const CanvasRect clip{50, 10, 100, 60};
    // Left-aligned from x 60 and right-aligned at x 140: the glyphs that fit between 50 and 150.
    const int fitRight = int((150 - 60) / advance);
    const int fitLeft = int((140 - 50) / advance);
    const std::string left = "0123456789ABCDEFGHIJ", right = "ABCDEFGHIJKLMNOPQRST";
    auto render = [&](bool clipped, const std::string& l, const std::string& r) {
        QImage img = WhiteImage(400, 100);
        QPainter p(&img);
        QPainterCanvas canvas(p);
        if (clipped) {
            canvas.SetClip(clip);
        }
        canvas.SetFont(mono);
        canvas.DrawText(60, 35, l);
        canvas.SetAlign(TextAlign::RightBaseline);
        canvas.DrawText(140, 60, r);
        return img;
    };
    // Equality with the unclipped, shortened strings shows that no part of a cut glyph is drawn:
    // the left text keeps its head and the right text its tail.
    EXPECT_EQ(render(true, left, right), render(false, left.substr(0, size_t(fitRight)),
                                                right.substr(right.size() - size_t(fitLeft))));

    QImage img = WhiteImage(400, 100);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p);
        canvas.SetClip(clip);
        // What fits leaves the painter unclipped: a PDF pays for every clip.
        canvas.DrawLine(60, 30, 140, 30);
        // Both calls lie inside the clip rectangle, which spans x 50 to 149 and y 10 to 69.
        canvas.FillRect(50, 10, 100, 60);
        EXPECT_FALSE(p.hasClipping());
        canvas.DrawLine(0, 20, 400, 20);
        EXPECT_TRUE(p.hasClipping());
        canvas.FillRects({{0, 40, 400, 5}});
        canvas.ResetClip();
        EXPECT_FALSE(p.hasClipping());
        canvas.DrawLine(0, 90, 400, 90);
    }
    // The top 80 rows hold only the fill, the line cut at y 20 and the bar cut at y 40, all inside
    // the clip. The line drawn after ResetClip is row 10 of the bottom strip and spans its full
    // width.
    EXPECT_EQ(DarkBox(img.copy(0, 0, 400, 80)), QRect(50, 10, 100, 60));
    EXPECT_EQ(DarkBox(img.copy(0, 80, 400, 20)), QRect(0, 10, 400, 1));
}
