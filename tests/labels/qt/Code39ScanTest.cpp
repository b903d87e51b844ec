// Bar codes drawn through the QPainter canvas must scan: rendered at 300 pixels per inch
// (the preview and PNG path) and printed to PDF at 600 dots per inch (the printing path),
// read back with zbarimg from a 300-dpi rasterisation of the page.

#include "labels/Code39.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/Strings.h"

#include "support/TempDir.h"
#include "support/Zbar.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel;
using namespace vintrel::test;

namespace {

// Sequence numbers as the label prints them: "%08d" between the start and stop characters.
std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (int n : {0, 7, 42, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 99999999,
                  100000000, 2147483647, -5, -2147483647 - 1}) {
        out.push_back(Format("%08d", n));
    }
    return out;
}

constexpr double kRowInches = 0.4;

// One bar code per row, right end at 3.82 in, bars 14/75 in tall: the laser label's code.
// Every other row is moved one unit right, so that at 600 dpi half the codes have their
// edges between two pixels of the 300-dpi rasterisation.
void DrawRows(QPainter& p, int unitsPerInch, const std::vector<std::string>& data) {
    QPainterCanvas canvas(p);
    const int rightX = int(3.82 * unitsPerInch + 0.5);
    const int height = unitsPerInch * 14 / 75;
    for (size_t i = 0; i < data.size(); ++i) {
        const int baseline = int((0.3 + kRowInches * double(i + 1)) * unitsPerInch);
        const int right = rightX + int(i % 2);
        EXPECT_GT(DrawCode39(canvas, "*" + data[i] + "*", right, baseline, height, unitsPerInch),
                  0);
    }
}

QImage RenderImage(int dpi, const std::vector<std::string>& data) {
    const double heightInches = 0.5 + kRowInches * double(data.size());
    QImage img(4 * dpi, int(heightInches * dpi), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    DrawRows(p, dpi, data);
    return img;
}

bool RenderPdf(const std::string& path, const std::vector<std::string>& data) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    writer.setPageSize(
        QPageSize(QSizeF(4, 0.5 + kRowInches * double(data.size())), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    DrawRows(p, 600, data);
    return p.end();
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class Code39Scan : public ::testing::Test {
protected:
    void SetUp() override {
        if (FindProgram("zbarimg").empty() || FindProgram("pdftoppm").empty()) {
            GTEST_SKIP() << "zbarimg or pdftoppm is not installed (packages zbar-tools and "
                            "poppler-utils; `make deps` installs them)";
        }
    }
    TempDir dir;
};

}  // namespace

TEST_F(Code39Scan, EveryNumberReadsBackFromAnImageAt300) {
    const auto data = Numbers();
    const std::string png = dir.File("codes.png");
    ASSERT_TRUE(RenderImage(300, data).save(QString::fromStdString(png)));
    const ScanResult r = ScanImages({png});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Sorted(r.codes), Sorted(data));
}

TEST_F(Code39Scan, EveryNumberReadsBackFromAPdfAt600RasterisedAt300) {
    const auto data = Numbers();
    const std::string pdf = dir.File("codes.pdf"), png = dir.File("codes.png");
    ASSERT_TRUE(RenderPdf(pdf, data));
    ASSERT_TRUE(PdfToPng(pdf, png, 300));
    const ScanResult r = ScanImages({png});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Sorted(r.codes), Sorted(data));
}

TEST_F(Code39Scan, TheWholeCharacterSetReadsBack) {
    const std::vector<std::string> data = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "-. $/+%"};
    const std::string png = dir.File("set.png");
    ASSERT_TRUE(RenderImage(300, data).save(QString::fromStdString(png)));
    const ScanResult r = ScanImages({png});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Sorted(r.codes), Sorted(data));
}

TEST_F(Code39Scan, ADamagedCodeDoesNotRead) {
    // The same code read clean, then with its stop character painted over, then with a gap
    // cut through its middle: a scan proves the bars, not just that something is there.
    const int dpi = 300, rightX = 1146, height = 56;
    struct Damage {
        const char* name;
        QRect white;
    } cases[] = {
        {"clean", QRect()},
        {"stop character gone", QRect(rightX - 27, 0, 27, 200)},
        {"gap through the middle", QRect(rightX - 160, 0, 30, 200)},
    };
    for (const auto& c : cases) {
        QImage img(4 * dpi, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            QPainterCanvas canvas(p);
            ASSERT_EQ(DrawCode39(canvas, "*00000042*", rightX, 120, height, dpi), 288);
            if (!c.white.isNull()) {
                p.fillRect(c.white, Qt::white);
            }
        }
        const std::string png = dir.File("damaged.png");
        ASSERT_TRUE(img.save(QString::fromStdString(png)));
        const ScanResult r = ScanImages({png});
        if (c.white.isNull()) {
            EXPECT_EQ(r.status, 0) << c.name;
            EXPECT_EQ(r.codes, std::vector<std::string>{"00000042"}) << c.name;
        } else {
            EXPECT_NE(r.status, 0) << c.name;
            EXPECT_TRUE(r.codes.empty()) << c.name << ": read " << r.codes.front();
        }
    }
}
