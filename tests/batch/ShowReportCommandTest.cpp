// vintrel-batch show and report, run as a process.

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace vintrel;
using test::RunProcess;

namespace {

// Runs show, report and other commands against projects written into a per-test temporary folder,
// with a settings file of its own.
class ShowReportCommand : public ::testing::Test {
protected:
    // Written before every test, so each starts from the same settings; the 12 surfaces as the
    // label type when a project's options line stops early.
    void SetUp() override {
        // New-project values a test can recognise; the user's own settings stay untouched.
        test::Spit(settings, "[Settings]\nDefaultLabel=12\nSequentialNumbers=1\n");
    }

    // Puts the binary and --settings ahead of the test's own arguments.
    test::ProcessResult Batch(std::vector<std::string> args) {
        args.insert(args.begin(), {VINTREL_BATCH, "--settings", settings});
        return RunProcess(args);
    }

    // Writes the bytes under name in the temporary folder and returns the full path, which is the
    // path the warnings quote.
    std::string Project(const std::string& name, const std::string& bytes) {
        std::string path = dir.File(name);
        test::Spit(path, bytes);
        return path;
    }

    // dir is declared before settings, and members are built in declaration order, so dir exists
    // when settings asks it for a path; swapping the two lines would use it before it is built.
    test::TempDir dir;
    std::string settings = dir.File("Vintrel.ini");
};

const std::string kExample =
    "Version 3.0.1\r\nCaf\xE9 Harbor\r\nSite\r\n\r\nTask 7\r\n0 0 9 1 1 1001 0 1\r\n"
    "3\r\nMetals; HNO3; 2;\r\nVOC; HCl; 3;\r\nBroken; -4\r\n"
    "2\r\n  MW-1; Water;\r\nMW-2; Water\r\nJRK\r\n";

// The same project without damage: every line as the program writes it.
const std::string kClean =
    "Version 3.0.1\r\nCaf\xE9 Harbor\r\nSite\r\n\r\nTask 7\r\n0 0 9 1 1 1001 0 1\r\n"
    "2\r\nMetals; HNO3; 2;\r\nVOC; HCl; 3;\r\n"
    "2\r\n  MW-1; Water;\r\nMW-2; Water;\r\nJRK\r\n";

// Counts newline characters; a report's CR LF lines count once each.
int LineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST_F(ShowReportCommand, ShowJsonIsTheProjectAsRead) {
    auto r = Batch({"show", Project("site.prj", kExample), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["line1"], "Caf\xC3\xA9 Harbor");  // Windows-1252 became UTF-8
    EXPECT_EQ(j["line3"], "");
    EXPECT_EQ(j["line4"], "Task 7");
    EXPECT_EQ(j["sampledBy"], "JRK");
    EXPECT_EQ(j["labelType"], 9);
    EXPECT_EQ(j["barCodeOn"], 1);
    EXPECT_EQ(j["seqOn"], 1);
    EXPECT_EQ(j["seqStart"], 1001);
    EXPECT_EQ(j["dateOn"], 0);
    EXPECT_EQ(j["timeOn"], 1);
    nlohmann::json analyses = nlohmann::json::parse(R"([
        {"name": "Metals", "preservative": "HNO3", "containers": 2},
        {"name": "VOC", "preservative": "HCl", "containers": 3},
        {"name": "Broken", "preservative": "", "containers": -4}])");
    EXPECT_EQ(j["analyses"], analyses);
    // Leading spaces of a name are kept, and the sample line with one semicolon keeps an empty
    // matrix.
    nlohmann::json samples = nlohmann::json::parse(R"([
        {"name": "  MW-1", "matrix": "Water"}, {"name": "MW-2", "matrix": ""}])");
    EXPECT_EQ(j["samples"], samples);
    EXPECT_EQ(j["labels"], 10);  // 2 samples x (2 + 3); the negative count prints nothing
    // The damage, in the tool's words: the file, the line, what is wrong there.
    const std::string file = dir.File("site.prj");
    // Each warning starts with the project path as given, then its line number and the fault.
    EXPECT_EQ(j["warnings"],
              nlohmann::json::array(
                  {file + " line 10: the analysis line \"Broken; -4\" has one semicolon; it needs "
                          "two (name; preservative; containers;)",
                   file + " line 13: the sample line \"MW-2; Water\" has one semicolon; it needs "
                          "two (name; matrix;)"}));
}

