// vintrel-batch as a LIMS pipeline runs it: a project whose counts disagree with its lines is
// refused, a container count of 0 is said by every command, lists say their counts or are
// refused, --strict makes every warning a refusal, and `new` makes a project to print.

#include "e2e/BatchRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vintrel;

namespace {

const std::string kDemo = std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj";

// Counts matches, overlapping ones included, because each search resumes one byte past the last
// hit. For example, "aa" in "aaa" counts 2.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Test fixture whose BatchRun base supplies Batch, Dir and WriteProject to every test below.
class Pipeline : public ::testing::Test, public test::BatchRun {
protected:
    // The demo project with one line replaced.
    std::string Demo(const std::string& from, const std::string& to) {
        std::string text = test::Slurp(kDemo);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        const std::string path = Dir().File("demo.prj");
        test::Spit(path, text);
        return path;
    }
    // A fixed path, so the refusal tests can check that no PDF was left behind.
    std::string Pdf() const { return Dir().File("labels.pdf"); }
};

// Each damage string is the exact middle of the message print gives. The same text, minus its
// "line N: " prefix, must also appear in show's output.
TEST_F(Pipeline, ACountThatDisagreesWithItsLinesIsRefusedAsDamage) {
    struct Case {
        const char* what;
        std::string from, to;
        std::string damage;
    } cases[] = {
        {"six samples counted as four", "\r\n6\r\nMW-1;", "\r\n4\r\nMW-1;",
         "line 12: the number of samples is 4, but 6 sample lines follow (line 17 \"SB-2 (6-8 "
         "ft); Soil;\" would be read as the sampler)"},
        {"four analyses counted as three", "\r\n4\r\nVOCs", "\r\n3\r\nVOCs",
         "line 7: the number of analyses is 3, but more analysis lines follow: line 11 "
         "\"TPH-DRO 8015C; HCl; 2;\" stands where the number of samples belongs"},
        {"four analyses counted as five", "\r\n4\r\nVOCs", "\r\n5\r\nVOCs",
         "line 7: the number of analyses is 5, but only 4 analysis lines follow"},
        {"a container count below 0", "Metals 6010D; HNO3; 1;", "Metals 6010D; HNO3; -1;",
         "line 9: the analysis line \"Metals 6010D; HNO3; -1;\" has a negative number of "
         "containers"},
        {"a container count no label number carries", "Metals 6010D; HNO3; 1;",
         "Metals 6010D; HNO3; 99999999999;",
         "line 9: the analysis line \"Metals 6010D; HNO3; 99999999999;\" has more containers "
         "than a label's number can carry (at most 99999999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = Demo(c.from, c.to);
        test::ProcessResult r = Batch({"print", project, "--pdf", Pdf()});
        EXPECT_EQ(r.status, 1);
        // The whole stderr is pinned: path, damage, and the hint about --accept-damaged, ending in
        // one newline.
        EXPECT_EQ(r.err, "vintrel-batch: " + project + " is damaged: " + c.damage +
                             "; nothing was printed (--accept-damaged prints what was read)\n");
        // A refused print must write no PDF at all, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(Pdf()));
        // Custody and the imports refuse it as they refuse a cut file; show names it.
        EXPECT_EQ(Batch({"custody", project, "--pdf", Pdf()}).status, 1);
        const std::string list = Dir().File("wells.csv");
        test::Spit(list, "MW-9,Water\n");
        const std::string before = test::Slurp(project);
        // A refused import must leave the damaged project byte for byte as it was.
        EXPECT_EQ(Batch({"import-samples", project, list}).status, 1);
        EXPECT_EQ(test::Slurp(project), before);
        r = Batch({"show", project});
        EXPECT_NE(r.out.find(c.damage.substr(c.damage.find(':') + 2)), std::string::npos) << r.out;
    }
    // --accept-damaged goes on with what was read, and says so.
    const std::string project = Demo("\r\n6\r\nMW-1;", "\r\n4\r\nMW-1;");
    test::ProcessResult r = Batch({"print", project, "--pdf", Pdf(), "--accept-damaged"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("32 labels"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("the number of samples is 4, but 6 sample lines follow"),
              std::string::npos)
        << r.err;
}

// The default spec has two samples. VOCs with 0 containers gets no labels, so 2 samples × 2 Metals
// gives the 4 labels expected below.
TEST_F(Pipeline, AnAnalysisWithNoContainersIsSaidByEveryCommand) {
    test::ProjectSpec spec;
    spec.analyses = {{"VOCs 8260B", 0}, {"Metals", 2}};
    const std::string project = WriteProject(spec);
    const std::string said = project + ": VOCs 8260B has no containers: no labels for it";

    test::ProcessResult r = Batch({"print", project, "--pdf", Pdf()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("printed 4 labels"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + said + "\n");
    // report, custody and preview must each give the same warning line on stderr and still
    // succeed.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"report", project},
          std::vector<std::string>{"custody", project, "--pdf", Dir().File("form.pdf")},
          std::vector<std::string>{"preview", project, "--png", Dir().File("one.png")}}) {
        r = Batch(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("warning: " + said + "\n"), std::string::npos) << args[0] << r.err;
    }
    // show puts the warning on stdout, and so must not claim there are no warnings.
    r = Batch({"show", project});
    EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Warnings: none"), std::string::npos) << r.out;

    // The report gives it no sequence number: each sample's Metals has the next ones.
    const std::string report = test::Slurp(Dir().File("site.rpt"));
    // "Seq. No" also matches "Seq. Nos", so exactly two hits means one range per sample and none
    // for VOCs. Starting at 1001, MW-1's two Metals take 1001–1002 and MW-2's take 1003–1004.
    EXPECT_EQ(Count(report, "Seq. No"), 2u) << report;
    EXPECT_NE(report.find("Seq. Nos: 00001001 to 00001002\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Seq. Nos: 00001003 to 00001004\r\n"), std::string::npos) << report;
}

TEST_F(Pipeline, ListsSayHowManyContainersOrAreRefused) {
    const std::string project = WriteProject({});
    const std::string list = Dir().File("tests.csv");
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> extra;
        // An empty line marks a refusal case. In that case refusal holds the text expected on
        // stderr.
        std::string line;     // the project line it adds; empty: refused
        std::string refusal;  // what the refusal says
    } cases[] = {
        {"a count column called Container",
         "Analysis,Preservative,Container\nPFAS,None,3\n",
         {},
         "PFAS; None; 3;",
         ""},
        {"a count column called # Containers",
         "Analysis,Preservative,# Containers\nTOC,H2SO4,2\n",
         {},
         "TOC; H2SO4; 2;",
         ""},
        {"no count",
         "PFAS 537,None\n",
         {},
         "",
         "tests.csv: the list has no third column for the number of containers"},
        {"no count column",
         "Analysis,Preservative\nPFAS 537,None\n",
         {},
         "",
         "tests.csv: line 1: the header names no column for the number of containers"},
        {"no count, given for every row",
         "Analysis,Preservative\nPFAS 537,None\n",
         {"--containers", "4"},
         "PFAS 537; None; 4;",
         ""},
        {"UTF-16 without a byte-order mark",
         std::string("C\0r\0 \0V\0I\0\t\0H\0N\0O\0003\0\t\0002\0\n\0", 26),
         {},
         "Cr VI; HNO3; 2;",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Spit(list, c.bytes);
        const std::string before = test::Slurp(project);
        std::vector<std::string> args = {"import-analyses", project, list};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        test::ProcessResult r = Batch(args);
        // Every refusal must end with the --containers hint and leave the project untouched.
        if (c.line.empty()) {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("(or give --containers N for every row)\n"), std::string::npos)
                << r.err;
            EXPECT_EQ(test::Slurp(project), before);
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            // CRLF on both sides makes the match a whole project line.
            EXPECT_NE(test::Slurp(project).find("\r\n" + c.line + "\r\n"), std::string::npos);
        }
    }
}

TEST_F(Pipeline, TheSameListTwiceDoesNotDoubleTheSamples) {
    const std::string project = WriteProject({});  // MW-1, MW-2
    const std::string list = Dir().File("wells.csv");
    test::Spit(list, "Sample,Matrix\nMW-2,Water\nMW-3,Water\n");
    test::ProcessResult r = Batch({"import-samples", project, list});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + list +
                         ": 1 row is already in the project (line 2 MW-2): left out "
                         "(--allow-duplicates imports them)\n");
    EXPECT_NE(r.out.find("imported 1 sample from"), std::string::npos) << r.out;
    const std::string once = test::Slurp(project);
    // The sample count goes from 2 to 3, with MW-3 appended after the existing samples and before
    // the sampler line.
    EXPECT_NE(once.find("\r\n3\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-3; Water;\r\nJRK"),
              std::string::npos)
        << once;
    // Again: nothing to add, and the file is left alone; --strict refuses; allowed, doubled.
    r = Batch({"import-samples", project, list});
    EXPECT_EQ(r.status, 0) << r.err;
    // Importing the same list a second time adds nothing, and the file must come back
    // byte-identical.
    EXPECT_EQ(test::Slurp(project), once);
    r = Batch({"import-samples", project, list, "--strict"});
    // --strict turns the duplicate warning into a refusal, with status 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--strict: refused"), std::string::npos) << r.err;
    r = Batch({"import-samples", project, list, "--allow-duplicates"});
    EXPECT_EQ(r.status, 0) << r.err;
    // With --allow-duplicates, MW-2 and MW-3 both go in again, so the count becomes 3 + 2 = 5.
    EXPECT_NE(test::Slurp(project).find("\r\n5\r\n"), std::string::npos);
}

TEST_F(Pipeline, StrictMakesEveryWarningARefusalAndWritesNothing) {
    test::ProjectSpec spec;
    // VOCs with 0 containers triggers the warning that every command gives, which is what --strict
    // acts on here.
    spec.analyses = {{"VOCs 8260B", 0}, {"Metals", 1}};  // said by every command
    const std::string project = WriteProject(spec);
    const std::string form = Dir().File("form.pdf");
    // Even --dry-run is refused. None of the three commands may print to stdout or leave a PDF or
    // a custody form behind.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"print", project, "--pdf", Pdf()},
          std::vector<std::string>{"print", project, "--pdf", Pdf(), "--dry-run"},
          std::vector<std::string>{"custody", project, "--pdf", form}}) {
        args.push_back("--strict");
        test::ProcessResult r = Batch(args);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("warning: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("vintrel-batch: --strict: refused for the"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(Pdf()));
        EXPECT_FALSE(std::filesystem::exists(form));
    }
    // The refused print must not have written a report either.
    EXPECT_FALSE(std::filesystem::exists(Dir().File("site.rpt")));
    // Without a warning --strict changes nothing.
    const std::string sound = WriteProject({}, "sound.prj");
    // With no warning, --strict changes nothing: the run succeeds with an empty stderr.
    test::ProcessResult r = Batch({"print", sound, "--pdf", Pdf(), "--strict"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(Pipeline, NewMakesAProjectThatPrintsEveryContainer) {
    const std::string samples = Dir().File("samples.csv");
    const std::string analyses = Dir().File("analyses.csv");
    test::Spit(samples, "Sample,Matrix\nMW-1,Water\nMW-2,Water\nSB-1,Soil\n");
    // "Bottles" is accepted as the name of the count column; the expected project below shows the
    // counts 3 and 1 taken from it.
    test::Spit(analyses, "Analysis,Preservative,Bottles\nVOCs 8260B,HCl,3\nMetals 6010D,HNO3,1\n");
    const std::string project = Dir().File("new.prj");
    test::ProcessResult r = Batch({"new",          project,
                                   "--line1",      "Harbor Fuels Inc.",
                                   "--line2",      "Soci\xC3\xA9t\xC3\xA9",
                                   "--sampled-by", "JRK",
                                   "--type",       "9",
                                   "--start",      "5001",
                                   "--numbers",    "on",
                                   "--bar-code",   "on",
                                   "--samples",    samples,
                                   "--analyses",   analyses,
                                   "--strict"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "wrote " + project + ": 3 samples, 2 analyses\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::Slurp(project),
              "Version 3.0.1\r\nHarbor Fuels Inc.\r\nSoci\xE9t\xE9\r\nLine 3\r\nLine 4\r\n"
              "0 0 9 1 1 5001 0 0\r\n2\r\nVOCs 8260B; HCl; 3;\r\nMetals 6010D; HNO3; 1;\r\n"
              "3\r\nMW-1; Water;\r\nMW-2; Water;\r\nSB-1; Soil;\r\nJRK\r\n");

    r = Batch({"print", project, "--pdf", Pdf(), "--strict"});
    EXPECT_EQ(r.status, 0) << r.err;
    // 3 samples × (3 VOCs + 1 Metals) containers gives 12 labels.
    EXPECT_NE(r.out.find("printed 12 labels"), std::string::npos) << r.out;

    // It never replaces a file, and refuses what the Project tab would.
    const std::string before = test::Slurp(project);
    r = Batch({"new", project});
    // new never overwrites a file: it exits with 2 and leaves the existing project unchanged.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "vintrel-batch: new: " + project + " already exists; new makes a new project only\n");
    EXPECT_EQ(test::Slurp(project), before);
    struct Refused {
        std::vector<std::string> args;
        int status;
        std::string says;
    } refused[] = {
        {{"--line1", std::string(63, 'x')}, 2, "--line1: "},
        {{"--sampled-by", "ABCD"}, 2, "--sampled-by: "},
        {{"--type", "17"}, 2, "--type"},
        {{"--analyses", samples}, 1, "(or give --containers N for every row)"},
        // A warning refuses under --strict: nothing is written.
        {{"--samples", samples, "--bar-code", "on", "--numbers", "off", "--strict"},
         1,
         "--strict: refused"},
    };
    for (const Refused& f : refused) {
        const std::string other = Dir().File("other.prj");
        std::vector<std::string> args = {"new", other};
        args.insert(args.end(), f.args.begin(), f.args.end());
        r = Batch(args);
        EXPECT_EQ(r.status, f.status) << f.says << ": " << r.err;
        EXPECT_NE(r.err.find(f.says), std::string::npos) << r.err;
        // However the refusal happens, other.prj must not be created.
        EXPECT_FALSE(std::filesystem::exists(other)) << f.says;
    }
    // Nothing is left beside the projects either.
    for (const auto& e : std::filesystem::directory_iterator(Dir().Path())) {
        EXPECT_NE(e.path().filename().string().rfind(".vt", 0), 0u) << e.path();
    }
}

// With the project's bar code off, --symbology gives a warning and the dry-run plan shows the bar
// code as off. Under --strict the same warning refuses the run and no PDF is written.
TEST_F(Pipeline, ASymbologyForAProjectWithoutBarCodeIsSaidAndPlannedOff) {
    test::ProjectSpec spec;
    spec.barCodeOn = false;
    const std::string project = WriteProject(spec);
    test::ProcessResult r =
        Batch({"print", project, "--pdf", Pdf(), "--dry-run", "--symbology", "qr"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vintrel-batch: warning: " + project +
                         ": --symbology qr changes nothing: the project's bar code is off, so "
                         "the labels carry no bar code\n");
    EXPECT_NE(r.out.find("\nbar code: off\n"), std::string::npos) << r.out;
    r = Batch({"print", project, "--pdf", Pdf(), "--symbology", "qr", "--strict"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
}

}  // namespace
