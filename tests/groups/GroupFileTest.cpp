/*
 * Checks the byte layout of sample (.sid) and analysis (.anl) group files by saving CSampleGroup
 * and CAnalyteGroup objects, comparing the file bytes exactly and reading them back through the
 * constructor that takes only a name. Each test gets a Library: a temporary directory, with
 * AppSettings pointing both group folders at it. A ScopedReporter routes every message into a
 * CollectingReporter, so a test can check what was reported, or that nothing was. The tests also
 * cover lenient parsing of hand-edited files, failure messages that carry the path, when the
 * folder setting is read, name encoding and deep cloning.
 */
#include "groups/CAnalyteGroup.h"
#include "groups/CSampleGroup.h"
#include "platform/Reporter.h"
#include "project/AppSettings.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

// Reported once for each item line that has only one semicolon; the parsing cases below count
// these per kind of group.
const Message kBadAnalyte{"Analyte Group", "Bad format", MessageIcon::Error};
const Message kBadSample{"Sample Group", "Bad format", MessageIcon::Error};

// A library directory of its own, with settings that point at it.
struct Library {
    // Both SampleDir and AnalyteDir point at this one directory, so .sid and .anl files sit side
    // by side and File() builds either path.
    test::TempDir dir;
    AppSettings settings;
    Library() {
        settings.SampleDir = dir.Path();
        settings.AnalyteDir = dir.Path();
    }
};

}  // namespace

TEST(GroupFile, MultiLineDescriptionSurvivesSaveAndLoadByteForByte) {
    Library lib;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    // The CR LF inside the description is what the on-disk line splitting must carry through
    // unchanged.
    const std::string description = "Quarterly monitoring wells\r\nNorth plume";

    CSampleGroup samples(lib.settings, "Quarterly wells", description);
    samples.Items().push_back(std::make_unique<CSample>("MW-1", "Water"));
    // The leading blank is part of the name and survives both save and load, as the check on index
    // 1 below shows.
    samples.Items().push_back(std::make_unique<CSample>(" MW-2", "Soil"));
    ASSERT_TRUE(samples.Save());
    EXPECT_EQ(samples.GetState(), GroupState::Unchanged);  // saving does not touch the state
    // On disk the description's CR LF becomes CR CR LF. On reading, the lines split at the LF into
    // "wells\r" and "North plume", and joining them with "\n" gives back "wells\r\nNorth plume".
    EXPECT_EQ(test::Slurp(lib.dir.File("Quarterly wells.sid")),
              "Quarterly monitoring wells\r\r\nNorth plume\r\nMW-1; Water;\r\n MW-2; Soil;\r\n");

    // The two-argument constructor reads NAME.sid from SampleDir at once and fills the description
    // and items.
    CSampleGroup back(lib.settings, std::string("Quarterly wells"));
    EXPECT_EQ(back.GetName(), "Quarterly wells");
    EXPECT_EQ(back.GetDescription(), description);
    EXPECT_EQ(back.GetState(), GroupState::Unchanged);
    ASSERT_EQ(back.Items().size(), 2u);
    EXPECT_EQ(back.Items()[1]->GetName(), " MW-2");
    EXPECT_EQ(back.Items()[1]->GetMatrix(), "Soil");
    // Saving what was loaded must give the same bytes again, so a load and save cycle does not
    // grow the CR run or drop the leading blank.
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(test::Slurp(lib.dir.File("Quarterly wells.sid")),
              "Quarterly monitoring wells\r\r\nNorth plume\r\nMW-1; Water;\r\n MW-2; Soil;\r\n");

    CAnalyteGroup analyses(lib.settings, "Site", "Site wells");
    analyses.Items().push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    // The container count is written as a signed decimal after the preservative, so -1 round-trips
    // as it is.
    analyses.Items().push_back(std::make_unique<CAnalyte>("Odd", "None", -1));
    ASSERT_TRUE(analyses.Save());
    EXPECT_EQ(test::Slurp(lib.dir.File("Site.anl")),
              "Site wells\r\nMetals; HNO3; 2;\r\nOdd; None; -1;\r\n");
    CAnalyteGroup analysesBack(lib.settings, std::string("Site"));
    ASSERT_EQ(analysesBack.Items().size(), 2u);
    EXPECT_EQ(analysesBack.Items()[0]->GetContainers(), 2);
    EXPECT_EQ(analysesBack.Items()[1]->GetContainers(), -1);

    // An empty description with no items still writes one line ending: the file is exactly CR LF.
    CSampleGroup empty(lib.settings, "Empty", "");
    ASSERT_TRUE(empty.Save());
    EXPECT_EQ(test::Slurp(lib.dir.File("Empty.sid")), "\r\n");
    // None of the saves or loads above raised any message.
    EXPECT_TRUE(messages.messages.empty());
}

