// Code 128, Data Matrix and QR Code read back from whole print runs: three full sheets of
// every laser type that carries a bar code, drawn as the run draws them, at 300 dots per inch
// and at a thermal printer's 203 where the code fits. Each label's code is cut out of its page
// and read on its own, so every code must carry its own label's number, in run order.

#include "labels/CLabel.h"
#include "labels/Symbology.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "support/Dmtx.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel;
using namespace vintrel::test;

namespace {

constexpr int32_t kFirstNumber = 1001;

// Three samples of one analysis with a sheet's worth of containers: three full sheets, the
// long project lines of a real project around the code.
CSampleDoc ThreeSheets(const AppSettings& settings, int32_t type) {
    CSampleDoc doc(settings);
    doc.SetLabelType(type);
    doc.SetLine1("Harbor Fuels Inc. - Quarterly Groundwater Monitoring, Q3 2024");
    doc.SetLine2("Former Bulk Terminal, 1200 Wharf Road, Port Ellis, OR 97000");
    doc.SetLine3("ACME ENVIRONMENTAL CONSULTING, INC.");
    doc.SetLine4("SPRINGFIELD MUNICIPAL LANDFILL SITE");
    doc.SetSampledBy("JRK");
    doc.SetBarCodeOn(1);
    doc.SetSeqOn(1);
    doc.SetSeqStart(kFirstNumber);
    const int32_t perSheet = CLabelLayout(type).LabelsPerPage();
    doc.Analyses.push_back(std::make_unique<CAnalyte>("VOCs 8260B", "HCl", perSheet));
    for (const char* name : {"MW-1 (duplicate)", "MW-2", "SB-1 (2-4 ft)"}) {
        doc.Samples.push_back(std::make_unique<CSample>(name, "Water"));
    }
    return doc;
}

// The part of the label's cell around its bar code: from 1.2 inches left of the code's right
// end (a Code 128 code and its quiet zone) to the cell's right edge, from a third of an inch
// above the code's baseline to the sequence number below it. Small images read fast; the
// project lines and the number beside the code are in them.
QRect CodeArea(const CLabel& where) {
    const CLabelLayout& layout = where.GetLayout();
    const LabelSize size = where.GetLabelSize();
    const QRect cell(where.GetOriginX(), where.GetOriginY(), size.widthUnits, size.heightUnits);
    const int right = where.GetOriginX() + layout.Units(Geo::RightX);
    const int baseline = where.GetOriginY() + layout.Units(Geo::BarCodeY);
    const QRect area(QPoint(right - layout.dX(1.2f), baseline - layout.dY(0.33f)),
                     QPoint(cell.right(), baseline + layout.dY(0.12f)));
    return area & cell;
}

// Draws every page of the run at dpi and cuts out each label's code as its own image, in
// run order.
std::vector<std::string> CellImages(const RunRenderer& run, int32_t type, int dpi,
                                    const TempDir& dir, const std::string& stem) {
    std::vector<std::string> cells;
    CLabel where(type, "", "", "", "", "");
    where.SetResolution(dpi, dpi);
    for (uint64_t n = 1; n <= run.Run().PageCount(); ++n) {
        QImage page(int(8.5 * dpi), 11 * dpi, QImage::Format_Grayscale8);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QPainterCanvas canvas(painter);
            run.DrawPage(canvas, n, dpi, dpi);
        }
        const PagePlan plan = *run.Run().Page(n);
        for (uint64_t i = 0; i < plan.LabelCount; ++i) {
            where.SetPosition(uint32_t(plan.FirstSlot + i));
            const QImage cell = page.copy(CodeArea(where));
            cells.push_back(dir.File(Format("%s-%03zu.png", stem.c_str(), cells.size() + 1)));
            EXPECT_TRUE(cell.save(QString::fromStdString(cells.back())));
        }
    }
    return cells;
}

ScanResult ReadBack(Symbology symbology, const std::vector<std::string>& images) {
    return symbology == Symbology::DataMatrix ? ReadDataMatrix(images) : ScanImages(images);
}

