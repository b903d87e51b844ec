/*
 * Runs the batch program's types command as a child process against a settings file in a fresh
 * temporary directory, then checks what it prints and stores. The JSON catalogue must match a
 * stored reference both as values and byte for byte, and the Test type's geometry must be written
 * to the settings with its defaults on a first run and read back after hand edits. The plain table
 * must show names, grids and short decimals, and bad arguments must give a usage message with
 * status 2 and nothing on standard output.
 */
#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace vintrel::test;
using Json = nlohmann::ordered_json;

namespace {

// Builds the command line as program, --settings and its path, then the subcommand name, and
// appends the caller's arguments after the subcommand; the result carries exit status, standard
// output and standard error.
ProcessResult Types(const std::string& settingsPath, std::vector<std::string> args) {
    std::vector<std::string> argv = {VINTREL_BATCH, "--settings", settingsPath, "types"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
}

}  // namespace

TEST(TypesCommand, JsonListsTheCatalogueInListOrder) {
    TempDir dir;
    ProcessResult r = Types(dir.File("Vintrel.ini"), {"--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string expected = Slurp(std::string(VINTREL_TEST_DATA) + "/types.json");
    ASSERT_FALSE(expected.empty());
    // Same values in the same order; then the same bytes (0.65, not 0.6499999761581421).
    EXPECT_EQ(Json::parse(r.out), Json::parse(expected));
    EXPECT_EQ(r.out, expected);

    Json types = Json::parse(r.out);
    // The catalogue has 17 entries, and the last, at index 16, is type 0: continuous stock with a
    // null list row.
    ASSERT_EQ(types.size(), 17u);
    EXPECT_EQ(types[8]["type"], 16);  // the polyester sheet sits between types 8 and 9
    EXPECT_EQ(types[1]["listText"], "Dot Matrix  2 \u00BE\" x 2 \u00BE\"");
    EXPECT_EQ(types[16]["type"], 0);
    EXPECT_TRUE(types[16]["listRow"].is_null());
    EXPECT_EQ(types[16]["stock"], "continuous");
}

TEST(TypesCommand, TestTypeComesFromTheSettingsAndStoresItsDefaults) {
    TempDir dir;
    const std::string settings = dir.File("Vintrel.ini");
    ProcessResult first = Types(settings, {"--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The first run must have stored the Test type's defaults, checked as exact INI text so key
    // order and the value spelling both count.
    const std::string stored = Slurp(settings);
    EXPECT_NE(stored.find("[LabelType\\Test]\nAnalyteX=.98\nAnalyteY=.86\n"), std::string::npos)
        << stored;
    EXPECT_NE(stored.find("TimeX=2.33\n"), std::string::npos);

    // Spit replaces the whole file with a hand-edited section: an integer, a non-number and a
    // seven-digit decimal; every other key must fall back to its default.
    Spit(settings, "[LabelType\\Test]\nNextY=2\nPageX=x\nLeftX=0.3333333\n");
    ProcessResult edited = Types(settings, {"--json"});
    ASSERT_EQ(edited.status, 0) << edited.err;
    Json test = Json::parse(edited.out).back();
    EXPECT_EQ(test["geometry"]["NextY"], 2.0);
    // A value that is not a number reads as 0.
    EXPECT_EQ(test["geometry"]["PageX"], 0.0);
    EXPECT_EQ(test["geometry"]["LeftX"], 0.3333333);  // the float's shortest decimal
    // PageY was left out of the edited file, so its default comes back.
    EXPECT_EQ(test["geometry"]["PageY"], 0.817);
}

TEST(TypesCommand, ReadableTable) {
    TempDir dir;
    ProcessResult r = Types(dir.File("Vintrel.ini"), {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Dot Matrix  2 \u00BE\" x 2 \u00BE\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Laser     3\" x 1.4\" Polyester"), std::string::npos);
    EXPECT_NE(r.out.find("3 x 10"), std::string::npos);
    EXPECT_NE(r.out.find("LabelType\\Test"), std::string::npos);
    EXPECT_NE(r.out.find("1.437"), std::string::npos);
    // A long float expansion must not appear; every value prints in its shortest form.
    EXPECT_EQ(r.out.find("0.649999"), std::string::npos);
}

TEST(TypesCommand, UsageErrors) {
    TempDir dir;
    // An unknown option and a stray positional argument must both be refused alike: status 2, the
    // usage line on standard error, empty standard output.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--xml"}, {"extra"}}) {
        ProcessResult r = Types(dir.File("Vintrel.ini"), args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: vintrel-batch types [--json]"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}
