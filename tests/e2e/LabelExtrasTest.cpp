// vintrel-batch end to end: calibration offsets and the calibration sheet, labels kept to
// their own cells, reprinting a range, importing sample and analysis lists, and raw runs through a
// private CUPS server whose scheduler keeps its default job limit.

#include "e2e/BatchRun.h"

#include "platform/Cp1252.h"
#include "printing/RawSink.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "printing/Calibration.h"

#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

class LabelExtras : public ::testing::Test, public test::BatchRun {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"}) {
            ASSERT_FALSE(test::FindProgram(tool).empty())
                << tool << " is missing: run 'make deps' (poppler-utils, zbar-tools)";
        }
    }

    std::vector<test::PdfWord> Print(const std::string& project, const std::string& pdf,
                                     std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"print", project, "--pdf", pdf};
        args.insert(args.end(), extra.begin(), extra.end());
        test::ProcessResult r = Batch(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return test::PdfWords(pdf);
    }

    // Every word of moved is its counterpart of plain moved by exactly (dx, dy) points.
    static void ExpectMovedBy(const std::vector<test::PdfWord>& plain,
                              const std::vector<test::PdfWord>& moved, double dx, double dy) {
        ASSERT_FALSE(plain.empty());
        ASSERT_EQ(plain.size(), moved.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(moved[i].text, plain[i].text);
            EXPECT_NEAR(moved[i].xMin - plain[i].xMin, dx, 0.01) << plain[i].text;
            EXPECT_NEAR(moved[i].yMin - plain[i].yMin, dy, 0.01) << plain[i].text;
        }
    }
};

// Streams of a run as the program makes them, one per label, for comparing with what a
// printer received.
class CollectingSink : public RawSink {
public:
    std::string Destination() const override { return "memory"; }
    std::vector<std::string> streams;

protected:
    bool DoSend(const std::string& bytes, std::string&) override {
        streams.push_back(bytes);
        return true;
    }
};

std::vector<std::string> ExpectedStreams(const std::string& project, int driver) {
    AppSettings settings;
    CSampleDoc doc(settings);
    std::string error;
    EXPECT_TRUE(doc.ReadProject(project, error)) << error;
    CollectingSink sink;
    RunRenderer(doc, RunRequest{}).SendRaw(sink, driver);
    return sink.streams;
}

}  // namespace