class SymbologyScan : public ::testing::TestWithParam<Symbology> {
protected:
    void SetUp() override {
        if (FindProgram("zbarimg").empty() || FindProgram("dmtxread").empty() ||
            FindProgram("pdftocairo").empty()) {
            GTEST_SKIP() << "zbarimg, dmtxread or pdftocairo is not installed (packages "
                            "zbar-tools, dmtx-utils and poppler-utils; `make deps` installs them)";
        }
        store_ = std::make_unique<SettingsStore>(dir_.File("settings.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

    // Reads back every code of the type's three-sheet run at dpi; false when the code does
    // not fit there (the run refuses).
    bool RunReadsBack(int32_t type, int dpi) {
        SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(dpi) + " dpi");
        const Symbology symbology = GetParam();
        const CSampleDoc doc = ThreeSheets(settings_, type);
        RunRequest request;
        request.BarCodeSymbology = symbology;
        const RunRenderer run(doc, request);
        if (!run.Refusal(dpi, dpi).empty()) {
            return false;
        }
        EXPECT_EQ(run.Run().PageCount(), 3u);
        const auto cells = CellImages(run, type, dpi, dir_,
                                      Format("t%d-%d-%s", type, dpi, SymbologyName(symbology)));
        std::vector<std::string> expected;
        for (size_t i = 0; i < cells.size(); ++i) {
            expected.push_back(Format("%08d", kFirstNumber + int32_t(i)));
        }
        const ScanResult r = ReadBack(symbology, cells);
        EXPECT_EQ(r.codes, expected) << r.err;
        return true;
    }

    TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    AppSettings settings_;
};

}  // namespace

TEST_P(SymbologyScan, EveryCodeOfThreeSheetsReadsBack) {
    std::vector<int32_t> fitAt203;
    for (int32_t type = 9; type <= 16; ++type) {
        EXPECT_TRUE(RunReadsBack(type, 300)) << "type " << type << " refused at 300 dpi";
        if (RunReadsBack(type, 203)) {
            fitAt203.push_back(type);
        }
    }
    // Code 128 and Data Matrix fit every type at 203; QR Code only the tallest place.
    const std::vector<int32_t> expected = GetParam() == Symbology::QrCode
                                              ? std::vector<int32_t>{15}
                                              : std::vector<int32_t>{9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(fitAt203, expected);
}

// The demo project (type 9, numbers from 1001) through vintrel-batch into a PDF, read back
// from its pages at 300 dots per inch: 48 codes, 00001001 to 00001048, in order.
TEST_P(SymbologyScan, TheDemoProjectsPdfReadsBackInOrder) {
    const Symbology symbology = GetParam();
    const std::string pdf = dir_.File("demo.pdf");
    const ProcessResult printed =
        RunProcess({VINTREL_BATCH, "--settings", dir_.File("batch.ini"), "print",
                    std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj", "--pdf", pdf,
                    "--symbology", SymbologyName(symbology)},
                   {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, "printed 48 labels on 4 pages to " + pdf + "\n");
    const std::string stem = dir_.File("demo");
    // Cairo rasterises the pages as a printer's 300-dot raster has them; poppler's own
    // rasteriser greys the edge of every module, which a 2-dot QR module does not survive.
    const ProcessResult raster =
        RunProcess({FindProgram("pdftocairo"), "-png", "-r", "300", pdf, stem});
    ASSERT_EQ(raster.status, 0) << raster.err;

    // The sheet's cells at 300 dpi, 1/6 inch in from the page's corner as the PDF has them.
    CLabel where(9, "", "", "", "", "");
    where.SetResolution(300, 300);
    std::vector<std::string> cells;
    for (int n = 1; n <= 4; ++n) {
        QImage page(QString::fromStdString(Format("%s-%d.png", stem.c_str(), n)));
        ASSERT_FALSE(page.isNull()) << "page " << n;
        for (uint32_t slot = 1; slot <= 14 && cells.size() < 48; ++slot) {
            where.SetPosition(slot);
            cells.push_back(dir_.File(Format("demo-cell-%02zu.png", cells.size() + 1)));
            ASSERT_TRUE(page.copy(CodeArea(where).translated(50, 50))
                            .save(QString::fromStdString(cells.back())));
        }
    }
    std::vector<std::string> expected;
    for (int n = 1001; n <= 1048; ++n) {
        expected.push_back(Format("%08d", n));
    }
    const ScanResult r = ReadBack(symbology, cells);
    EXPECT_EQ(r.codes, expected) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Symbologies, SymbologyScan,
                         ::testing::Values(Symbology::Code128, Symbology::DataMatrix,
                                           Symbology::QrCode),
                         [](const auto& info) { return std::string(SymbologyName(info.param)); });
