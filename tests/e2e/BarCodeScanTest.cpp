// Bar codes read as a scanner reads them: a full sheet of each laser type that carries a
// code, printed by vintrel-batch into a PDF, rasterised by poppler (pdftoppm), cairo
// (pdftocairo) and Ghostscript, which printers' filters use, at 300 and 600 dpi, and read
// by zbarimg (Code 39, Code 128, QR Code) and dmtxread (Data Matrix). Every code must read,
// each on its own label's cell, with its own label's number; nothing may read as another
// value.

#include "e2e/BatchRun.h"

#include "labels/CLabel.h"
#include "labels/Symbology.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"

#include "support/CodeScan.h"
#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vintrel;

namespace {

constexpr int kFirst = 1001;

class BarCodeScan : public ::testing::Test, public test::BatchRun {
protected:
    void SetUp() override {
        for (const char* tool : {"zbarimg", "dmtxread", "pdftoppm", "pdftocairo", "gs"}) {
            if (test::FindProgram(tool).empty()) {
                GTEST_SKIP() << tool << " is not installed (`make deps` installs it)";
            }
        }
        store_ = std::make_unique<SettingsStore>(Dir().File("layout.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

    // One full sheet of the type, numbered from kFirst.
    std::string Sheet(int type) {
        test::ProjectSpec spec;
        spec.labelType = type;
        spec.seqStart = kFirst;
        spec.analyses = {{"VOCs 8260B", CLabelLayout(type).LabelsPerPage()}};
        spec.samples = {"MW-1 (duplicate)"};
        return WriteProject(spec, Format("type%d.prj", type));
    }

    // Reads the codes of page png (drawn at dpi, the sheet from 1/6 inch in, as vintrel-batch
    // draws sheets) and checks that each label's cell holds exactly its own number.
    void ExpectEveryLabel(const std::string& png, int type, int dpi, Symbology symbology,
                          int labels) {
        CLabel where(type, "", "", "", "", "");
        where.SetResolution(dpi, dpi);
        const double margin = dpi / 6.0;
        std::vector<test::PixelCell> cells;
        std::vector<std::string> expected;
        for (int s = 1; s <= labels; ++s) {
            where.SetPosition(uint32_t(s));
            const LabelSize size = where.GetLabelSize();
            cells.push_back({margin + where.GetOriginX(), margin + where.GetOriginY(),
                             double(size.widthUnits), double(size.heightUnits)});
            expected.push_back(Format("%08d", kFirst + s - 1));
        }
        const auto problems = test::LabelCodeProblems(
            test::ReadPageCodes(png, symbology, size_t(labels)), cells, expected);
        std::string said;
        for (const std::string& p : problems) {
            said += "\n" + p;
        }
        EXPECT_TRUE(problems.empty()) << png << ":" << said;
    }

    std::unique_ptr<SettingsStore> store_;
};

// A page of the PDF rasterised by each of the three at dpi, as grey PNGs.
std::vector<std::string> Rasterise(const std::string& pdf, const std::string& stem, int dpi) {
    const std::string r = std::to_string(dpi);
    std::vector<std::string> pages = {stem + "-poppler.png", stem + "-cairo.png", stem + "-gs.png"};
    test::RunProcess({test::FindProgram("pdftoppm"), "-r", r, "-gray", "-png", "-singlefile", pdf,
                      stem + "-poppler"});
    test::RunProcess({test::FindProgram("pdftocairo"), "-r", r, "-gray", "-png", "-singlefile", pdf,
                      stem + "-cairo"});
    test::RunProcess({test::FindProgram("gs"), "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                      "-sDEVICE=pnggray", "-r" + r, "-o", pages[2], pdf});
    return pages;
}

TEST_F(BarCodeScan, EveryCodeReadsOnItsOwnLabelFromEveryRasteriser) {
    for (int type : {9, 13, 15, 16}) {
        const std::string project = Sheet(type);
        const int labels = CLabelLayout(type).LabelsPerPage();
        for (Symbology s : kSymbologies) {
            SCOPED_TRACE(Format("type %d, %s", type, SymbologyName(s)));
            const std::string pdf = Dir().File(Format("t%d-%s.pdf", type, SymbologyName(s)));
            auto r = Batch({"print", project, "--pdf", pdf, "--symbology", SymbologyName(s)});
            ASSERT_EQ(r.status, 0) << r.err;
            for (int dpi : {300, 600}) {
                const std::string stem =
                    Dir().File(Format("t%d-%s-%d", type, SymbologyName(s), dpi));
                for (const std::string& png : Rasterise(pdf, stem, dpi)) {
                    ExpectEveryLabel(png, type, dpi, s, labels);
                }
            }
        }
    }
}

}  // namespace