TEST_F(ShowReportCommand, ShowUsesTheSettingsAndCountsInSixtyFourBits) {
    // The options line holds only two numbers, and a single analysis asks for the largest 32-bit
    // count on each of three samples.
    std::string project = Project("big.prj",
                                  "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0\r\n"
                                  "1\r\nMany; None; 2147483647;\r\n"
                                  "3\r\nS1; Soil;\r\nS2; Soil;\r\nS3; Soil;\r\n");
    auto r = Batch({"show", "--json", project});
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["labelType"], 12);  // from the settings: the options line stops early
    // seqOn also comes from the settings' SequentialNumbers=1.
    EXPECT_EQ(j["seqOn"], 1);
    // 3 x 2147483647 = 6442450941, past the 32-bit range; the int64_t cast keeps the test's own
    // product from overflowing int.
    EXPECT_EQ(j["labels"], 3 * int64_t(2147483647));
    // No label's eight-digit number carries such a count: show names it, and counts it all.
    ASSERT_EQ(j["warnings"].size(), 2u);
    EXPECT_EQ(j["warnings"][0],
              project +
                  " line 8: the analysis line \"Many; None; 2147483647;\" has more containers "
                  "than a label's number can carry (at most 99999999)");
    // The file's last line is 12, and no sampler line follows it.
    EXPECT_EQ(j["warnings"][1],
              project + " line 12: the file ends there: the sampler line is missing");

    // A count far beyond what the file holds ends at the end of the file.
    project = Project("huge.prj",
                      "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9\r\n2147483647\r\n"
                      "Metals; HNO3; 2;\r\n");
    r = Batch({"show", "--json", project});
    ASSERT_EQ(r.status, 0) << r.err;
    j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["analyses"].size(), 1u);
    EXPECT_EQ(j["warnings"][0], project +
                                    " line 8: the file ends there: it announces "
                                    "2147483647 analysis lines but holds 1");
}

TEST_F(ShowReportCommand, ShowSummaryForAPerson) {
    // The checked-in demo project, summarised for a reader rather than as JSON.
    auto r = Batch({"show", std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* text :
         {"Harbor Fuels Inc. - Quarterly Groundwater Monitoring\n", "Sampled by:  JRK\n",
          "Label type:  9 (laser sheets: Laser     4\" x 1.33\")\n",
          "Stock:       14 labels per sheet; a run without blanks takes 4 sheets\n",
          "sequential numbers on (start 1001)", "Analyses: 4\n", "Samples: 6\n",
          "  1  VOCs 8260B     HCl           3\n", "  4  SB-1 (2-4 ft)  Soil\n",
          "Labels without blanks: 48\n", "Warnings: none\n"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }

    // In text form the damaged example still shows its converted first line and lists its warnings
    // under a Warnings heading.
    r = Batch({"show", Project("site.prj", kExample)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Caf\xC3\xA9 Harbor"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Warnings:\n  " + dir.File("site.prj") +
                         " line 10: the analysis line "
                         "\"Broken; -4\" has one semicolon"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Bad format"), std::string::npos) << r.out;  // the window's words
}

TEST_F(ShowReportCommand, ReportWritesBesideTheProjectAndAppends) {
    std::string project = Project("site.prj", kClean);
    // The report sits beside the project with .prj replaced by .rpt, and stdout names it.
    std::string report = dir.File("site.rpt");
    auto r = Batch({"report", project});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, report + "\n");
    std::string first = test::Slurp(report);
    // rfind with position 0 can only match at the start, so this checks that the report begins
    // with the heading.
    EXPECT_EQ(first.rfind("Vintrel(TM) 3.0 Summary Report\r\n", 0), 0u);
    // Unlike show's JSON, the report keeps the file's own single byte rather than UTF-8; its lines
    // end in CR LF.
    EXPECT_NE(first.find("\tCaf\xE9 Harbor\r\n"), std::string::npos);  // bytes as in the file
    EXPECT_NE(first.find("Seq. Nos: 00001001 to 00001002\r\n"), std::string::npos);
    EXPECT_NE(first.find("Label Date: Not Printed\r\n"), std::string::npos);
    EXPECT_EQ(r.err, "");

    // --append adds a second report after the first, leaving the first report's bytes untouched
    // and doubling the line count.
    r = Batch({"report", "--append", project});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string both = test::Slurp(report);
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(LineCount(both), 2 * LineCount(first));

    // Without --append the file is replaced, so it is back to one report's lines.
    r = Batch({"report", project});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LineCount(test::Slurp(report)), LineCount(first));
}

// The report is the project's name with ".rpt" in place of ".prj", and any other name with
// ".rpt" added, in the project's folder: by `report` and by a print run, for a name given
// from that folder (run there) or with its path. Nothing lands beside the folder.
TEST_F(ShowReportCommand, TheReportIsTheProjectsNameWithRptInItsFolder) {
    // A folder with a dot in its name, so a dot in the path must not be taken for the extension.
    const std::filesystem::path work = dir.File("work");
    std::filesystem::create_directories(work / "v1.2");
    // Worked cases: site.project gets .rpt added; jb has no extension; v1.2/jb keeps the folder's
    // dot; and SITE.PRJ becomes SITE.rpt, so .prj is matched in capitals too and replaced by
    // lower-case .rpt.
    struct Case {
        std::string project;  // from work
        std::string report;
    } cases[] = {
        {"site.project", "site.project.rpt"},
        {"jb", "jb.rpt"},
        {"v1.2/jb", "v1.2/jb.rpt"},
        {"SITE.PRJ", "SITE.rpt"},
    };
    // env's -C option changes to the work folder before starting the batch, so a relative project
    // name is read from there.
    const std::string env = test::FindProgram("env");
    ASSERT_FALSE(env.empty());
    for (const auto& c : cases) {
        test::Spit((work / c.project).string(), kClean);
        // Each name is given both relative, from its folder, and as a whole path, to report and to
        // a print run.
        for (const bool fromItsFolder : {true, false}) {
            for (const std::string command : {"report", "print"}) {
                std::vector<std::string> args = {
                    env, "-C", work.string(), VINTREL_BATCH, "--settings", settings, command};
                args.push_back(fromItsFolder ? c.project : (work / c.project).string());
                // print needs an output; --summary replace has it write the report.
                if (command == "print") {
                    args.insert(args.end(), {"--pdf", dir.File("x.pdf"), "--summary", "replace"});
                }
                auto r = RunProcess(args, {"QT_QPA_PLATFORM=offscreen"});
                ASSERT_EQ(r.status, 0) << command << " " << c.project << ": " << r.err;
                const std::string report = (work / c.report).string();
                if (command == "report") {
                    EXPECT_EQ(r.out, report + "\n");  // said with its whole path
                }
                // Exactly the one report, where it belongs.
                std::vector<std::string> reports;
                // The whole temporary tree is scanned, so a report written anywhere else, such as
                // beside work, would be caught.
                for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path())) {
                    if (e.path().extension() == ".rpt") {
                        reports.push_back(e.path().string());
                    }
                }
                EXPECT_EQ(reports, std::vector<std::string>{report}) << command << " " << c.project;
                EXPECT_EQ(test::Slurp(report).rfind("Vintrel(TM) 3.0 Summary Report", 0), 0u);
                // Removed so the next run again expects exactly one report.
                std::filesystem::remove(report);
            }
        }
        // Removed so the next case's project is the only one in work.
        std::filesystem::remove(work / c.project);
    }
}

