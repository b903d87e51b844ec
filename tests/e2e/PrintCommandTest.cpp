// vintrel-batch print, end to end: real projects, real PDFs read back with poppler and
// zbarimg, and raw jobs through a private CUPS server to a loopback "printer".

#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/RawSink.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "e2e/BatchRun.h"

#include "support/Files.h"
#include "support/CupsPrinter.h"
#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <map>
#include <cmath>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

using test::ProjectSpec;
using test::ProjectText;

class PrintCommand : public ::testing::Test {
protected:
    // Writes the text built from spec into the temp folder and returns its path; the default stem
    // site is the one the summary report checks later look for as site.rpt.
    std::string WriteProject(const ProjectSpec& spec, const std::string& name = "site.prj") {
        std::string path = dir_.File(name);
        test::Spit(path, ProjectText(spec));
        return path;
    }

    // Puts the program and a --settings file inside the temp folder ahead of args, and runs it
    // with QT_QPA_PLATFORM=offscreen so it needs no display.
    test::ProcessResult Batch(std::vector<std::string> args) {
        args.insert(args.begin(), {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini")});
        return test::RunProcess(args, {"QT_QPA_PLATFORM=offscreen"});
    }

    // "W x H" in points of every page, in order.
    static std::vector<std::string> PdfPageSizes(const std::string& pdf, int pages) {
        // Each pdfinfo line such as "Page    1 size: 612 x 792 pts" is cut to the text between
        // "size:" and "pts" and trimmed, giving "612 x 792"; other lines are skipped, so the
        // result holds as many entries as pdfinfo printed.
        auto r = test::RunProcess(
            {test::FindProgram("pdfinfo"), "-f", "1", "-l", std::to_string(pages), pdf});
        std::vector<std::string> sizes;
        std::istringstream in(r.out);
        std::string line;
        while (std::getline(in, line)) {
            // rfind with position 0 is a starts-with test.
            if (line.rfind("Page", 0) == 0 && line.find("size:") != std::string::npos) {
                std::string v = line.substr(line.find("size:") + 5);
                v = Trim(v.substr(0, v.find("pts")));
                sizes.push_back(v);
            }
        }
        return sizes;
    }

    // Every bar code on every page of the PDF, rasterised at 300 dpi.
    std::vector<std::string> ScanPdf(const std::string& pdf) {
        // pdftoppm writes one PNG per page named from this stem; the loop below takes every file
        // in the folder whose name starts with "scan", so leftovers from an earlier call are
        // scanned again unless removed.
        std::string stem = dir_.File("scan");
        auto r = test::RunProcess({test::FindProgram("pdftoppm"), "-r", "300", "-png", pdf, stem});
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> pages;
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
            if (e.path().filename().string().rfind("scan", 0) == 0) {
                pages.push_back(e.path().string());
            }
        }
        // Sorted by name so the pages are scanned in the same order on every run.
        std::sort(pages.begin(), pages.end());
        return test::ScanImages(pages).codes;
    }

    // Fails each test at once when a tool it shells out to is absent, naming the make target that
    // installs it.
    void SetUp() override {
        for (const char* tool : {"pdfinfo", "pdftoppm", "zbarimg"}) {
            ASSERT_FALSE(test::FindProgram(tool).empty())
                << tool << " is missing: run 'make deps' (poppler-utils, zbar-tools)";
        }
    }

    // The per-test folder holding projects, outputs, scans and the settings file.
    test::TempDir dir_;
};

// Gives the sequence numbers as the labels print them, zero-padded to eight digits: Numbers(1001,
// 3) is {"00001001", "00001002", "00001003"}. %08lld pads but never cuts, so 100000004 stays nine
// digits. A set hides duplicates, which is why callers also check the count.
std::set<std::string> Numbers(long long first, long long count) {
    std::set<std::string> out;
    for (long long n = first; n < first + count; ++n) {
        out.insert(Format("%08lld", n));
    }
    return out;
}

}  // namespace