// Each case writes its text to g.anl or g.sid, loads a group by name, then compares the
// description, the items and the number of Bad format messages. The cases show the rules: a line
// with a semicolon is an item and any other line is description; description lines lose trailing
// blanks, drop when empty and join with "\n"; lines split at LF; a lone CR stays; the count is
// read like atoi ("  +3x" gives 3, blank gives 0).
TEST(GroupFile, ReadsWhatTheWriterNeverProduces) {
    struct Item {
        std::string name, second;
        int32_t containers;
    };
    struct Case {
        const char* what;
        bool analyses;
        std::string text;
        std::string description;
        std::vector<Item> items;
        int badFormat;  // "Bad format" messages expected
    } cases[] = {
        {"empty first line only", true, "\r\n", "", {}, 0},
        {"empty file", false, "", "", {}, 0},
        {"no final semicolon", true, "Metals; HNO3; 2\r\n", "", {{"Metals", "HNO3", 2}}, 0},
        {"one semicolon", true, "Metals; HNO3\r\n", "", {{"Metals", "", 0}}, 1},
        {"one semicolon, count from the rest",
         true,
         "Metals; 5 bottles\r\n",
         "",
         {{"Metals", "", 5}},
         1},
        {"text after the matrix",
         false,
         "MW-1; Water; drilled 2019;\r\n",
         "",
         {{"MW-1", "Water", 0}},
         0},
        {"blanks around the fields",
         false,
         "  MW-1  ;  Water \t;\r\n",
         "",
         {{"  MW-1", "Water", 0}},
         0},
        {"count read as the C runtime did",
         true,
         "VOCs;HCl;  +3x;\r\nX; Y; ;\r\n",
         "",
         {{"VOCs", "HCl", 3}, {"X", "Y", 0}},
         0},
        {"description and items interleave",
         false,
         "First\r\nMW-1; Water;\r\n\r\nSecond  \r\n",
         "First\nSecond",
         {{"MW-1", "Water", 0}},
         0},
        {"a semicolon makes a description line an item",
         false,
         "Wells; see the log\r\nNote; a; b\r\n",
         "",
         {{"Wells", "", 0}, {"Note", "a", 0}},
         1},
        {"a line of blanks is description", false, "Desc\r\n   \r\n", "Desc", {}, 0},
        {"a lone CR stays in the line", false, "a\rb; Water;\r\n", "", {{"a\rb", "Water", 0}}, 0},
        {"LF line ends of a file edited on Linux",
         true,
         "Desc\nMetals; HNO3; 1;\n",
         "Desc",
         {{"Metals", "HNO3", 1}},
         0},
        {"last line without an end",
         true,
         "Desc\r\nMetals; HNO3; 4;",
         "Desc",
         {{"Metals", "HNO3", 4}},
         0},
        {"every bad line is reported",
         true,
         "A; 1\r\nB; 2\r\n",
         "",
         {{"A", "", 1}, {"B", "", 2}},
         2},
    };
    // One Library serves every case, and each case writes its own file before loading it.
    Library lib;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reporter for each case keeps the Bad format count from adding up across cases.
        CollectingReporter messages;
        ScopedReporter scoped(messages);
        std::string description;
        std::vector<Item> items;
        if (c.analyses) {
            test::Spit(lib.dir.File("g.anl"), c.text);
            CAnalyteGroup g(lib.settings, std::string("g"));
            description = g.GetDescription();
            for (const auto& a : g.Items()) {
                items.push_back({a->GetName(), a->GetPreservative(), a->GetContainers()});
            }
        } else {
            test::Spit(lib.dir.File("g.sid"), c.text);
            CSampleGroup g(lib.settings, std::string("g"));
            description = g.GetDescription();
            for (const auto& s : g.Items()) {
                // Sample groups have no container count; 0 lets one Item layout compare both
                // kinds.
                items.push_back({s->GetName(), s->GetMatrix(), 0});
            }
        }
        EXPECT_EQ(description, c.description);
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].name, c.items[i].name) << i;
            EXPECT_EQ(items[i].second, c.items[i].second) << i;
            EXPECT_EQ(items[i].containers, c.items[i].containers) << i;
        }
        // For example, "every bad line is reported" expects two kBadAnalyte entries. The whole
        // list is compared, so any extra message also fails the case.
        std::vector<Message> expected(size_t(c.badFormat), c.analyses ? kBadAnalyte : kBadSample);
        EXPECT_EQ(messages.messages, expected);
    }
}

