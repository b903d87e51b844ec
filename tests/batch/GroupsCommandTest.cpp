/*
 * Runs vintrel-batch's groups command as a child process on a folder of group files and checks
 * what it reports: the JSON and text listings, warnings that quote damaged lines, exit statuses,
 * and file names or entries it cannot take. Files ending .sid come out under samples and files
 * ending .anl under analyses. Every run passes --settings pointing into a scratch folder, and each
 * test builds its group files in fresh temporary folders, so runs share no state.
 */
#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vintrel;
using nlohmann::json;

namespace {

// Runs "vintrel-batch --settings <temp> groups ARGS..." so no real settings are touched.
test::ProcessResult Groups(const test::TempDir& scratch, std::vector<std::string> args) {
    std::vector<std::string> argv{VINTREL_BATCH, "--settings", scratch.File("Vintrel.ini"),
                                  "groups"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv);
}

}  // namespace

// The checked-in example folder is listed in order, with a description that keeps its CR LF line
// break and a warnings array that is present even when empty.
TEST(GroupsCommand, ListsTheExampleLibraryAsJson) {
    test::TempDir scratch;
    auto r = Groups(scratch, {VINTREL_SOURCE_DIR "/examples/groups", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    json out = json::parse(r.out);
    ASSERT_EQ(out["samples"].size(), 2u);
    EXPECT_EQ(out["samples"][0]["name"], "Quarterly wells");
    EXPECT_EQ(out["samples"][0]["description"], "Quarterly monitoring wells\r\nNorth plume");
    EXPECT_EQ(out["samples"][0]["items"][2], (json{{"name", "MW-3D"}, {"matrix", "Water"}}));
    EXPECT_EQ(out["samples"][1]["name"], "Soil borings");
    ASSERT_EQ(out["analyses"].size(), 2u);
    EXPECT_EQ(out["analyses"][0]["name"], "Groundwater full");
    EXPECT_EQ(out["analyses"][0]["items"][0],
              (json{{"name", "VOCs 8260B"}, {"preservative", "HCl"}, {"containers", 3}}));
    EXPECT_EQ(out["analyses"][1]["items"].size(), 2u);
    EXPECT_EQ(out["warnings"], json::array());
}

TEST(GroupsCommand, ConvertsTextAndReportsWhatTheReaderSaid) {
    test::TempDir scratch, lib;
    // The split literal keeps the hex escape from swallowing the next letter, which is a hex
    // digit; the file's contents hold single bytes outside ASCII.
    test::Spit(lib.File("S\xC3\xBC"
                        "d.sid"),
               "Bohrungen \xFC\r\nB\xE4r; Water;\r\n");
    test::Spit(lib.File("bad.anl"), "Suite\r\nMetals; HNO3\r\nVOCs; HCl; 2;\r\n");
    // A file whose whole name is the extension.
    test::Spit(lib.File(".anl"), "\r\n");

    auto r = Groups(scratch, {"--json", lib.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    json out = json::parse(r.out);
    // The name comes out as it was, and the contents' single non-ASCII bytes come out as two-byte
    // UTF-8 sequences.
    EXPECT_EQ(out["samples"][0]["name"],
              "S\xC3\xBC"
              "d");
    EXPECT_EQ(out["samples"][0]["description"], "Bohrungen \xC3\xBC");
    EXPECT_EQ(out["samples"][0]["items"][0]["name"], "B\xC3\xA4r");
    // With one semicolon an analysis line keeps only its name here: HNO3 is not kept as the
    // preservative, and the count is 0.
    EXPECT_EQ(out["analyses"][0]["items"][0],
              (json{{"name", "Metals"}, {"preservative", ""}, {"containers", 0}}));
    // There must be exactly two warnings: the first has a null file and a caption, the second
    // names bad.anl and its line.
    ASSERT_EQ(out["warnings"].size(), 2u);
    EXPECT_EQ(out["warnings"][0]["file"], nullptr);
    EXPECT_EQ(out["warnings"][0]["caption"], "Vintrel");
    EXPECT_EQ(out["warnings"][1],
              (json{{"file", "bad.anl"},
                    {"line", 2},
                    {"text",
                     "\"Metals; HNO3\" has one semicolon; an analysis line is NAME; PRESERVATIVE; "
                     "CONTAINERS; (kept as \"Metals\" with no preservative and 0 containers)"}}));

    // Without --json: a listing on stdout, the warnings on stderr.
    auto text = Groups(scratch, {lib.Path()});
    // In text mode the listing goes to stdout and each warning to stderr, behind the
    // "vintrel-batch: warning:" prefix.
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("S\xC3\xBC"
                            "d (1 sample)"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("- VOCs (HCl, 2 containers)"), std::string::npos) << text.out;
    EXPECT_NE(text.err.find("vintrel-batch: warning: bad.anl line 2: \"Metals; HNO3\" has one"),
              std::string::npos)
        << text.err;
}

// A damaged item line is said in the tool's words, naming the file and the line and quoting
// at most 80 characters of it; the window's "Bad format" is not.
TEST(GroupsCommand, ADamagedGroupFileIsNamedInTheToolsWords) {
    // A 200000-character name with one semicolon; the warning quotes only its first 80 characters
    // followed by three dots, both in the quote and in what was kept.
    const std::string longLine = std::string(200000, 'W') + "; Water";
    struct Case {
        std::string file, bytes, line;
    } cases[] = {
        {"Wells.sid", "North wells\r\nMW-1; Water;\r\nMW-2 Water\r\nMW-3; Water\r\n",
         "Wells.sid line 4: \"MW-3; Water\" has one semicolon; a sample line is NAME; MATRIX; "
         "(kept as \"MW-3\" with no matrix)\n"},
        {"Long.sid", "\r\n" + longLine + "\r\n",
         "Long.sid line 2: \"" + std::string(80, 'W') +
             "...\" has one semicolon; a sample line "
             "is NAME; MATRIX; (kept as \"" +
             std::string(80, 'W') + "...\" with no matrix)\n"},
        {"Suite.anl", "Suite\r\nVOCs; 3\r\n",
         "Suite.anl line 2: \"VOCs; 3\" has one semicolon; an analysis line is NAME; "
         "PRESERVATIVE; CONTAINERS; (kept as \"VOCs\" with no preservative and 3 containers)\n"},
    };
    for (const auto& c : cases) {
        // Fresh folders for each case, so stderr holds only this file's warning.
        test::TempDir scratch, lib;
        test::Spit(lib.File(c.file), c.bytes);
        auto r = Groups(scratch, {lib.Path()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "vintrel-batch: warning: " + c.line);
    }
}

TEST(GroupsCommand, ExitStatus) {
    test::TempDir scratch, empty;
    // A regular file, used where a folder is required.
    test::Spit(scratch.File("plain"), "x");
    // Status 0 for an empty folder; 2 for usage errors (no folder, two folders, an unknown
    // option); 1 when the path is missing or is not a folder, with the system's error text.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // part of stderr
    } cases[] = {
        {{empty.Path(), "--json"}, 0, ""},
        {{}, 2, "usage: vintrel-batch groups DIR [--json]"},
        {{empty.Path(), empty.Path()}, 2, "usage:"},
        {{"--csv", empty.Path()}, 2, "unknown option --csv"},
        {{scratch.File("missing")}, 1, scratch.File("missing") + ": No such file or directory"},
        {{scratch.File("plain")}, 1, scratch.File("plain") + ": Not a directory"},
    };
    for (const auto& c : cases) {
        auto r = Groups(scratch, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // An empty folder still yields all three keys, each an empty array.
    auto r = Groups(scratch, {empty.Path(), "--json"});
    EXPECT_EQ(json::parse(r.out), (json{{"samples", json::array()},
                                        {"analyses", json::array()},
                                        {"warnings", json::array()}}));
}

// A file name that is not UTF-8 is shown with its bytes escaped: "Caf\xE9.sid" (Latin-1)
// must not look like "Café.sid", the UTF-8 file beside it.
TEST(GroupsCommand, NamesThatAreNotUtf8AreShownEscaped) {
    test::TempDir scratch, lib;
    // The same valid sample group goes into both files, so only the names differ.
    const std::string group = "\r\n1\r\nMW-1; Water;\r\n";
    test::Spit(lib.File("Caf\xC3\xA9.sid"), group);
    test::Spit(lib.File("Caf\xE9.sid"), group);
    // A control byte in a name is escaped the same way.
    test::Spit(lib.File("Bell\x07.anl"), "\r\n0\r\n");
    auto r = Groups(scratch, {lib.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Caf\xC3\xA9 (1 sample)"), std::string::npos) << r.out;
    // In the source the doubled backslash is one, so stderr must show the four characters
    // backslash, x, E, 9 in place of the raw byte.
    EXPECT_NE(r.err.find("'Caf\\xE9.sid' was skipped"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'Bell\\x07.anl'"), std::string::npos) << r.err;
    auto j = json::parse(Groups(scratch, {lib.Path(), "--json"}).out);
    // JSON mode reports the same two skipped names as warnings, the Latin-1 one first.
    ASSERT_EQ(j["warnings"].size(), 2u);
    EXPECT_NE(j["warnings"][0]["text"].get<std::string>().find("Caf\\xE9.sid"), std::string::npos)
        << j["warnings"];
}

// Entries named like groups that cannot be read as one are named, one warning each, and the
// groups beside them are listed.
TEST(GroupsCommand, EntriesThatAreNotGroupFilesAreNamedOnceEach) {
    test::TempDir scratch, lib;
    test::Spit(lib.File("Wells.sid"), "\r\nMW-1; Water;\r\n");
    // A named pipe, a link to a device, a link whose target is missing, and a folder, each named
    // like a group file, sit beside one real group.
    ASSERT_EQ(::mkfifo(lib.File("Pipe.sid").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", lib.File("Null.anl").c_str()), 0);
    ASSERT_EQ(::symlink(lib.File("gone").c_str(), lib.File("Gone.sid").c_str()), 0);
    ASSERT_EQ(::mkdir(lib.File("Folder.anl").c_str(), 0755), 0);
    auto r = Groups(scratch, {lib.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Wells (1 sample)"), std::string::npos) << r.out;
    for (const char* says : {"'Pipe.sid' was skipped: it is a FIFO (a named pipe), not a file.",
                             "'Null.anl' was skipped: it is a device, not a file.",
                             "'Gone.sid' was skipped: it is a link to a file that is not there.",
                             "'Folder.anl' was skipped: it is a folder, not a file."}) {
        EXPECT_NE(r.err.find(says), std::string::npos) << says << "\n" << r.err;
    }
    // There must be four stderr lines in all: each odd entry is named exactly once, and the real
    // group draws nothing.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 4) << r.err;
}
