// Code 128, Data Matrix and QR Code read back from whole pages: a full sheet of every laser
// type that carries a bar code, drawn as the run draws PNG pages, at 300 dots per inch and at
// a thermal printer's 203. Every label's cell must hold exactly its own number.

#include "labels/CLabel.h"
#include "labels/Symbology.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "support/CodeScan.h"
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

// One sample of one analysis with a sheet's worth of containers: a full sheet, the long
// project lines of a real project around the code.
CSampleDoc OneSheet(const AppSettings& settings, int32_t type) {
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
    doc.Samples.push_back(std::make_unique<CSample>("MW-1 (duplicate)", "Water"));
    return doc;
}

// The cells of the page's labels at dpi, in pixels from the drawing's origin (offset: the
// page's margin), and the number each carries.
void Cells(int32_t type, int dpi, uint64_t labels, double offset, int32_t first,
           std::vector<PixelCell>& cells, std::vector<std::string>& numbers) {
    CLabel where(type, "", "", "", "", "");
    where.SetResolution(dpi, dpi);
    for (uint32_t slot = 1; slot <= labels; ++slot) {
        where.SetPosition(slot);
        const LabelSize size = where.GetLabelSize();
        cells.push_back({offset + where.GetOriginX(), offset + where.GetOriginY(),
                         double(size.widthUnits), double(size.heightUnits)});
        numbers.push_back(Format("%08d", first + int32_t(slot) - 1));
    }
}

std::string Said(const std::vector<std::string>& problems) {
    std::string said;
    for (const std::string& p : problems) {
        said += "\n" + p;
    }
    return said;
}

class SymbologyScan : public ::testing::TestWithParam<Symbology> {
protected:
    void SetUp() override {
        if (FindProgram("zbarimg").empty() || FindProgram("dmtxread").empty() ||
            FindProgram("pdftoppm").empty()) {
            GTEST_SKIP() << "zbarimg, dmtxread or pdftoppm is not installed (packages "
                            "zbar-tools, dmtx-utils and poppler-utils; `make deps` installs them)";
        }
        store_ = std::make_unique<SettingsStore>(dir_.File("settings.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

    // Reads back every code of the type's sheet drawn at dpi as PNG pages are; false when
    // the code does not fit there (the run refuses).
    bool RunReadsBack(int32_t type, int dpi) {
        SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(dpi) + " dpi");
        const Symbology symbology = GetParam();
        const CSampleDoc doc = OneSheet(settings_, type);
        RunRequest request;
        request.BarCodeSymbology = symbology;
        const RunRenderer run(doc, request);
        if (!run.Refusal(dpi, dpi).empty()) {
            return false;
        }
        EXPECT_EQ(run.Run().PageCount(), 1u);
        QImage page(int(8.5 * dpi), 11 * dpi, QImage::Format_Grayscale8);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QPainterCanvas canvas(painter);
            run.DrawPage(canvas, 1, dpi, dpi);
        }
        const std::string png =
            dir_.File(Format("t%d-%d-%s.png", type, dpi, SymbologyName(symbology)));
        EXPECT_TRUE(page.save(QString::fromStdString(png)));
        std::vector<PixelCell> cells;
        std::vector<std::string> numbers;
        const uint64_t labels = run.Run().LabelsToPrint();
        Cells(type, dpi, labels, 0, kFirstNumber, cells, numbers);
        const auto problems =
            LabelCodeProblems(ReadPageCodes(png, symbology, labels), cells, numbers);
        EXPECT_TRUE(problems.empty()) << png << Said(problems);
        return true;
    }

    TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    AppSettings settings_;
};

}  // namespace

TEST_P(SymbologyScan, EveryCodeOfASheetReadsBack) {
    for (int32_t type = 9; type <= 16; ++type) {
        EXPECT_TRUE(RunReadsBack(type, 300)) << "type " << type << " refused at 300 dpi";
        EXPECT_TRUE(RunReadsBack(type, 203)) << "type " << type << " refused at 203 dpi";
    }
}

// The demo project (type 9, numbers from 1001) through vintrel-batch into a PDF, read back
// from its pages as poppler rasterises them at 300 dots per inch: 48 codes, 00001001 to
// 00001048, each on its own label.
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
    const ProcessResult raster =
        RunProcess({FindProgram("pdftoppm"), "-gray", "-png", "-r", "300", pdf, stem});
    ASSERT_EQ(raster.status, 0) << raster.err;
    for (int n = 1; n <= 4; ++n) {
        // 14 labels a sheet, 1/6 inch in from the page's corner as the PDF has them.
        const uint64_t labels = n < 4 ? 14 : 6;
        std::vector<PixelCell> cells;
        std::vector<std::string> numbers;
        Cells(9, 300, labels, 50, 1001 + (n - 1) * 14, cells, numbers);
        const std::string png = Format("%s-%d.png", stem.c_str(), n);
        const auto problems =
            LabelCodeProblems(ReadPageCodes(png, symbology, labels), cells, numbers);
        EXPECT_TRUE(problems.empty()) << png << Said(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, SymbologyScan,
                         ::testing::Values(Symbology::Code39, Symbology::Code128,
                                           Symbology::DataMatrix, Symbology::QrCode),
                         [](const auto& info) { return std::string(SymbologyName(info.param)); });