// A missing file is reported under "Can't Open!" with its full path as the text, and the group
// keeps its name with no items.
TEST(GroupFile, UnreadableAndUnwritableFilesAreReportedWithTheirPath) {
    Library lib;
    CollectingReporter messages;
    ScopedReporter scoped(messages);

    CAnalyteGroup missing(lib.settings, std::string("Missing"));
    EXPECT_EQ(missing.GetName(), "Missing");
    EXPECT_TRUE(missing.Items().empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              (Message{"Can't Open!", lib.dir.File("Missing.anl"), MessageIcon::None}));

    // A directory standing where the file should be cannot be written over.
    std::filesystem::create_directory(lib.dir.File("Blocked.sid"));
    // Saving onto a path that is a directory must fail.
    CSampleGroup blocked(lib.settings, "Blocked", "desc");
    blocked.SetState(GroupState::Modified);
    EXPECT_FALSE(blocked.Save());
    // A failed Save leaves the state as it was, here Modified.
    EXPECT_EQ(blocked.GetState(), GroupState::Modified);
    // The path, then why it could not be written.
    EXPECT_EQ(messages.messages.back().caption, "Can't Open!");
    // The text must begin with the path and a newline. The next check requires more after it, the
    // reason the system gave.
    EXPECT_EQ(messages.messages.back().text.rfind(lib.dir.File("Blocked.sid") + "\n", 0), 0u)
        << messages.messages.back().text;
    EXPECT_GT(messages.messages.back().text.size(), lib.dir.File("Blocked.sid").size() + 1);

    // Without a name there is nothing to write or delete, and nothing to say.
    messages.messages.clear();
    // With an empty name, Save and RemoveFile both return false without any message, and no file
    // named just ".sid" appears.
    CSampleGroup nameless(lib.settings, "", "desc");
    EXPECT_FALSE(nameless.Save());
    EXPECT_FALSE(nameless.RemoveFile());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(lib.dir.File(".sid")));
}

// The folder is taken from the settings when Save or RemoveFile runs, not when the group is built.
// g was built with lib.dir but saves into other; RemoveFile then fails against lib.dir, where
// there is no file, and succeeds once SampleDir points back at other.
TEST(GroupFile, TheDirectoryIsReadWhenTheFileIsOpened) {
    Library lib;
    test::TempDir other;
    CSampleGroup g(lib.settings, "Moved", "");
    lib.settings.SampleDir = other.Path();
    ASSERT_TRUE(g.Save());
    EXPECT_TRUE(std::filesystem::exists(other.File("Moved.sid")));
    EXPECT_FALSE(std::filesystem::exists(lib.dir.File("Moved.sid")));
    lib.settings.SampleDir = lib.dir.Path();
    EXPECT_FALSE(g.RemoveFile());
    lib.settings.SampleDir = other.Path();
    EXPECT_TRUE(g.RemoveFile());
    EXPECT_FALSE(std::filesystem::exists(other.File("Moved.sid")));
}

TEST(GroupFile, NamesAndTextsAreWindows1252OnDiskNamesUtf8) {
    Library lib;
    // The group name, description and sample name each carry a single non-ASCII byte.
    CSampleGroup g(lib.settings,
                   "S\xFC"
                   "d",
                   "Bohrungen \xFC");
    g.Items().push_back(std::make_unique<CSample>("B\xE4r", "Water"));
    ASSERT_TRUE(g.Save());
    // The file name is UTF-8 so file managers show it; the content stays Windows-1252.
    EXPECT_EQ(test::Slurp(lib.dir.File("S\xC3\xBC"
                                       "d.sid")),
              "Bohrungen \xFC\r\nB\xE4r; Water;\r\n");
}

// Clone gives an Unchanged object even from a Modified one. It copies the name and the current
// description, holds its own item objects (setting 7 on the copy leaves the original at 2) and
// refers to the same AppSettings object.
TEST(GroupObjects, CloneIsDeepAndStartsUnchanged) {
    Library lib;
    CAnalyteGroup g(lib.settings, "G", "d");
    g.Items().push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    // SetDescription marks the group Modified; the clone below must not inherit that.
    g.SetDescription("changed");
    EXPECT_EQ(g.GetState(), GroupState::Modified);

    auto copy = g.Clone();
    EXPECT_EQ(copy->GetState(), GroupState::Unchanged);
    EXPECT_EQ(copy->GetName(), "G");
    EXPECT_EQ(copy->GetDescription(), "changed");
    ASSERT_EQ(copy->Items().size(), 1u);
    EXPECT_NE(copy->Items()[0].get(), g.Items()[0].get());
    copy->Items()[0]->SetContainers(7);
    EXPECT_EQ(g.Items()[0]->GetContainers(), 2);
    EXPECT_EQ(&copy->Settings(), &lib.settings);
}
