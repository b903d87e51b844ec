// Stopping a drawn run: the progress callback's answer ends it between pages.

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

    std::vector<uint64_t> heard;
    OutputResult r = PrintToPdf(run, pdf, [&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, 6u);
        heard.push_back(done);
        return done < 2;
    });
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Pages, 2u);
    EXPECT_EQ(r.Labels, 28u);
    EXPECT_EQ(heard, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(test::Slurp(pdf), "old labels");
    for (const auto& e : std::filesystem::directory_iterator(settings.Dir().Path())) {
        // No temporary file is left beside it.
        std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "labels.pdf" || name == "Vintrel.ini") << name;
    }

    // Going on to the end is a whole run.
    r = PrintToPdf(run, pdf, [](uint64_t, uint64_t) { return true; });
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_FALSE(r.Cancelled);
    EXPECT_EQ(test::PdfPages(pdf), 6);
}
