// The program's icon is compiled in and drawable: the SVG resource is linked from the static
// library and the SVG icon engine is installed.

#include "shell/qt/AppIcon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(AppIcon, DrawsTheLabelWithItsBarCode) {
    QIcon icon = vintrel::AppIcon();
    ASSERT_FALSE(icon.isNull()) << "resource :/icons/vintrel.svg or the SVG icon engine is missing";
    QImage image = icon.pixmap(128, 128).toImage();
    ASSERT_EQ(image.size(), QSize(128, 128));
    // The corner is transparent, the label's middle is paper, its lower part holds dark bars.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_GT(qGray(image.pixel(100, 50)), 80);
    int dark = 0;
    for (int x = 16; x < 110; ++x) {
        dark += qGray(image.pixel(x, 80)) < 60 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, 80);
}
