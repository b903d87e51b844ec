// Stopping a drawn run: the progress callback's answer ends it between two labels. A PDF's
// joined drawing against the one-at-a-time drawing.

#include "printing/qt/PageOutput.h"

#include "labels/qt/QPainterCanvas.h"

#include "printing/qt/PrintTestSupport.h"
#include "support/Files.h"
#include "support/Zbar.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(PageOutput, AStoppedPdfRunKeepsTheOldFileAndSaysHowFarItGot) {
    test::ScopedSettings settings;
    AppSettings app;
    test::ProjectParts parts;
    parts.samples.assign(20, "MW");  // 20 x 4 = 80 labels, 6 sheets of 14
    auto doc = test::MakeDoc(app, parts);
    RunRenderer run(*doc, RunRequest{});
    std::string pdf = settings.Dir().File("labels.pdf");
    test::Spit(pdf, "old labels");

    // Stopped in the middle of the second sheet: the run ends between two labels.
    std::vector<uint64_t> heard;
    OutputResult r = PrintToPdf(run, pdf, [&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, 80u);
        heard.push_back(done);
        return done < 17;
    });
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Pages, 1u);  // sheets finished
    EXPECT_EQ(r.Labels, 17u);
    ASSERT_EQ(heard.size(), 17u);
    EXPECT_EQ(heard.front(), 1u);
    EXPECT_EQ(heard.back(), 17u);
    EXPECT_EQ(test::Slurp(pdf), "old labels");
    for (const auto& e : std::filesystem::directory_iterator(settings.Dir().Path())) {
        // No temporary file is left beside it.
        std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "labels.pdf" || name == "Vintrel.ini" || name == ".Vintrel.ini.lock")
            << name;
    }

    // Going on to the end is a whole run, and so is a stop asked for after the last label.
    for (bool stopAtTheEnd : {false, true}) {
        r = PrintToPdf(run, pdf, [&](uint64_t done, uint64_t total) {
            return !(stopAtTheEnd && done == total);
        });
        EXPECT_TRUE(r.Ok) << r.Error;
        EXPECT_FALSE(r.Cancelled);
        EXPECT_EQ(r.Labels, 80u);
        EXPECT_EQ(test::PdfPageCount(pdf), 6);
    }

    // A stop at the last label of a sheet still ends the run before the next sheet.
    test::TempDir dir;
    r = PrintToPng(run, dir.Path(), 30, [](uint64_t done, uint64_t) { return done != 28; });
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Labels, 28u);
    EXPECT_EQ(r.Pages, 2u);
    EXPECT_TRUE(std::filesystem::exists(dir.File("page-0002.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("page-0003.png")));
}

// A PDF run draws each label's texts of one font as one glyph run and its lines as one path.
// The demo project (and a sample too long for its place, which is cut at its label's edge)
// drawn so and drawn one text and one line at a time, as every other canvas draws, gives the
// same pages to the pixel at 300 dpi, the same fonts and the same text.
TEST(PageOutput, JoinedDrawingGivesTheDemoProjectsPagesPixelForPixel) {
    for (const char* tool : {"pdftocairo", "pdffonts", "pdftotext"}) {
        if (test::FindProgram(tool).empty()) {
            GTEST_SKIP() << tool << " is missing: run 'make deps' (poppler-utils)";
        }
    }
    test::ScopedSettings settings;
    const test::TempDir& dir = settings.Dir();
    AppSettings app;
    CSampleDoc doc(app);
    std::string error;
    ASSERT_TRUE(doc.ReadProject(std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj", error))
        << error;
    doc.Samples.push_back(std::make_unique<CSample>(
        "MW-12 duplicate of MW-3, split with the county laboratory", "Water"));
    RunRequest request;
    request.DateText = "12/15/26";
    request.TimeText = "13:30";
    const RunRenderer run(doc, request);
    ASSERT_GE(run.Run().PageCount(), 4u);

    const std::string joined = dir.File("joined.pdf"), single = dir.File("single.pdf");
    ASSERT_TRUE(PrintToPdf(run, joined).Ok);
    {
        QPdfWriter writer(QString::fromStdString(single));
        writer.setResolution(kPdfDpi);
        const PrintableOrigin origin;
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::Letter), QPageLayout::Portrait,
            QMarginsF(origin.LeftInches * 72, origin.TopInches * 72, 0, 0), QPageLayout::Point));
        QPainter painter(&writer);
        QPainterCanvas canvas(painter);
        for (uint64_t n = 1; n <= run.Run().PageCount(); ++n) {
            if (n > 1) {
                writer.newPage();
            }
            run.DrawPage(canvas, n, kPdfDpi, kPdfDpi);
        }
    }

    const auto joinedPages = test::PdfPagesToPng(joined, dir.File("joined"), 300);
    const auto singlePages = test::PdfPagesToPng(single, dir.File("single"), 300);
    ASSERT_EQ(joinedPages.size(), run.Run().PageCount());
    ASSERT_EQ(singlePages.size(), joinedPages.size());
    for (size_t i = 0; i < joinedPages.size(); ++i) {
        const QImage a(QString::fromStdString(joinedPages[i]));
        const QImage b(QString::fromStdString(singlePages[i]));
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b) << "page " << i + 1 << " differs";
    }
    auto tool = [](const char* name, std::vector<std::string> args) {
        args.insert(args.begin(), test::FindProgram(name));
        return test::RunProcess(args).out;
    };
    EXPECT_EQ(tool("pdffonts", {joined}), tool("pdffonts", {single}));
    EXPECT_NE(tool("pdffonts", {joined}).find("LiberationSans"), std::string::npos);
    // The joined drawing leaves out the spaces' glyphs; readers still find every word and the
    // spaces between them.
    EXPECT_EQ(tool("pdftotext", {"-layout", joined, "-"}),
              tool("pdftotext", {"-layout", single, "-"}));
    EXPECT_EQ(tool("pdftotext", {joined, "-"}), tool("pdftotext", {single, "-"}));
    EXPECT_NE(tool("pdftotext", {joined, "-"}).find("MW-12 duplicate of MW-3, split"),
              std::string::npos);
}