TEST_F(ShowReportCommand, FailuresAndUsageErrors) {
    // Neither a FIFO without a writer nor an endless device may hold the command up.
    ASSERT_EQ(::mkfifo(dir.File("fifo.prj").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.prj"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inErr;
    } cases[] = {
        {{"show", dir.File("missing.prj")}, 1, dir.File("missing.prj") + ": No such file"},
        {{"report", dir.File("missing.prj")}, 1, dir.File("missing.prj") + ": No such file"},
        {{"show", dir.Path()}, 1, dir.Path() + ": Is a directory"},
        {{"show", dir.File("fifo.prj")}, 1, dir.File("fifo.prj") + ": is a FIFO, not a file"},
        {{"report", dir.File("zero.prj")}, 1, dir.File("zero.prj") + ": is a device, not a file"},
        {{"show"}, 2, "no project file given"},
        {{"report"}, 2, "no project file given"},
        {{"show", "a.prj", "b.prj"}, 2, "give exactly one project file"},
        {{"show", "a.prj", "--yaml"}, 2, "unknown option --yaml"},
        {{"report", "a.prj", "--append=yes"}, 2, "option --append takes no value"},
    };
    for (const auto& c : cases) {
        auto r = Batch(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        // No failure or usage error writes anything to stdout.
        EXPECT_EQ(r.out, "");
        if (c.status == 1) {
            // A failure is told in exactly one stderr line.
            EXPECT_EQ(LineCount(r.err), 1) << r.err;
        }
    }

    // The report's place is taken by a directory: nothing can be written there.
    std::string project = Project("site.prj", kClean);
    // A folder sits where site.rpt belongs, so opening the report for writing must fail.
    std::filesystem::create_directory(dir.File("site.rpt"));
    // Both with --append and with a bare --, which must not count as a usage error: each gives
    // status 1 and a message that starts with the report's path.
    for (const char* mode : {"--append", "--"}) {
        auto r = Batch({"report", mode, project});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("vintrel-batch: " + dir.File("site.rpt") + ": "), std::string::npos)
            << r.err;
    }
}

// A project whose reader found damage is refused by every command that uses it, in one line
// that names the file and the damage; nothing is written. show still shows it.
TEST_F(ShowReportCommand, DamagedProjectsAreRefusedInOneLine) {
    const std::string cut = kClean.substr(0, kClean.find("MW-2"));  // 2 samples announced, 1 held
    const std::string project = Project("cut.prj", cut);
    const std::string list = Project("list.csv", "MW-9,Soil\n");
    const std::string analyses = Project("tests.csv", "PFAS,None,1\n");
    // Each case appends its own tail to this prefix and ends with one newline.
    const std::string damage =
        "vintrel-batch: " + project +
        " is damaged: line 11: the file ends there: it announces 2 sample lines but holds 1; ";
    struct Case {
        std::vector<std::string> args;
        std::string tail;
    } cases[] = {
        {{"report", project}, "no report was written"},
        {{"preview", project, "--png", dir.File("p.png")}, "nothing was drawn"},
        {{"import-samples", project, list}, "the project was left as it was"},
        {{"import-analyses", project, analyses}, "the project was left as it was"},
    };
    for (const auto& c : cases) {
        auto r = RunProcess(
            [&] {
                std::vector<std::string> args = {VINTREL_BATCH, "--settings", settings};
                args.insert(args.end(), c.args.begin(), c.args.end());
                return args;
            }(),
            {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(r.status, 1) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.err, damage + c.tail + "\n");
        EXPECT_EQ(r.out, "");
        // The project's bytes must be unchanged after every case, imports included.
        EXPECT_EQ(test::Slurp(project), cut);
    }
    // Neither the refused report nor the refused preview image was written.
    EXPECT_FALSE(std::filesystem::exists(dir.File("cut.rpt")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("p.png")));

    // Many problems: the first two are named and the rest counted, still on one line.
    std::string many = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1 0 0\r\n5\r\n";
    for (int i = 0; i < 5; ++i) {
        many += "Metals " + std::to_string(i) + "\r\n";
    }
    // Zero samples and a sampler line close the file, so the only damage is in the analysis lines.
    const std::string manyPath = Project("many.prj", many + "0\r\nJRK\r\n");
    auto r = Batch({"report", manyPath});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vintrel-batch: " + manyPath +
                         " is damaged: line 8: the analysis line \"Metals 0\" has no semicolon; "
                         "line 9: the analysis line \"Metals 1\" has no semicolon (and 3 more "
                         "problems); no report was written\n");

    // show lists the damage among its warnings and succeeds.
    r = Batch({"show", project});
    // show succeeds on the same cut project, prints nothing on stderr and lists the damage as a
    // warning.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(
        r.out.find("Warnings:\n  " + project +
                   " line 11: the file ends there: it announces 2 sample lines but holds 1\n"),
        std::string::npos)
        << r.out;
}