TEST_F(LabelExtras, OffsetsMoveEveryWordExactlyAndStoredOffsetsKeepToTheirDestination) {
    std::string project = WriteProject({});
    auto plain = Print(project, Dir().File("plain.pdf"));
    // 0.25 inch right and 0.1 inch up: 18 and -7.2 points.
    ExpectMovedBy(
        plain, Print(project, Dir().File("moved.pdf"), {"--offset-x", "0.25", "--offset-y=-0.1"}),
        18.0, -7.2);

    // Offsets stored for another destination leave PDFs alone; stored for PDF, they apply.
    test::Spit(Dir().File("Vintrel.ini"), "[Calibration\\lab-laser]\nOffsetX=0.40\nOffsetY=0.30\n");
    ExpectMovedBy(plain, Print(project, Dir().File("other.pdf")), 0, 0);
    test::ProcessResult r = Batch({"calibrate", "--type", "9", "--pdf", Dir().File("cal.pdf"),
                                   "--offset-x", "-0.05", "--offset-y", "0.12", "--save"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("stored offsets -0.05, 0.12 inches for PDF"), std::string::npos) << r.out;
    ExpectMovedBy(plain, Print(project, Dir().File("stored.pdf")), -3.6, 8.64);
    // Given on the command line, they win over the stored ones for that run.
    ExpectMovedBy(plain,
                  Print(project, Dir().File("given.pdf"), {"--offset-x", "0", "--offset-y", "0"}),
                  0, 0);
    std::string ini = test::Slurp(Dir().File("Vintrel.ini"));
    EXPECT_NE(ini.find("[Calibration\\lab-laser]\nOffsetX=0.40\nOffsetY=0.30\n"), std::string::npos)
        << ini;
    EXPECT_NE(ini.find("[Calibration\\PDF]"), std::string::npos) << ini;

    for (const char* bad : {"0.6", "0.125", "abc", "-1"}) {
        r = Batch({"print", project, "--pdf", Dir().File("bad.pdf"), "--offset-x", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--offset-x"), std::string::npos) << r.err;
    }
}

// A sample name far longer than its label holds, on a sheet of 2 x 5 cells of 4.19 x 2 inches
// from (0.05, 0.35): every word stays inside its own cell, with or without calibration
// offsets, and the label beside it prints exactly as it does beside a short name.
TEST_F(LabelExtras, AnOverLongTextStaysInsideItsOwnCell) {
    std::string longName;
    for (int i = 0; i < 20; ++i) {
        longName += Format("%sOVERLONG%02d", i ? " " : "", i);
    }
    const std::string head =
        "Version 3.0.1\r\nHarbor Fuels Inc.\r\nFormer Bulk Terminal\r\nProject 24-0317\r\n"
        "Northgate Analytical\r\n0 0 13 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 1;\r\n2\r\n";
    // No matrix: the label prints the whole name.
    test::Spit(Dir().File("long.prj"), head + longName + ";;\r\nMW-2; Water;\r\nJRK\r\n");
    test::Spit(Dir().File("short.prj"), head + "MW-1;;\r\nMW-2; Water;\r\nJRK\r\n");
    for (auto [offsetX, offsetY] : {std::pair{0.0, 0.0}, std::pair{0.25, -0.1}}) {
        const std::vector<std::string> offsets = {"--offset-x=" + FormatOffset(offsetX),
                                                  "--offset-y=" + FormatOffset(offsetY)};
        const double left = 1.0 / 6 + 0.05 + offsetX, top = 1.0 / 6 + 0.35 + offsetY;
        // The cell a word starts in: 0 the long name's, 1 its neighbour's.
        auto cellOf = [&](const test::PdfWord& w) {
            return int(std::floor((w.xMin / 72 - left) / 4.19)) +
                   2 * int(std::floor((w.yMin / 72 - top) / 2.0));
        };
        const auto words = Print(Dir().File("long.prj"), Dir().File("long.pdf"), offsets);
        std::vector<std::string> neighbour, shown;
        for (const auto& w : words) {
            const int cell = cellOf(w);
            ASSERT_TRUE(cell == 0 || cell == 1) << w.text << " at " << w.xMin << "," << w.yMin;
            const double cellLeft = left + cell * 4.19;
            EXPECT_LE(w.xMax / 72, cellLeft + 4.19 + 0.005) << w.text << " leaves cell " << cell;
            EXPECT_LE(w.yMax / 72, top + 2.0 + 0.005) << w.text << " leaves cell " << cell;
            (cell == 1 ? neighbour : shown)
                .push_back(Format("%s %.2f %.2f", w.text.c_str(), w.xMin, w.yMin));
            if (cell == 0 && w.text.rfind("OVERLONG", 0) == 0) {
                shown.push_back(w.text);
            }
        }
        // The name is cut at the cell, not dropped; later words are gone.
        EXPECT_NE(std::find(shown.begin(), shown.end(), "OVERLONG00"), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "OVERLONG05"), shown.end());
        std::vector<std::string> alone;
        for (const auto& w : Print(Dir().File("short.prj"), Dir().File("short.pdf"), offsets)) {
            if (cellOf(w) == 1) {
                alone.push_back(Format("%s %.2f %.2f", w.text.c_str(), w.xMin, w.yMin));
            }
        }
        EXPECT_FALSE(alone.empty());
        EXPECT_EQ(neighbour, alone);
    }
}

// A 38-character sample name (the table's limit) beside its matrix is drawn whole on type 9,
// its letters narrowed, so two names that differ at the end print differently; a name too
// wide even at 70 % is warned about before the run.
TEST_F(LabelExtras, ALongNamePrintsWholeNarrowedAndOneTooWideIsWarned) {
    const std::string first = "SED-1 Outfall 003 downstream grab 0617";
    const std::string second = "SED-1 Outfall 003 downstream grab 0618";
    ASSERT_EQ(first.size(), 38u);
    test::ProjectSpec spec;  // type 9
    spec.samples = {first, second};
    spec.analyses = {{"Metals", 1}};
    const std::string pdf = Dir().File("long.pdf");
    test::ProcessResult r = Batch({"print", WriteProject(spec), "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // narrowed, the names print whole: nothing to warn about

    const std::string text = test::RunProcess({test::FindProgram("pdftotext"), pdf, "-"}).out;
    EXPECT_NE(text.find(first + " Water"), std::string::npos) << text;
    EXPECT_NE(text.find(second + " Water"), std::string::npos) << text;
    // Both stay on their labels: type 9's cells are 4.19 inches wide from 1/6 + 0.05 inch.
    const double left = 1.0 / 6 + 0.05;
    for (const auto& w : test::PdfWords(pdf)) {
        const int column = int(std::floor((w.xMin / 72 - left) / 4.19));
        EXPECT_LE(w.xMax / 72, left + (column + 1) * 4.19) << w.text;
    }

    // Too wide even narrowed (a project line of capitals, in the proportional project font):
    // said once, and the run still goes.
    std::string bytes = test::ProjectText(spec);
    bytes.replace(bytes.find("Harbor Fuels Inc."), 17, std::string(58, 'W'));
    test::Spit(Dir().File("wide.prj"), bytes);
    r = Batch({"print", Dir().File("wide.prj"), "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + Dir().File("wide.prj") + ": project line 1 \"" +
                         std::string(58, 'W') +
                         "\" is 6.57 in wide; label type 9 has 3.82 in for it, so it will not "
                         "print whole even with its letters narrowed to 70 %\n");
}

TEST_F(LabelExtras, TheCalibrationSheetsOutlinesSitOnTheTypesCells) {
    // Type 9: 2 x 7 cells of 4.19 x 1.33 inches from (0.05, 0.7), drawn from 1/6 inch in.
    for (auto [offsetX, offsetY] : {std::pair{0.0, 0.0}, std::pair{0.1, -0.05}}) {
        std::string pdf = Dir().File("sheet.pdf");
        test::ProcessResult r =
            Batch({"calibrate", "--type", "9", "--pdf", pdf, "--offset-x=" + FormatOffset(offsetX),
                   "--offset-y=" + FormatOffset(offsetY)});
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, test::PdfWord> numbers;
        for (const auto& w : test::PdfWords(pdf)) {
            if (w.xMin / 72 > 0.6 && w.yMin / 72 > 0.6) {  // not the rulers' inch numbers
                numbers.emplace(w.text, w);
            }
        }
        for (int cell = 0; cell < 14; ++cell) {
            double left = 1.0 / 6 + 0.05 + (cell % 2) * 4.19 + offsetX;
            double top = 1.0 / 6 + 0.7 + (cell / 2) * 1.33 + offsetY;
            // The cell's number sits just right of and above its centre.
            auto it = numbers.find(std::to_string(cell + 1));
            ASSERT_NE(it, numbers.end()) << cell + 1;
            EXPECT_NEAR(it->second.xMin / 72, left + 4.19 / 2 + 0.04, 0.02) << cell + 1;
            EXPECT_NEAR(it->second.yMax / 72, top + 1.33 / 2 - 0.04, 0.04) << cell + 1;
        }
        // The outlines are where the cells are: dark at the middle of each cell's left and top
        // edges, light half an inch inside.
        // A grey map without smoothing, easy to read back.
        test::RunProcess({test::FindProgram("pdftoppm"), "-r", "100", "-gray", "-aaVector", "no",
                          "-singlefile", pdf, Dir().File("sheet")});
        std::string pgm = test::Slurp(Dir().File("sheet.pgm"));
        ASSERT_EQ(pgm.rfind("P5", 0), 0u);
        std::istringstream head(pgm);
        std::string magic;
        int w = 0, h = 0, max = 0;
        head >> magic >> w >> h >> max;
        size_t data = size_t(head.tellg()) + 1;
        auto darkNear = [&](double xIn, double yIn) {
            int cx = int(std::lround(xIn * 100)), cy = int(std::lround(yIn * 100));
            int darkest = 255;
            for (int y = cy - 1; y <= cy + 1; ++y) {
                for (int x = cx - 1; x <= cx + 1; ++x) {
                    darkest = std::min(darkest, int((unsigned char)pgm[data + size_t(y) * w + x]));
                }
            }
            return darkest < 128;
        };
        for (int cell : {0, 1, 6, 13}) {
            double left = 1.0 / 6 + 0.05 + (cell % 2) * 4.19 + offsetX;
            double top = 1.0 / 6 + 0.7 + (cell / 2) * 1.33 + offsetY;
            EXPECT_TRUE(darkNear(left, top + 0.3)) << "left edge of cell " << cell + 1;
            EXPECT_TRUE(darkNear(left + 0.3, top)) << "top edge of cell " << cell + 1;
            EXPECT_FALSE(darkNear(left + 0.5, top + 0.3)) << "inside cell " << cell + 1;
        }
    }
}

TEST_F(LabelExtras, ALabelRangeReprintsThoseLabelsFromTheStartSlot) {
    test::ProjectSpec spec;
    spec.samples = {"MW-1", "MW-2", "MW-3", "MW-4", "MW-5", "MW-6", "MW-7", "MW-8"};  // 32
    std::string project = WriteProject(spec);
    std::string pdf = Dir().File("range.pdf");
    test::ProcessResult r = Batch({"print", project, "--pdf", pdf, "--labels", "15-28",
                                   "--start-row", "2", "--start-column", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("printed 14 labels"), std::string::npos) << r.out;
    std::vector<std::string> expected;
    for (int n = 1015; n <= 1028; ++n) {
        expected.push_back("0000" + std::to_string(n));  // eight digits, as printed
    }
    std::vector<std::string> codes = test::ScanPdf(pdf, Dir());
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, expected);
    // Label 15 of the run takes slot 4, where label 4 of a whole run from slot 1 would be;
    // it is MW-4's VOCs, as in the whole run.
    auto range = test::PdfWords(pdf);
    auto whole = Print(project, Dir().File("whole.pdf"));
    auto find = [](const std::vector<test::PdfWord>& words, const std::string& text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const test::PdfWord& w) { return w.text == text; });
    };
    auto first = find(range, "00001015");
    auto slot4 = find(whole, "00001004");
    ASSERT_NE(first, range.end());
    ASSERT_NE(slot4, whole.end());
    EXPECT_EQ(first->page, 1);
    EXPECT_NEAR(first->xMin, slot4->xMin, 0.01);
    EXPECT_NEAR(first->yMin, slot4->yMin, 0.01);

    struct Bad {
        std::vector<std::string> args;
        int status;
        const char* says;
    } bad[] = {
        {{"--labels", "0-5"}, 2, "--labels"},
        {{"--labels", "9-3"}, 2, "--labels"},
        {{"--labels", "x"}, 2, "--labels"},
        {{"--labels", "30-33"}, 1, "the run has 32 labels"},
        {{"--labels", "1-4", "--summary", "replace"}, 2, "--summary"},
    };
    for (const Bad& b : bad) {
        std::vector<std::string> args = {"print", project, "--pdf", Dir().File("bad.pdf")};
        args.insert(args.end(), b.args.begin(), b.args.end());
        r = Batch(args);
        EXPECT_EQ(r.status, b.status) << b.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(Dir().File("bad.pdf")));
    }
    EXPECT_FALSE(std::filesystem::exists(Dir().File("site.rpt")));
}

TEST_F(LabelExtras, ImportsAppendCheckedRowsAndRefusedFilesLeaveTheProjectAsItWas) {
    std::string project = WriteProject({});
    struct Good {
        const char* what;
        const char* command;
        std::string file;
        std::string bytes;
        std::vector<std::string> lines;  // as they must appear in the project (Windows-1252)
    } good[] = {
        {"CSV with quotes, commas and accented names",
         "import-samples",
         "wells.csv",
         "Sample,Matrix\r\n\"MW-3, north\",Water\r\n\"Jos\xC3\xA9's \"\"dry\"\" well\",Soil\r\n",
         {"MW-3, north; Water;", "Jos\xE9's \"dry\" well; Soil;"}},
        {"tab-separated",
         "import-analyses",
         "tests.tsv",
         "PFAS 537\tNone\t2\nTOC\tH2SO4\t1\n",
         {"PFAS 537; None; 2;", "TOC; H2SO4; 1;"}},
        {"UTF-8 with a byte-order mark",
         "import-samples",
         "bom.csv",
         "\xEF\xBB\xBF"
         "Fa\xC3\xA7"
         "ade,Air\n",
         {"Fa\xE7"
          "ade; Air;"}},
    };
    for (const Good& g : good) {
        std::string file = Dir().File(g.file);
        test::Spit(file, g.bytes);
        test::ProcessResult r = Batch({g.command, project, file});
        ASSERT_EQ(r.status, 0) << g.what << ": " << r.err;
        std::string text = test::Slurp(project);
        for (const auto& line : g.lines) {
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << g.what << ": " << text;
        }
    }
    std::string text = test::Slurp(project);
    EXPECT_NE(text.find("\r\n5\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-3, north; Water;"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n4\r\nVOCs 8260B; HCl; 3;\r\nMetals; HCl; 1;\r\nPFAS 537"),
              std::string::npos)
        << text;

    std::string many;
    for (int i = 0; i < 10001; ++i) {
        many += "W-" + std::to_string(i) + ",Water\n";
    }
    struct Refused {
        const char* what;
        const char* command;
        std::string bytes;
        std::string says;
    } refused[] = {
        {"a name too long", "import-samples", "MW-9,Water\n" + std::string(40, 'x') + ",Soil\n",
         "refused.csv: line 2, field Sample: "},
        // (on a later line: a semicolon on the first line makes it the separator)
        {"a semicolon", "import-samples", "MW-9,Water\nMW;9,Water\n",
         "refused.csv: line 2, field Sample: "},
        {"no containers", "import-analyses", "Analysis,Preservative,Containers\nTOC,None,0\n",
         "refused.csv: line 2, field Containers: "},
        {"past the import's 10,000 rows", "import-samples", many,
         "refused.csv: the list has 10001 rows; an import takes at most 10000"},
        {"a character the project file cannot hold", "import-samples",
         "\xE2\x82\xAC\xE2\x9C\x93,Soil\n", "refused.csv: line 1, field Sample: "},
    };
    const std::string before = test::Slurp(project);
    for (const Refused& f : refused) {
        std::string file = Dir().File("refused.csv");
        test::Spit(file, f.bytes);
        test::ProcessResult r = Batch({f.command, project, file});
        EXPECT_EQ(r.status, 1) << f.what;
        EXPECT_NE(r.err.find(f.says), std::string::npos) << f.what << ": " << r.err;
        EXPECT_EQ(test::Slurp(project), before) << f.what;
    }
    // The table's 100 rows are no limit: a project may hold more than that.
    many.resize(many.find("W-150,"));
    std::string file = Dir().File("more.csv");
    test::Spit(file, many);
    test::ProcessResult r = Batch({"import-samples", project, file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("imported 150 samples"), std::string::npos) << r.out;
    EXPECT_NE(test::Slurp(project).find("\r\n155\r\nMW-1; Water;"), std::string::npos);
    // Nothing is left beside the project either.
    for (const auto& e : std::filesystem::directory_iterator(Dir().Path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

class LabelExtrasCups : public LabelExtras {
protected:
    static void SetUpTestSuite() { cups_ = std::make_unique<test::PrivateCups>(); }
    static void TearDownTestSuite() { cups_.reset(); }
    void SetUp() override {
        LabelExtras::SetUp();
        ASSERT_TRUE(cups_->Ok()) << cups_->Error();
    }
    static std::unique_ptr<test::PrivateCups> cups_;
};

std::unique_ptr<test::PrivateCups> LabelExtrasCups::cups_;

TEST_F(LabelExtrasCups, AThousandLabelsAsJobsArriveAllInOrderByteForByte) {
    // 1,000 labels of type 1 (dot-matrix) through a scheduler that holds 500 jobs.
    test::ProjectSpec spec;
    spec.labelType = 1;
    spec.analyses = {{"VOCs", 10}};
    spec.samples.clear();
    for (int i = 1; i <= 100; ++i) {
        spec.samples.push_back("MW-" + std::to_string(i));
    }
    std::string project = WriteProject(spec);
    test::LoopbackListener printer(1000, 900s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    ASSERT_TRUE(cups_->AddRawQueue("dots", printer.Port(), &error)) << error;
    test::ProcessResult r =
        Batch({"print", project, "--printer", "dots", "--driver", "1"}, {cups_->ServerEnv()});
    ASSERT_EQ(r.status, 0) << r.err << cups_->Log();
    EXPECT_NE(r.out.find("sent 1000 labels as 1000 jobs to dots"), std::string::npos) << r.out;
    std::vector<std::string> jobs = printer.WaitForJobs(1000, 600s);
    std::vector<std::string> expected = ExpectedStreams(project, 1);
    ASSERT_EQ(expected.size(), 1000u);
    ASSERT_EQ(jobs.size(), 1000u) << cups_->Log();
    for (size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_EQ(jobs[i], expected[i]) << "label " << i + 1;
    }
}

TEST_F(LabelExtrasCups, OneJobIsThePerLabelJobsJoined) {
    test::ProjectSpec spec;
    spec.labelType = 3;
    std::string project = WriteProject(spec, "wells.prj");
    test::LoopbackListener printer(2, 120s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    ASSERT_TRUE(cups_->AddRawQueue("onejob", printer.Port(), &error)) << error;
    test::ProcessResult r =
        Batch({"print", project, "--printer", "onejob", "--driver", "2", "--one-job"},
              {cups_->ServerEnv()});
    ASSERT_EQ(r.status, 0) << r.err << cups_->Log();
    EXPECT_NE(r.out.find("sent 8 labels as one job to onejob"), std::string::npos) << r.out;
    std::string joined;
    for (const auto& s : ExpectedStreams(project, 2)) {
        joined += s;
    }
    std::vector<std::string> jobs = printer.WaitForJobs(1, 60s);
    ASSERT_EQ(jobs.size(), 1u) << cups_->Log();
    EXPECT_EQ(jobs[0], joined);
    ASSERT_TRUE(cups_->WaitUntilIdle("onejob", 30s));
    cups_job_t* done = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &done, "onejob", 0, CUPS_WHICHJOBS_COMPLETED);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(done[0].title, "wells.prj (8 labels)");
    cupsFreeJobs(n, done);

    // Only raw runs go as one job.
    r = Batch({"print", project, "--pdf", Dir().File("x.pdf"), "--driver", "4", "--one-job"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--one-job"), std::string::npos) << r.err;
}
