// Stopping a drawn run: the progress callback's answer ends it between two labels.

#include "printing/qt/PageOutput.h"

#include "printing/qt/PrintTestSupport.h"
#include "support/Files.h"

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
        EXPECT_TRUE(name == "labels.pdf" || name == "Vintrel.ini") << name;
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
