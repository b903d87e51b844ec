// vintrel-batch's command line as a whole: help, version, exit statuses and the settings file.

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace vintrel;

namespace {

// Runs the batch binary with args after its path and returns its exit status, stdout and stderr;
// QT_QPA_PLATFORM=offscreen lets Qt start without a display.
test::ProcessResult Batch(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {VINTREL_BATCH};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv, {"QT_QPA_PLATFORM=offscreen"});
}

// Counts newline characters, so two lines that each end in a newline give 2, and a last line
// without one is not counted.
long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

}  // namespace

TEST(CommandLine, HelpVersionAndUsageErrors) {
    test::TempDir dir;
    const std::string settings = dir.File("Vintrel.ini");
    // An empty out or err expects nothing of that stream, because finding an empty string always
    // succeeds at position 0.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // part of stdout
        std::string err;  // part of stderr
    } cases[] = {
        {{"--help"}, 0, "Exit status: 0 done, 1 the run or a file failed, 2 a usage error", ""},
        {{"--version"}, 0, "vintrel-batch 3.0.1\n", ""},
        {{"print", "--help"}, 0, "--start-row R", ""},
        {{"print", "--help"}, 0, "Exit status: 0 done", ""},
        {{}, 2, "", "usage: vintrel-batch"},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"--settings"}, 2, "", "--settings"},
        {{"print", "x.prj"}, 2, "", "give exactly one of --pdf, --printer, --raw and --png"},
        {{"print", "x.prj", "--pdf", "a.pdf", "--pdf", "b.pdf"}, 2, "", "--pdf given twice"},
        {{"print", "x.prj", "--pdf", "a.pdf", "--dpi", "100"}, 2, "", "--dpi requires --png"},
        {{"print", "x.prj", "--png", "d", "--dpi", "20"}, 2, "", "not in range 30 to 1200"},
        {{"print", "x.prj", "--pdf", "a.pdf", "--driver", "5"}, 2, "", "--driver"},
    };
    for (const auto& c : cases) {
        // Every case runs against the temporary settings file; the --settings case therefore ends
        // with a second --settings that has no value.
        std::vector<std::string> args = {"--settings", settings};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Batch(args);
        // The first argument, or "(none)", tells which case failed.
        std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << shown << "\n" << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << "\n" << r.err;
        // Usage errors with arguments must print at most two stderr lines and nothing on stdout;
        // the case with no arguments is left out of this check.
        if (c.status == 2 && !c.args.empty()) {
            EXPECT_LE(Lines(r.err), 2) << r.err;  // the problem, then the usage
            EXPECT_EQ(r.out, "");
        }
    }
}

// A settings file that is not one is refused and left as it was; a missing folder is not
// made.
TEST(CommandLine, ASettingsFileThatIsNotOneIsLeftAlone) {
    test::TempDir dir;
    const std::string project = dir.File("site.prj");
    // A project file, readable but not a settings file, is used as one.
    test::Spit(project,
               "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1 0 0\r\n0\r\n0\r\nJRK\r\n");
    const std::string binary = dir.File("data.bin");
    // The length 8 keeps the embedded zero bytes, which a plain C string would cut short; the
    // split literal stops the hex escape from running into the letters after it.
    test::Spit(binary, std::string("\x7F"
                                   "ELF\x02\x01\x00\x00",
                                   8));
    struct Case {
        std::string settings;
        std::string before;
    } cases[] = {
        {project, test::Slurp(project)},
        {binary, test::Slurp(binary)},
        {dir.File("notes.ini"), "[Settings]\nthis line is prose\n"},
    };
    // Each wrong settings file must give status 1 and a single stderr line naming its path, and
    // its bytes must stay exactly as written.
    for (const auto& c : cases) {
        test::Spit(c.settings, c.before);
        auto r = Batch({"--settings", c.settings, "types"});
        EXPECT_EQ(r.status, 1) << c.settings << "\n" << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.settings), std::string::npos) << r.err;
        EXPECT_EQ(test::Slurp(c.settings), c.before);
    }
    // A settings path under folders that do not exist fails the same way, and the folder chain is
    // not created.
    auto r = Batch({"--settings", dir.File("no/such/dir/Vintrel.ini"), "types"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

// A run that stores the Test type's defaults keeps what the user wrote by hand.
TEST(CommandLine, ARewriteOfTheSettingsKeepsTheUsersLines) {
    test::TempDir dir;
    const std::string settings = dir.File("Vintrel.ini");
    // Comments of both kinds, blank lines, padding around a key, an unknown key and an unknown
    // section, all of which must survive the rewrite.
    const std::string mine =
        "; my printer room settings\n"
        "\n"
        "[Settings]\n"
        "  DefaultLabel = 12   \n"
        "# the old queue\n"
        "MyOwnName=kept\n"
        "\n"
        "[Unknown Section]\n"
        "x=1\n";
    test::Spit(settings, mine);
    auto r = Batch({"--settings", settings, "types", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = test::Slurp(settings);
    // The user's text must stay as the file's leading bytes, unchanged, so anything new is only
    // added after it; the doubled backslash below is a single backslash in the file.
    EXPECT_EQ(after.substr(0, mine.size()), mine);
    EXPECT_NE(after.find("[LabelType\\Test]"), std::string::npos) << after;
}