TEST_F(PrintCommand, APdfRunHasItsPagesAndEveryNumberScans) {
    ProjectSpec spec;
    spec.seqStart = 99999990;  // runs past eight digits
    std::string prj = WriteProject(spec);
    std::string pdf = dir_.File("labels.pdf");
    // (2 samples + 1 blank) x (4 containers + 1 blank analysis) = 15 labels: a second sheet.
    auto r = Batch({"print", prj, "--pdf", pdf, "--blank-samples", "1", "--blank-analyses", "1",
                    "--date", "12/15/26", "--time", "09:30"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole stdout line is compared, trailing newline included.
    EXPECT_EQ(r.out, "printed 15 labels on 2 pages to " + pdf + "\n");
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    // 612 x 792 points is 8.5 x 11 inches; both sheets are expected at the full page size.
    EXPECT_EQ(PdfPageSizes(pdf, 2), (std::vector<std::string>{"612 x 792", "612 x 792"}));
    std::vector<std::string> codes = ScanPdf(pdf);
    // The last five numbers, 100000000 to 100000004, are nine-digit strings on both sides.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), Numbers(99999990, 15));
    // The set comparison ignores order and repeats; this count catches a number printed twice.
    EXPECT_EQ(codes.size(), 15u);
}

// A PDF run reads only the fonts of its labels and compresses its pages less hard unless
// --compact asks for the smaller file. The demo project through the system's font
// configuration (which the program leaves alone when FONTCONFIG_FILE names one), through its
// own, and with --compact: the same pages to the pixel at 300 dpi, the same fonts, every word
// where it was; --compact's file is the smallest.
TEST_F(PrintCommand, TheDemoProjectsPdfIsTheSameWithItsOwnFontsAndAnyCompression) {
    if (test::FindProgram("pdftocairo").empty() || test::FindProgram("pdffonts").empty()) {
        GTEST_SKIP() << "pdftocairo or pdffonts is missing: run 'make deps' (poppler-utils)";
    }
    // The demo project from the source tree, not one generated by ProjectText.
    const std::string demo = std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj";
    // The three runs differ only in options and environment: "system" names the system font
    // configuration, "own" leaves FONTCONFIG_FILE unset, "compact" adds --compact.
    struct Case {
        const char* name;
        std::vector<std::string> options, env;
    } cases[] = {
        {"system", {}, {"FONTCONFIG_FILE=/etc/fonts/fonts.conf"}},
        {"own", {}, {}},
        {"compact", {"--compact"}, {}},
    };
    // pdfs[i] belongs to cases[i]: index 0 is the reference, 1 the own-fonts run, 2 the compact
    // run.
    std::vector<std::string> pdfs;
    for (const Case& c : cases) {
        pdfs.push_back(dir_.File(std::string(c.name) + ".pdf"));
        // Built by hand rather than with Batch because each case adds its own environment beside
        // the offscreen setting.
        std::vector<std::string> args = {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini")};
        args.insert(args.end(), {"print", demo, "--pdf", pdfs.back()});
        args.insert(args.end(), {"--date", "12/15/26", "--time", "13:30"});
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::vector<std::string> env = c.env;
        env.push_back("QT_QPA_PLATFORM=offscreen");
        const auto r = test::RunProcess(args, env);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    }
    const auto fonts = [](const std::string& pdf) {
        return test::RunProcess({test::FindProgram("pdffonts"), pdf}).out;
    };
    // The system-fonts run is the reference; the demo is expected to fill four pages.
    const auto reference = test::PdfPagesToPng(pdfs[0], dir_.File(cases[0].name), 300);
    ASSERT_EQ(reference.size(), 4u);
    const auto words = test::PdfWords(pdfs[0]);
    ASSERT_FALSE(words.empty());
    // Each other run must match the reference in the PNG bytes of every page, the whole pdffonts
    // listing, and every word's text and position within 0.001 points.
    for (size_t i = 1; i < pdfs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto pages = test::PdfPagesToPng(pdfs[i], dir_.File(cases[i].name), 300);
        ASSERT_EQ(pages.size(), reference.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            // Comparing file bytes demands identical images, not just similar ones.
            EXPECT_TRUE(test::Slurp(pages[p]) == test::Slurp(reference[p])) << "page " << p + 1;
        }
        EXPECT_EQ(fonts(pdfs[i]), fonts(pdfs[0]));
        const auto theirs = test::PdfWords(pdfs[i]);
        ASSERT_EQ(theirs.size(), words.size());
        for (size_t w = 0; w < words.size(); ++w) {
            EXPECT_EQ(theirs[w].text, words[w].text);
            // Only the left edge and the bottom of each word box are compared.
            EXPECT_NEAR(theirs[w].xMin, words[w].xMin, 0.001) << words[w].text;
            EXPECT_NEAR(theirs[w].yMax, words[w].yMax, 0.001) << words[w].text;
        }
    }
    // Only the compact file is compared against the own-fonts file for size.
    EXPECT_LT(std::filesystem::file_size(pdfs[2]), std::filesystem::file_size(pdfs[1]));
}

TEST_F(PrintCommand, StartSlotAndFirstLabelDecideThePages) {
    ProjectSpec spec;
    spec.analyses = {{"Metals", 4}};  // 2 samples x 4 = 8 labels
    std::string prj = WriteProject(spec);
    // Extra options, the expected summary without its destination, the page count and how many
    // numbers must scan.
    struct Case {
        std::vector<std::string> args;
        std::string summary;
        int pages;
        size_t codes;
    } cases[] = {
        {{}, "printed 8 labels on 1 page", 1, 8},
        // Row 4, column 2 is slot 8: the first sheet takes 7 labels.
        {{"--start-row", "4", "--start-column", "2"}, "printed 8 labels on 2 pages", 2, 8},
        {{"--start-row", "4", "--start-column", "1"}, "printed 8 labels on 1 page", 1, 8},
        // The last slot of the sheet: one label there, the rest on a second sheet.
        {{"--start-row", "7", "--start-column", "2"}, "printed 8 labels on 2 pages", 2, 8},
        {{"--first-label"}, "printed 1 label on 1 page", 1, 1},
    };
    // With two columns a slot is (row - 1) x 2 + column, so the sheet has 14 slots: row 4 column 1
    // is slot 7, leaving exactly 8 slots, while slot 8 leaves 7 and pushes a label onto a second
    // sheet.
    for (const auto& c : cases) {
        // Each case writes the same file, so every run replaces the last one's PDF.
        std::string pdf = dir_.File("run.pdf");
        std::vector<std::string> args = {"print", prj, "--pdf", pdf};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.summary + " to " + pdf + "\n");
        EXPECT_EQ(test::PdfPageCount(pdf), c.pages) << c.summary;
        std::vector<std::string> codes = ScanPdf(pdf);
        // The default project numbers its labels from 1001; --first-label leaves only 00001001.
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), Numbers(1001, long(c.codes)));
        // ScanPdf picks up every "scan" file in the folder; without this a one-page case would
        // also rescan the second page left by an earlier two-page case.
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
            if (e.path().filename().string().rfind("scan", 0) == 0) {
                std::filesystem::remove(e.path());
            }
        }
    }
}

TEST_F(PrintCommand, ContinuousStockIsSplitIntoPagesOfAtMost200Inches) {
    ProjectSpec spec;
    spec.labelType = 1;  // one-inch pitch
    // 2 samples x 125 containers gives the 250 labels checked below.
    spec.analyses = {{"Metals", 125}};
    std::string prj = WriteProject(spec);
    std::string pdf = dir_.File("roll.pdf");
    auto r = Batch({"print", prj, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    // At 72 points per inch, 200 inches is 14400, 52 inches is 3744 and 5 inches is 360.
    EXPECT_EQ(r.out, "printed 250 labels on 2 pages to " + pdf + "\n");
    // 199 labels + 1 inch = 200 inches; the other 51 labels + 1 inch = 52 inches; 5 wide.
    EXPECT_EQ(PdfPageSizes(pdf, 2), (std::vector<std::string>{"360 x 14400", "360 x 3744"}));
}

TEST_F(PrintCommand, PngPagesAreWrittenAtTheAskedResolution) {
    std::string prj = WriteProject(ProjectSpec{});
    std::string out = dir_.File("pages");
    // --png names a folder; pages go into it as numbered files.
    auto r = Batch({"print", prj, "--png", out, "--dpi", "300"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "printed 8 labels on 1 page to " + out + "\n");
    // Page names are padded to four digits.
    std::string page = out + "/page-0001.png";
    ASSERT_TRUE(std::filesystem::exists(page));
    std::vector<std::string> codes = test::ScanImages({page}).codes;
    // The default project gives 8 labels numbered from 1001, all of which must scan from the 300
    // dpi image.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), Numbers(1001, 8));
}

namespace {

// Keeps what a raw run sends, to know the bytes each job must carry.
class KeptStreams : public RawSink {
public:
    // One entry per DoSend call, in the order the renderer sent them.
    std::vector<std::string> streams;
    std::string Destination() const override { return "memory"; }

protected:
    // Every send succeeds and leaves the error text untouched, so the renderer sees no failure.
    bool DoSend(const std::string& bytes, std::string&) override {
        streams.push_back(bytes);
        return true;
    }
};

// Renders the project in-process through the same renderer and settings file the batch program
// uses, so the test knows the bytes each job should carry. The store is local, so it is installed
// only while rendering and cleared before returning.
std::vector<std::string> ExpectedStreams(const std::string& prj, int driver,
                                         const std::string& settings) {
    SettingsStore store(settings);
    SetAppSettingsStore(&store);
    AppSettings app;
    CSampleDoc doc(app);
    std::string error;
    // A project that fails to read is recorded as a failure but the render still runs, returning
    // whatever it sent.
    EXPECT_TRUE(doc.ReadProject(prj, error)) << error;
    KeptStreams kept;
    RunRenderer(doc, RunRequest{}).SendRaw(kept, driver);
    SetAppSettingsStore(nullptr);
    return kept.streams;
}

}  // namespace

TEST_F(PrintCommand, RawDotMatrixJobsReachTheQueueAsOneJobPerLabel) {
    test::CupsPrinter cups(20, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("dotmatrix", &error)) << error;

    ProjectSpec spec;
    spec.labelType = 2;
    spec.analyses = {{"VOCs 8260B", 2}, {"Metals", 1}};
    std::string prj = WriteProject(spec);
    // Label type 2 with 2 samples x (2 + 1) containers gives six streams for driver 1.
    std::vector<std::string> expected = ExpectedStreams(prj, 1, dir_.File("Vintrel.ini"));
    ASSERT_EQ(expected.size(), 6u);
    // Without differing streams, jobs delivered in the wrong order would still compare equal.
    EXPECT_NE(expected[0], expected[1]);  // numbered labels differ

    auto r = Batch({"print", prj, "--printer", "dotmatrix", "--driver", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sent 6 labels as 6 jobs to dotmatrix\n");
    // Waits up to 60 seconds; jobs are compared by index, so they must arrive in the order sent.
    std::vector<std::string> jobs = printer.WaitForJobs(expected.size(), 60s);
    ASSERT_EQ(jobs.size(), expected.size()) << cups.Log();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(jobs[i], expected[i]) << "job " << i;
    }

    // The same streams, one after another, into a file.
    std::string raw = dir_.File("labels.bin");
    // --raw writes the same per-label streams back to back into one file.
    r = Batch({"print", prj, "--raw", raw, "--driver", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string all;
    for (const auto& s : expected) {
        all += s;
    }
    EXPECT_EQ(test::Slurp(raw), all);

    // A laser run to the same kind of queue goes through the driver: the printer gets one
    // job holding the drawn pages.
    ProjectSpec sheet;
    // The default project is a laser sheet: 8 labels on one page.
    std::string laser = WriteProject(sheet, "laser.prj");
    r = Batch({"print", laser, "--printer", "dotmatrix"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex("sent 8 labels on 1 page to dotmatrix as job dotmatrix-[0-9]+\n")))
        << r.out;
    // The listener keeps every job it has received, so there are now seven: six raw ones and this
    // one, which starts as a PDF.
    jobs = printer.WaitForJobs(expected.size() + 1, 60s);
    ASSERT_EQ(jobs.size(), expected.size() + 1) << cups.Log();
    EXPECT_EQ(jobs.back().rfind("%PDF", 0), 0u);

    // A queue that does not exist, a server that does not answer: one line, nothing sent,
    // and no summary report either.
    std::filesystem::remove(dir_.File("site.rpt"));
    struct Case {
        std::string queue, server, says;
    } refused[] = {
        {"nosuchqueue", "", "vintrel-batch: no queue named nosuchqueue on "},
        {"dotmatrix", "CUPS_SERVER=127.0.0.1:9",
         "vintrel-batch: the print server 127.0.0.1:9 cannot be reached\n"},
    };
    // Each refused run asks for --summary replace, so the missing site.rpt shows the refusal came
    // before any report was written.
    for (const auto& c : refused) {
        std::vector<std::string> args = {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini"),
                                         "print",       prj,          "--printer",
                                         c.queue,       "--driver",   "1",
                                         "--summary",   "replace"};
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
        if (!c.server.empty()) {
            // CUPS_SERVER points the client at an address that does not answer.
            env.push_back(c.server);
        }
        r = test::RunProcess(args, env);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        // Only the start of the message is checked; for the missing queue the server's name
        // follows.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("site.rpt")));
    }
    // Waits 2 seconds for an eighth job and expects still seven: neither refused run sent
    // anything.
    EXPECT_EQ(printer.WaitForJobs(expected.size() + 2, 2s).size(), expected.size() + 1);
}

// A raw run the queue will not take (a server that forbids new jobs, though it answers about
// the queue) fails at its first label: one account of it on stderr, and no line on stdout
// that says the labels were sent.
TEST_F(PrintCommand, ARawRunThatFailsSaysOneAccountOfIt) {
    // Address rules do not bind a local client; asking for a user who is not there does.
    test::PrivateCups cups(0,
                           "  <Limit Create-Job Print-Job>\n    AuthType Basic\n"
                           "    Require user nobody-at-all\n  </Limit>\n");
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    // The listener stands in for the printer; the raw queue points at its port.
    test::LoopbackListener printer(20, 120s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    ASSERT_TRUE(cups.AddRawQueue("dotmatrix", printer.Port(), &error)) << error;
    ProjectSpec spec;
    spec.labelType = 2;
    spec.analyses = {{"VOCs 8260B", 2}, {"Metals", 1}};
    const std::string prj = WriteProject(spec);
    // Once with one job per label and once with --one-job; both must fail alike with all six
    // labels counted as not delivered.
    for (const char* oneJob : {"", "--one-job"}) {
        std::vector<std::string> args = {"print", prj, "--printer", "dotmatrix", "--driver", "1"};
        if (*oneJob) {
            args.push_back(oneJob);
        }
        auto r = Batch(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        // The message gives failed and total counts and quotes the queue name.
        EXPECT_EQ(r.err.rfind("vintrel-batch: 6 of 6 labels did not reach \"dotmatrix\": ", 0), 0u)
            << r.err;
        // The suggested --labels range covers every label that failed, here 1 to 6.
        EXPECT_NE(r.err.find("Print the rest with --labels 1-6\n"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Nothing reached the listener within a second.
    EXPECT_TRUE(printer.WaitForJobs(1, 1s).empty());
}

TEST_F(PrintCommand, BadRequestsAreRefusedWithOneClearLine) {
    std::string laser = WriteProject(ProjectSpec{});
    ProjectSpec dot;
    dot.labelType = 3;
    std::string dotPrj = WriteProject(dot, "dot.prj");
    ProjectSpec empty;
    empty.samples = {};
    std::string none = WriteProject(empty, "empty.prj");
    ProjectSpec noContainers;
    // Zero containers gives a label-less analysis; the negative count makes the project refused.
    noContainers.analyses = {{"Metals", 0}, {"Hand-edited", -2}};
    std::string zero = WriteProject(noContainers, "zero.prj");
    std::string pdf = dir_.File("x.pdf");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"print", laser}, 2, "exactly one of"},
        {{"print", laser, "--pdf", pdf, "--png", dir_.Path()}, 2, "exactly one of"},
        {{"print", laser, "--pdf", pdf, "--blank-samples", "101"}, 2, "0 to 100"},
        {{"print", laser, "--pdf", pdf, "--summary", "sometimes"}, 2, "{replace,append}"},
        {{"print", laser, "--pdf", pdf, "--bogus"}, 2, "unknown option"},
        {{"print", dotPrj, "--pdf", pdf, "--driver", "1"}, 2, "printer codes"},
        {{"print", laser, "--raw", dir_.File("x.bin")}, 2, "laser sheet"},
        {{"print", laser, "--png", dir_.Path(), "--compact"}, 2, "--compact compresses a PDF"},
        {{"print", dir_.File("missing.prj"), "--pdf", pdf}, 1, "missing.prj"},
        {{"print", none, "--pdf", pdf}, 1, "empty.prj has no samples"},
        {{"print", laser, "--pdf", dir_.File("no/such/dir/x.pdf")}, 1, "x.pdf"},
        // A negative count is damage: refused before the run finds nothing to print.
        {{"print", zero, "--pdf", pdf, "--summary", "replace"},
         1,
         "\"Hand-edited; HCl; -2;\" has a negative number of containers"},
        // A raw file whose folder is a file says why.
        {{"print", dotPrj, "--raw", laser + "/x.bin", "--driver", "0"},
         1,
         laser + "/x.bin: Not a directory"},
    };
    for (const auto& c : cases) {
        auto r = Batch(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Command-line refusals print two lines on stderr, other failures one.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 2 ? 2 : 1) << r.err;
    }
    // No case created x.pdf, including those refused after their options parsed.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The zero.prj case asked for --summary replace but was refused before writing zero.rpt.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("zero.rpt")));

    // A raw file in a folder the user may not write to says so, and the old file stays. Root
    // may write anywhere, so as root the run is made as the unprivileged user "nobody".
    std::vector<std::string> as;
    if (::geteuid() == 0) {
        const std::string setpriv = test::FindProgram("setpriv");
        if (setpriv.empty()) {
            GTEST_SKIP() << "running as root without setpriv: the permission case needs an "
                            "unprivileged user";
        }
        as = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        // nobody reads the project and keeps its settings in a folder of its own.
        std::filesystem::permissions(
            dir_.Path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
        // The settings file goes in a folder nobody owns, so that user can write it.
        std::filesystem::create_directory(dir_.File("nobody"));
        ASSERT_EQ(::chown(dir_.File("nobody").c_str(), 65534, 65534), 0);
    } else {
        // Made in both branches because the settings path below is the same.
        std::filesystem::create_directory(dir_.File("nobody"));
    }
    // The folder keeps an old file and then allows only reading and listing, so no user but root
    // may create or replace a file in it.
    std::filesystem::create_directory(dir_.File("ro"));
    test::Spit(dir_.File("ro/labels.bin"), "the old labels");
    std::filesystem::permissions(
        dir_.File("ro"),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
            std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
            std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // setpriv and its options come first when running as root; otherwise args starts with the
    // program.
    std::vector<std::string> args = as;
    for (const std::string& a :
         {std::string(VINTREL_BATCH), std::string("--settings"), dir_.File("nobody/Vintrel.ini"),
          std::string("print"), dotPrj, std::string("--raw"), dir_.File("ro/labels.bin"),
          std::string("--driver"), std::string("0")}) {
        args.push_back(a);
    }
    auto r = test::RunProcess(args, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(r.status, 1) << r.err;
    // The message names the file and the system's reason.
    EXPECT_NE(r.err.find(dir_.File("ro/labels.bin") + ": Permission denied"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The old contents survive: the failed run neither truncated nor replaced the file.
    EXPECT_EQ(test::Slurp(dir_.File("ro/labels.bin")), "the old labels");
    std::filesystem::permissions(dir_.File("ro"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);  // for the clean-up
}

TEST_F(PrintCommand, TheSummaryReportIsWrittenBesideTheProject) {
    std::string prj = WriteProject(ProjectSpec{});
    auto r = Batch(
        {"print", prj, "--pdf", dir_.File("a.pdf"), "--summary", "replace", "--date", "12/15/26"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The report takes the project's stem and folder: site.prj gives site.rpt.
    std::string report = test::Slurp(dir_.File("site.rpt"));
    // Report lines end in CR LF.
    EXPECT_EQ(report.rfind("Vintrel(TM) 3.0 Summary Report\r\n", 0), 0u);
    EXPECT_NE(report.find("Label Date: 12/15/26\r\n"), std::string::npos);
    EXPECT_NE(report.find("Seq. Nos: 00001001 to 00001003"), std::string::npos);
    r = Batch({"print", prj, "--pdf", dir_.File("a.pdf"), "--summary", "append"});
    ASSERT_EQ(r.status, 0) << r.err;
    report = test::Slurp(dir_.File("site.rpt"));
    // Searching from offset 40 skips the first title at offset 0, so a hit means append added a
    // second report instead of replacing the first.
    EXPECT_NE(report.find("Summary Report", 40), std::string::npos);  // a second report
}

// With blank analyses the report's numbers are still those on the labels: every number it
// lists is printed on a label of that sample and analysis.
TEST_F(PrintCommand, TheSummaryReportsNumbersAreThoseOnTheLabels) {
    ProjectSpec spec;
    spec.labelType = 13;  // 2 x 5 cells of 4.19 x 2 inches from (0.05, 0.35)
    spec.analyses = {{"VOCs", 2}, {"Metals", 1}};
    std::string prj = WriteProject(spec, "blanks.prj");
    std::string pdf = dir_.File("blanks.pdf");
    // 2 samples x (3 containers + 2 blank analyses) = 10 labels: one sheet.
    auto r = Batch({"print", prj, "--pdf", pdf, "--blank-analyses", "2", "--summary", "replace"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<int, std::vector<std::string>> labels;  // the words of each cell
    for (const auto& w : test::PdfWords(pdf)) {
        // Points divided by 72 give inches; subtracting 1/6 inch and the grid origin and dividing
        // by the cell size gives the index. A word at xMin 360 is 5 inches: (5 - 0.167 - 0.05) /
        // 4.19 = 1.14, column 1; at yMin 200, (2.78 - 0.167 - 0.35) / 2 = 1.13, row 1.
        const int column = int(std::floor((w.xMin / 72 - 1.0 / 6 - 0.05) / 4.19));
        const int row = int(std::floor((w.yMin / 72 - 1.0 / 6 - 0.35) / 2.0));
        // Cells are numbered row by row, two to a row: row 1 column 1 is cell 3.
        labels[row * 2 + column].push_back(w.text);
    }
    auto shows = [](const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    std::istringstream report(test::Slurp(dir_.File("blanks.rpt")));
    // A sample line is "N. name" and two spaces; an analysis line is 12 spaces, a count, 7 spaces
    // and the name; a numbers line holds one eight-digit number or a range.
    static const std::regex sampleLine(R"(^[0-9]+\. (\S+)  )"),
        analysisLine(R"(^ {12}[0-9]+ {7}(\S+))"),
        numbers(R"(Seq\. Nos?: +([0-9]{8})(?: to ([0-9]{8}))?)");
    std::string line, sample, analysis;
    int listed = 0;
    // sample and analysis keep the latest headings read, so each numbers line is checked against
    // the sample and analysis above it.
    while (std::getline(report, line)) {
        std::smatch m;
        if (std::regex_search(line, m, sampleLine)) {
            sample = m[1];
        } else if (std::regex_search(line, m, analysisLine)) {
            analysis = m[1];
        } else if (std::regex_search(line, m, numbers)) {
            // A single number has no "to" part, so the range is just that number.
            const int first = std::stoi(m[1]), last = m[2].matched ? std::stoi(m[2]) : first;
            for (int n = first; n <= last; ++n, ++listed) {
                const std::string number = Format("%08d", n);
                // Finds the first cell whose words include the number.
                auto label = std::find_if(labels.begin(), labels.end(),
                                          [&](const auto& l) { return shows(l.second, number); });
                ASSERT_NE(label, labels.end()) << number << " is on no label";
                EXPECT_TRUE(shows(label->second, sample) && shows(label->second, analysis))
                    << number << " is listed for " << sample << " " << analysis;
            }
        }
    }
    // Ten labels print, but the report lists six numbers in all: 2 samples x 3 containers.
    EXPECT_EQ(listed, 6);
}
