// vintrel-batch print: requests it refuses before anything is written, the plan of a dry run,
// another label type, and the runs it warns about. Every refusal leaves the project and any
// earlier output as they were.

#include "platform/Strings.h"

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <unistd.h>

using namespace vintrel;

namespace {

// A project of the given label type: analyses of n containers each, sample names s1, s2, ...
std::string Project(int labelType, int containers, int samples, long long seqStart = 1001,
                    const std::string& options = {}) {
    std::string t =
        "Version 3.0.1\r\nHarbor Fuels Inc.\r\nFormer Bulk Terminal\r\n"
        "Project 24-0317\r\nNorthgate Analytical\r\n";
    t += options.empty() ? Format("0 0 %d 1 1 %lld 0 0\r\n", labelType, seqStart) : options;
    t += "1\r\nMetals; HNO3; " + std::to_string(containers) + ";\r\n";
    t += std::to_string(samples) + "\r\n";
    for (int i = 1; i <= samples; ++i) {
        t += "s" + std::to_string(i) + "; Water;\r\n";
    }
    return t + "JRK\r\n";
}

class PrintRequest : public ::testing::Test {
protected:
    test::ProcessResult Batch(std::vector<std::string> args) {
        args.insert(args.begin(), {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini")});
        return test::RunProcess(args, {"QT_QPA_PLATFORM=offscreen"});
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        test::Spit(dir_.File(name), bytes);
        return dir_.File(name);
    }
    test::TempDir dir_;
};

long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

}  // namespace

TEST_F(PrintRequest, RefusedBeforeAnythingIsWritten) {
    const std::string prj = Write("site.prj", Project(13, 2, 3));  // 5 rows x 2 columns
    const std::string dot = Write("dot.prj", Project(2, 2, 3));
    const std::string empty = Write("empty.prj", Project(13, 2, 0));
    const std::string big = Write("big.prj", Project(13, 2000, 1000));
    const std::string high = Write("high.prj", Project(13, 2, 3, 2147483645));
    const std::string bytes = test::Slurp(prj);
    std::filesystem::create_symlink(prj, dir_.File("link.pdf"));
    ASSERT_EQ(::link(dot.c_str(), dir_.File("hard.bin").c_str()), 0);
    std::filesystem::create_directory(dir_.File("old"));
    test::Spit(dir_.File("old/page-0003.png"), "an old page");
    const std::string linked = dir_.File("linked.prj");
    std::filesystem::copy_file(prj, linked);
    std::filesystem::create_symlink(linked, dir_.File("linked.rpt"));
    const std::string pdf = dir_.File("out.pdf");
    const std::string report = Write("site.rpt", "the old report");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        // The project itself as an output, by its name or through a link.
        {{prj, "--pdf", prj}, 2, "--pdf " + prj + " is the project file"},
        {{prj, "--pdf", dir_.File("link.pdf")}, 2, "is the project file"},
        {{dot, "--raw", dir_.File("hard.bin"), "--driver", "0"}, 2, "is the project file"},
        {{linked, "--pdf", pdf, "--summary", "replace"}, 2, "summary report"},
        // The summary report the run writes first, there or not yet made.
        {{prj, "--pdf", report, "--summary", "append"},
         2,
         "vintrel-batch: print: --pdf " + report + " is the summary report this run writes\n"},
        {{dot, "--raw", dir_.File("old/../dot.rpt"), "--driver", "0", "--summary", "replace"},
         2,
         "is the summary report this run writes"},
        // Page images of an earlier run.
        {{prj, "--png", dir_.File("old")}, 2, "already holds page images (page-0003.png)"},
        // The start slot outside the sheet, on continuous stock, the driver on a laser type.
        {{prj, "--pdf", pdf, "--start-row", "6"}, 2, "5 rows and 2 columns"},
        {{prj, "--pdf", pdf, "--start-column", "3"}, 2, "--start-column 1 to 2"},
        {{dot, "--pdf", pdf, "--start-row", "2"}, 2, "is continuous stock"},
        {{prj, "--pdf", pdf, "--driver", "1"}, 2, "label type 13 is a laser sheet"},
        {{prj, "--pdf", pdf, "--type", "2", "--start-row", "2"}, 2, "label type 2 is continuous"},
        // Nothing to print, in the command line's words.
        {{empty, "--pdf", pdf}, 1, "empty.prj has no samples"},
        // Too many labels, and numbers past what a label can carry.
        {{big, "--pdf", pdf}, 2, "the run has 2000000 labels, more than --max-labels 100000"},
        {{prj, "--pdf", pdf, "--max-labels", "5"}, 2, "the run has 6 labels"},
        {{high, "--pdf", pdf}, 1, "from 2147483645 to 2147483650, past the largest"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"print"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, c.status) << c.says << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_LE(Lines(r.err), 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(test::Slurp(prj), bytes);
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.says;
    }
    EXPECT_EQ(test::Slurp(linked), bytes);
    EXPECT_EQ(test::Slurp(report), "the old report");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("dot.rpt")));
    EXPECT_EQ(test::Slurp(dir_.File("old/page-0003.png")), "an old page");
    // The same rule for the other commands that write.
    auto r = Batch({"report", linked});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("is the project file"), std::string::npos) << r.err;
    r = Batch({"preview", prj, "--png", dir_.File("link.pdf")});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(test::Slurp(linked), bytes);
    EXPECT_EQ(test::Slurp(prj), bytes);
    // Within the limits the run goes: the last start slot, a run that ends in time.
    r = Batch({"print", prj, "--pdf", pdf, "--start-row", "5", "--start-column", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "printed 6 labels on 2 pages to " + pdf + "\n");
    r = Batch({"print", high, "--pdf", pdf, "--first-label"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(PrintRequest, ADryRunShowsThePlanAndWritesNothing) {
    const std::string prj = Write("site.prj", Project(13, 3, 5));  // 15 labels, 10 a sheet
    const std::string dot = Write("dot.prj", Project(2, 2, 2));
    const std::string twenty = Write("twenty.prj", Project(13, 4, 5));
    const std::string unnumbered =
        Write("off.prj", Project(13, 3, 5, 1001, "0 0 13 0 0 1001 0 0\r\n"));
    const std::string barOnly =
        Write("bar.prj", Project(13, 3, 5, 1001, "0 0 13 1 0 1001 0 0\r\n"));
    const std::string pdf = dir_.File("out.pdf");
    struct Case {
        std::vector<std::string> args;
        std::string plan;
    } cases[] = {
        {{prj, "--pdf", pdf, "--start-row", "2", "--summary", "replace"},
         "labels: 15\nsheets: 2\nsequence numbers: 00001001 to 00001015\n"
         "last label: sheet 2, row 4, column 1\n"},
        {{prj, "--pdf", pdf, "--first-label"},
         "labels: 1\nsheets: 1\nsequence numbers: 00001001 to 00001001\n"
         "last label: sheet 1, row 1, column 1\n"},
        // Another stock without touching the file: type 9 holds 14 labels a sheet.
        {{prj, "--pdf", pdf, "--type", "9"},
         "labels: 15\nsheets: 2\nsequence numbers: 00001001 to 00001015\n"
         "last label: sheet 2, row 1, column 1\n"},
        // The numbers that print: a range keeps its place in the run; no place, no numbers.
        {{twenty, "--pdf", pdf, "--labels", "15-16"},
         "labels: 2\nsheets: 1\nsequence numbers: 00001015 to 00001016\n"
         "last label: sheet 1, row 1, column 2\n"},
        {{unnumbered, "--pdf", pdf},
         "labels: 15\nsheets: 2\nsequence numbers: none\nlast label: sheet 2, row 3, column 1\n"},
        {{prj, "--pdf", pdf, "--type", "8"},
         "labels: 15\nsheets: 1\nsequence numbers: none\nlast label: sheet 1, row 5, column 3\n"},
        {{barOnly, "--pdf", pdf},
         "labels: 15\nsheets: 2\nsequence numbers: 00001001 on every label\n"
         "last label: sheet 2, row 3, column 1\n"},
    };
    const std::string bytes = test::Slurp(prj);
    for (const auto& c : cases) {
        std::vector<std::string> args = {"print", "--dry-run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.plan);
        EXPECT_FALSE(std::filesystem::exists(pdf));
        EXPECT_FALSE(std::filesystem::exists(dir_.File("site.rpt")));
    }
    EXPECT_EQ(test::Slurp(prj), bytes);
    // A dry run to a queue asks the print server as a real run does: with none to ask, it is
    // refused instead of planning raw jobs nobody will take.
    auto unasked = Batch({"print", "--dry-run", dot, "--printer", "nosuchqueue", "--driver", "0"});
    EXPECT_NE(unasked.status, 0) << unasked.err;
    EXPECT_EQ(unasked.out, "");
    // --type prints on that stock for real, and the file still names its own.
    auto r = Batch({"print", prj, "--pdf", pdf, "--type", "9"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "printed 15 labels on 2 pages to " + pdf + "\n");
    EXPECT_EQ(test::Slurp(prj), bytes);
}

// Each problem is one warning line, from print (the run goes on) and from show.
TEST_F(PrintRequest, LabelsThatWillComeOutWrongAreNamed) {
    const std::string head = "Version 3.0.1\r\nHarbor Fuels\r\nSite\r\nProject\r\nLab\r\n";
    const std::string body = "1\r\nMetals; HNO3; 2;\r\n1\r\nMW-1; Water;\r\nJRK\r\n";
    struct Case {
        std::string bytes;
        std::vector<std::string> args;
        std::string warning;
    } cases[] = {
        {head + "0 0 13 1 0 1001 0 0\r\n" + body,
         {},
         "the bar code is on and sequential numbers are off: every label carries the same"},
        {head + "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\n" + std::string(40, 'S') +
             "; Water;\r\nJRK\r\n",
         {},
         "sample 1 name \"" + std::string(40, 'S') + "\" has 40 characters; labels hold 38"},
        {head + "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; Sodium thiosulfate and HCl at 4 C;" +
             " 2;\r\n1\r\nMW-1; Water;\r\nJRK\r\n",
         {},
         "analysis 1 preservative \"Sodium thiosulfate and HCl at 4 C\" has 33 characters; "
         "labels hold 32"},
        {head +
             "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\nMW-1; Groundwater;\r\nJRK\r\n",
         {},
         "sample 1 matrix \"Groundwater\" has 11 characters; labels hold 5"},
        {head + "0 0 13 1 1 1001 0 0\r\n1\r\n" + std::string(40, 'A') +
             "; HNO3; 2;\r\n1\r\nMW-1; Water;\r\nJRK\r\n",
         {},
         "analysis 1 name \"" + std::string(40, 'A') + "\" has 40 characters; labels hold 36"},
        {head + "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\nMW-1; Water;\r\nJRKW\r\n",
         {},
         "sampled by \"JRKW\" has 4 characters; labels hold 3"},
        {"Version 3.0.1\r\n" + std::string(50, 'P') + "\r\nSite\r\nProject\r\nLab\r\n" +
             "0 0 13 1 1 1001 0 0\r\n" + body,
         {},
         "project line 1 \"" + std::string(50, 'P') +
             "\" has 50 characters; label type 13 prints 46"},
        {head + "0 0 13 1 1 1001 0 0\r\n" + body,
         {"--date", "12/15/2026"},
         "--date \"12/15/2026\" has 10 characters; labels hold 8"},
        {head + "0 0 13 1 1 1001 0 0\r\n" + body,
         {"--time", "13:30:00"},
         "--time \"13:30:00\" has 8 characters; labels hold 5"},
        {"Version 3.0.1\r\nSoci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale\r\nSite\r\nP\r\nL\r\n"
         "0 0 13 1 1 1001 0 0\r\n" +
             body,
         {},
         "line 2 is UTF-8 text: project files are Windows-1252, so \"Soci\xC3\xA9t\xC3\xA9 "
         "G\xC3\xA9n\xC3\xA9rale\" prints as \"Soci\xC3\x83\xC2\xA9t"},
        // Wider than its place, by the font the drawing uses: capitals within the characters
        // type 9 takes, and a date that runs into the Time caption.
        {"Version 3.0.1\r\n" + std::string(58, 'W') + "\r\nSite\r\nProject\r\nLab\r\n" +
             "0 0 9 1 1 1001 0 0\r\n" + body,
         {},
         "project line 1 \"" + std::string(58, 'W') +
             "\" is 6.57 in wide; label type 9 has 3.82 in for it, so it will not print whole"},
        {head + "0 0 1 0 0 1001 0 0\r\n" + body,
         {"--date", "WWWWWWWW"},
         "--date \"WWWWWWWW\" is 0.81 in wide; label type 1 has 0.46 in for it, so it overprints "
         "the Time caption"},
        // In dot-matrix text a name beside its matrix has 32 characters of room.
        {head + "0 0 2 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\n" +
             "SED-1 Outfall 003 downstream compo; Water;\r\nJRK\r\n",
         {"--raw", dir_.File("x.raw")},
         "sample 1 name \"SED-1 Outfall 003 downstream compo\" has 34 characters; beside its "
         "matrix label type 2 prints the first 32"},
        // A value is quoted in part, however long it is.
        {head + "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\n" + std::string(200000, 'S') +
             "; Water;\r\nJRK\r\n",
         {},
         "sample 1 name \"" + std::string(80, 'S') + "...\" has 200000 characters; labels hold 38"},
        // Another type that has no place for what the project asks for.
        {head + "0 0 13 1 1 1001 0 0\r\n" + body,
         {"--type", "2"},
         "the bar code is on, but label type 2 has no place for one: the labels print without a "
         "bar code"},
    };
    for (const auto& c : cases) {
        const std::string prj = Write("site.prj", c.bytes);
        const bool raw = !c.args.empty() && c.args[0] == "--raw";
        std::vector<std::string> args = {"print", prj, "--dry-run"};
        if (!raw) {
            args.insert(args.end(), {"--pdf", dir_.File("x.pdf")});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind("vintrel-batch: warning: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_LT(r.err.size(), 300u);
        if (c.args.empty()) {
            r = Batch({"show", prj});
            EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out;
            r = Batch({"show", "--json", prj});
            ASSERT_EQ(r.status, 0) << r.err;
            const auto warnings = nlohmann::json::parse(r.out).at("warnings");
            EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                    [&](const nlohmann::json& w) {
                                        return w.get<std::string>().find(c.warning) !=
                                               std::string::npos;
                                    }),
                      1)
                << r.out;
        }
    }
    // Drawn, a text that fits once its letters are narrowed prints whole: nothing to say.
    for (const std::string& bytes :
         {head + "0 0 8 0 0 1001 0 0\r\n" + body,
          head + "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n1\r\n" +
              "SED-1 Outfall 003 downstream compo; Water;\r\nJRK\r\n"}) {
        auto r = Batch({"print", Write("fits.prj", bytes), "--pdf", dir_.File("x.pdf"), "--dry-run",
                        "--date", "WWWWWWWW"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    // show names control characters instead of sending them to the terminal.
    const std::string prj = Write("ctl.prj", head +
                                                 "0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; "
                                                 "2;\r\n1\r\nMW\x1B[2J; Water;\r\nJRK\r\n");
    auto r = Batch({"show", prj});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("MW\\x1B[2J"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
    EXPECT_NE(r.out.find("Stock:       10 labels per sheet; a run without blanks takes 1 sheet\n"),
              std::string::npos)
        << r.out;
}

// A project the reader found damaged is not half-printed: print refuses it in one line (a dry
// run too) unless --accept-damaged, which prints what was read and says what is missing.
TEST_F(PrintRequest, ADamagedProjectIsRefusedUnlessAccepted) {
    const std::string whole = Project(13, 8, 6);  // 48 labels
    const std::string cut = whole.substr(0, whole.find("s4;"));
    const std::string prj = Write("cut.prj", cut);
    const std::string bad = Write("bad.prj", Project(13, 8, 6, 1001, "0 0 abc\r\n"));
    const std::string pdf = dir_.File("out.pdf");
    struct Case {
        std::string project;
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {prj,
         {"--pdf", pdf},
         prj + " is damaged: line 12: the file ends there: it announces 6 "
               "sample lines but holds 3; nothing was printed "
               "(--accept-damaged prints what was read)"},
        {prj, {"--pdf", pdf, "--dry-run"}, prj + " is damaged: line 12"},
        {prj, {"--raw", dir_.File("out.raw"), "--type", "2"}, prj + " is damaged: line 12"},
        {bad,
         {"--pdf", pdf},
         bad + " is damaged: line 6: the options \"0 0 abc\" are not all numbers"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"print", c.project};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.rfind("vintrel-batch: " + c.line, 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(pdf));
        EXPECT_FALSE(std::filesystem::exists(dir_.File("out.raw")));
    }
    EXPECT_EQ(test::Slurp(prj), cut);

    auto r = Batch({"print", prj, "--pdf", pdf, "--accept-damaged"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "printed 24 labels on 3 pages to " + pdf + "\n");
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + prj +
                         " line 12: the file ends there: it announces 6 sample lines but holds 3 "
                         "(the project is damaged; going on with what was read)\n");
}

// What a label type cannot print, and what does not fit its place, is said before printing.
TEST_F(PrintRequest, WhatATypeCannotPrintOrFitIsSaid) {
    const std::string prj = Write("site.prj", Project(13, 1, 1));
    auto r = Batch({"print", prj, "--pdf", dir_.File("x.pdf"), "--dry-run", "--type", "8"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + prj +
                         ": the bar code is on, but label type 8 has no place for one: the labels "
                         "print without a bar code\n"
                         "vintrel-batch: warning: " +
                         prj +
                         ": sequential numbers are on, but label type 8 has no place for them: "
                         "the labels print without numbers\n");
}

// The bar code's symbology: the user's setting unless --symbology overrides it for the run;
// show and a dry run name it; a code that cannot print at the output's resolution is refused
// in one line before anything is written.
TEST_F(PrintRequest, TheSymbologyComesFromTheSettingsOrTheRun) {
    const std::string prj = Write("site.prj", Project(13, 3, 5));  // 15 labels, 10 a sheet
    test::Spit(dir_.File("Vintrel.ini"), "[Settings]\nBarCodeSymbology=qr\n");
    const std::string pdf = dir_.File("out.pdf");
    const std::string plan = "labels: 15\nsheets: 2\nsequence numbers: 00001001 to 00001015\n";
    const std::string last = "last label: sheet 2, row 3, column 1\n";
    struct Case {
        std::vector<std::string> args;
        std::string plan;
    } cases[] = {
        {{}, plan + "bar code: QR Code\n" + last},
        {{"--symbology", "DataMatrix"}, plan + "bar code: Data Matrix\n" + last},
        {{"--symbology", "code128"}, plan + "bar code: Code 128\n" + last},
        {{"--symbology", "code39"}, plan + last},  // as before there was a choice
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"print", prj, "--pdf", pdf, "--dry-run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.plan);
    }
    auto r = Batch({"show", prj});
    EXPECT_NE(r.out.find("\nBar code:    QR Code (Tools > Options;"), std::string::npos) << r.out;
    r = Batch({"show", "--json", prj});
    EXPECT_EQ(nlohmann::json::parse(r.out).at("barCodeSymbology"), "qr");

    // 21 QR modules of 0.25 mm and their quiet zone need 29 dots: a 30-dpi image of type 9
    // has no place that tall. The run's checks refuse it, naming the project.
    const std::string small = Write("small.prj", Project(9, 3, 5));
    const std::string pages = dir_.File("pages");
    for (bool dryRun : {true, false}) {
        std::vector<std::string> args = {"print", small, "--png", pages, "--dpi", "30"};
        if (dryRun) {
            args.push_back("--dry-run");
        }
        r = Batch(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err,
                  "vintrel-batch: " + small +
                      ": QR Code does not fit on label type 9 at 30 dots per inch: its 21 x 21 "
                      "modules of at least 0.25 mm (1 dot) with their quiet zone need 29 x 29 "
                      "dots, the label has room for 18\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(pages + "/page-0001.png"));
    }
    // At 203 dpi QR Code takes type 13's right end, Data Matrix its bar-code place; an
    // unknown name is a usage error.
    r = Batch({"print", prj, "--png", pages, "--dpi", "203"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = Batch(
        {"print", prj, "--png", dir_.File("dm"), "--dpi", "203", "--symbology", "datamatrix"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = Batch({"print", prj, "--pdf", pdf, "--symbology", "pdf417"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--symbology"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// --raw - : the printer codes alone on standard output, the summary line on stderr; a reader
// that goes away stops the run by SIGPIPE in one line (exit 141), not with a silent death.
TEST_F(PrintRequest, RawCodesGoToStandardOutputAndAClosedPipeIsSaid) {
    const std::string dot = Write("dot.prj", Project(2, 2, 3));  // 6 labels
    const std::string file = dir_.File("labels.bin");
    auto r = Batch({"print", dot, "--raw", file, "--driver", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Batch({"print", dot, "--raw", "-", "--driver", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, test::Slurp(file));
    EXPECT_EQ(r.err, "vintrel-batch: wrote 6 labels to standard output\n");
    EXPECT_FALSE(std::filesystem::exists("-"));

    // 2,000 labels are more than a pipe holds, so the writer meets the closed pipe.
    const std::string big = Write("big.prj", Project(2, 20, 100));
    for (const char* reader : {"head -c 100 >/dev/null", "true"}) {
        SCOPED_TRACE(reader);
        r = test::RunProcess(
            {"/bin/bash", "-c",
             std::string("\"$0\" --settings \"$1\" print \"$2\" --raw - --driver 1 | ") + reader +
                 "; exit \"${PIPESTATUS[0]}\"",
             VINTREL_BATCH, dir_.File("Vintrel.ini"), big},
            {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(r.status, 128 + SIGPIPE) << r.err;
        EXPECT_TRUE(std::regex_match(
            r.err, std::regex("vintrel-batch: stopped by SIGPIPE after [0-9]+ of 2000 labels; "
                              "standard output received only part of the run\n")))
            << r.err;
    }

    // Standard output on a terminal (script(1) gives it one): refused, nothing written there.
    if (test::FindProgram("script").empty()) {
        GTEST_SKIP() << "script (bsdutils) is missing";
    }
    r = test::RunProcess({test::FindProgram("script"), "-qec",
                          "QT_QPA_PLATFORM=offscreen '" + std::string(VINTREL_BATCH) +
                              "' --settings '" + dir_.File("Vintrel.ini") + "' print '" + dot +
                              "' --raw - --driver 1",
                          "/dev/null"});
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("vintrel-batch: print: --raw - writes printer codes to standard output, "
                         "which is a terminal"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "printer codes reached the terminal";
}

// Asked for, the summary report is part of the run: one that cannot be written fails the run
// before its first label. Not asked for, nothing stands in the way.
TEST_F(PrintRequest, AReportThatCannotBeWrittenFailsTheRunBeforeItsFirstLabel) {
    const std::string prj = Write("site.prj", Project(13, 2, 3));
    std::filesystem::create_directory(dir_.File("site.rpt"));  // cannot be written over
    const std::string pdf = dir_.File("out.pdf");
    const std::string dot = Write("dot.prj", Project(2, 2, 3));
    std::filesystem::create_directory(dir_.File("dot.rpt"));
    const std::string raw = dir_.File("out.bin");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;  // the start of stderr
        std::string output;
    } cases[] = {
        {{prj, "--pdf", pdf, "--summary", "replace"},
         1,
         "vintrel-batch: the summary report could not be written: " + dir_.File("site.rpt") + ": ",
         pdf},
        {{prj, "--pdf", pdf, "--summary", "append"}, 1, "vintrel-batch: the summary report", pdf},
        {{dot, "--raw", raw, "--driver", "1", "--summary", "replace"},
         1,
         "vintrel-batch: the summary report",
         raw},
        {{prj, "--pdf", pdf}, 0, "", pdf},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"print"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("; nothing was printed\n"), std::string::npos) << r.err;
            EXPECT_EQ(Lines(r.err), 1) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(std::filesystem::exists(c.output));
        } else {
            EXPECT_TRUE(std::filesystem::exists(c.output));
        }
    }
}