// A report written on its own counts the blank analyses of the run it goes with, as the
// run's own report does.
TEST_F(ShowReportCommand, ReportCountsTheRunsBlankLabels) {
    const std::string project = Project("site.prj", kClean);
    // Collects every line from "Seq. No" through its newline, in order, so two reports can be
    // compared by their numbers alone.
    auto numbers = [](const std::string& report) {
        std::string out;
        size_t at = 0;
        while ((at = report.find("Seq. No", at)) != std::string::npos) {
            size_t end = report.find('\n', at);
            out += report.substr(at, end - at + 1);
            at = end;
        }
        return out;
    };
    // A print run with --blank-analyses 2 and --blank-samples 3 replaces site.rpt with its
    // summary.
    auto r = RunProcess(
        {VINTREL_BATCH, "--settings", settings, "print", project, "--pdf", dir.File("site.pdf"),
         "--summary", "replace", "--blank-analyses", "2", "--blank-samples", "3"},
        {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string printed = numbers(test::Slurp(dir.File("site.rpt")));
    // Sample 1 takes 1001 to 1005 and two blanks; sample 2 starts at 1008.
    EXPECT_NE(printed.find("Seq. Nos: 00001008 to 00001009"), std::string::npos) << printed;

    // The report command, given the same blank counts, must write the same Seq lines as the print
    // run.
    r = Batch({"report", project, "--blank-analyses", "2", "--blank-samples", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(numbers(test::Slurp(dir.File("site.rpt"))), printed);

    // 101 blank analyses is refused as a usage error, status 2.
    r = Batch({"report", project, "--blank-analyses", "101"});
    EXPECT_EQ(r.status, 2);
}
