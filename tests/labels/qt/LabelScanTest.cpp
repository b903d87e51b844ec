// Whole labels of every type that carries a bar code, numbered and with the bar code on,
// drawn on laser sheets at 300 pixels per inch and into a PDF at 600 dots per inch: every
// sequence number must scan back, with the project lines, captions and underlines around
// the code as they are printed.

#include "labels/CLabel.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"

#include "support/TempDir.h"
#include "support/Zbar.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel;
using namespace vintrel::test;

namespace {

const std::vector<int32_t> kNumbers = {1001, 1002, 1003, 1004, 1005,     1006,
                                       1007, 1008, 1009, 1010, 99999999, 100000000};

std::vector<std::string> Expected(const std::vector<int32_t>& numbers) {
    std::vector<std::string> out;
    for (int32_t n : numbers) {
        out.push_back(Format("%08d", n));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A label of the type with long project lines: 62-character lines 1 and 2 reach towards the
// code, lines 3 and 4 are capitals at the 35-character cut.
CLabel MakeLabel(int32_t type, int dpi) {
    CLabel label(type, "Harbor Fuels Inc. - Quarterly Groundwater Monitoring, Q3 2024",
                 "Former Bulk Terminal, 1200 Wharf Road, Port Ellis, OR 97000",
                 "ACME ENVIRONMENTAL CONSULTING, INC.", "SPRINGFIELD MUNICIPAL LANDFILL SITE",
                 "JRK");
    label.SetResolution(dpi, dpi);
    label.SetSample("MW-1 (duplicate)", "Water");
    label.SetAnalysis("VOCs 8260B", "HCl", 3);
    return label;
}

// Draws the numbers on as many sheets as they need; draw(page) paints one sheet.
template <typename PageFn>
void DrawSheets(int32_t type, int dpi, const std::vector<int32_t>& numbers, PageFn&& page) {
    CLabel label = MakeLabel(type, dpi);
    const size_t perPage = size_t(label.GetLayout().LabelsPerPage());
    ASSERT_GT(perPage, 0u);
    for (size_t first = 0; first < numbers.size(); first += perPage) {
        page([&](Canvas& canvas) {
            for (size_t i = first; i < std::min(numbers.size(), first + perPage); ++i) {
                ASSERT_TRUE(label.SetPosition(uint32_t(i - first + 1)));
                label.SetNumbering(true, true, numbers[i]);
                label.Draw(canvas);
            }
        });
    }
}

class LabelScan : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        if (FindProgram("zbarimg").empty() || FindProgram("pdftoppm").empty()) {
            GTEST_SKIP() << "zbarimg or pdftoppm is not installed (packages zbar-tools and "
                            "poppler-utils; `make deps` installs them)";
        }
        // Layouts read and write their font settings; keep them out of the user's file.
        store_ = std::make_unique<SettingsStore>(dir.File("settings.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

    TempDir dir;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace

TEST_P(LabelScan, EveryNumberScansFromSheetsAt300) {
    const int32_t type = GetParam();
    std::vector<std::string> pngs;
    DrawSheets(type, 300, kNumbers, [&](auto drawLabels) {
        QImage sheet(int(8.5 * 300), 11 * 300, QImage::Format_RGB32);
        sheet.setDotsPerMeterX(11811);
        sheet.setDotsPerMeterY(11811);
        sheet.fill(Qt::white);
        {
            QPainter p(&sheet);
            QPainterCanvas canvas(p);
            drawLabels(canvas);
        }
        pngs.push_back(dir.File("sheet" + std::to_string(pngs.size()) + ".png"));
        ASSERT_TRUE(sheet.save(QString::fromStdString(pngs.back())));
    });
    const ScanResult r = ScanImages(pngs);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> codes = r.codes;
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, Expected(kNumbers)) << "type " << type;
}

TEST_P(LabelScan, EveryNumberScansFromAPdfAt600RasterisedAt300) {
    const int32_t type = GetParam();
    const std::string pdf = dir.File("labels.pdf");
    std::vector<std::string> pngs;
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        bool firstPage = true;
        DrawSheets(type, 600, kNumbers, [&](auto drawLabels) {
            if (!firstPage) {
                writer.newPage();
            }
            firstPage = false;
            QPainterCanvas canvas(p);
            drawLabels(canvas);
        });
        ASSERT_TRUE(p.end());
    }
    // Every page of the PDF: pdftoppm names them stem-1.png, stem-2.png, ...
    const std::string stem = dir.File("page");
    const ProcessResult raster =
        RunProcess({FindProgram("pdftoppm"), "-r", "300", "-png", pdf, stem});
    ASSERT_EQ(raster.status, 0) << raster.err;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("page-", 0) == 0) {
            pngs.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(pngs.empty());
    const ScanResult r = ScanImages(pngs);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> codes = r.codes;
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, Expected(kNumbers)) << "type " << type;
}

INSTANTIATE_TEST_SUITE_P(BarCodeTypes, LabelScan, ::testing::Range<int32_t>(9, 17),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });
