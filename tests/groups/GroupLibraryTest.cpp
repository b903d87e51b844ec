/*
 * Tests GroupLibrary, which holds the SampleGroups and AnalyteGroups lists loaded from the two
 * folders named in AppSettings. Each Fixture creates samples/ and analyses/ under one temporary
 * root, so Tree can snapshot the whole root and show that a refused name wrote or removed nothing,
 * even one level up. The tests drive loading and sorting, the skipping of unusable file names,
 * StoreIntoGroup's replace, append and duplicate modes and its choice of target group, purging of
 * marked groups with error messages, and notices for missing folders. Messages go through a
 * ScopedReporter into a CollectingReporter.
 */
#include "groups/GroupLibrary.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// Settings whose two directories are sub-directories of one temporary directory, so a test
// can see whether anything was written beside them.
struct Fixture {
    test::TempDir root;
    AppSettings settings;
    // Members are built in declaration order, so library receives an AppSettings that already
    // exists. The folder paths are set in the body afterwards, which works because the library
    // reads them at each load.
    GroupLibrary library{settings};
    Fixture() {
        fs::create_directory(root.File("samples"));
        fs::create_directory(root.File("analyses"));
        settings.SampleDir = root.File("samples");
        settings.AnalyteDir = root.File("analyses");
    }
    // These helpers build paths inside the samples and analyses folders, so a test can write group
    // files directly.
    std::string Sample(const std::string& file) const { return root.File("samples/" + file); }
    std::string Analysis(const std::string& file) const { return root.File("analyses/" + file); }
};

// Every path under dir, relative to it, without the writers' lock files (".NAME.lock").
std::set<std::string> Tree(const std::string& dir) {
    std::set<std::string> paths;
    // Directories are listed as well as files, so a stray folder created by a refused name would
    // also change the snapshot.
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!(name[0] == '.' && name.ends_with(".lock"))) {
            // Storing paths relative to dir makes two snapshots of the same root compare equal.
            paths.insert(fs::relative(e.path(), dir).string());
        }
    }
    return paths;
}

template <class Group>
std::vector<std::string> Names(const std::vector<std::unique_ptr<Group>>& list) {
    std::vector<std::string> names;
    for (const auto& g : list) {
        names.push_back(g->GetName());
    }
    return names;
}

// Each sample becomes "name/matrix", so one vector comparison checks both order and content.
std::vector<std::string> SampleEntries(const CSampleGroup& g) {
    std::vector<std::string> entries;
    for (const auto& s : g.Items()) {
        entries.push_back(s->GetName() + "/" + s->GetMatrix());
    }
    return entries;
}

}  // namespace

TEST(GroupLibrary, LoadsEveryGroupFileOnceSortedByName) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    // "b" and "B" are separate files, so this test relies on a case-sensitive file system.
    for (const char* name : {"b", "B", "a", "Z", "a b"}) {
        test::Spit(f.Sample(std::string(name) + ".sid"), std::string("desc ") + name + "\r\n");
    }
    // Only the exact lower-case ".sid" extension counts as a sample group file.
    test::Spit(f.Sample("upper.SID"), "\r\n");     // not our extension
    test::Spit(f.Sample("x.sid.bak"), "\r\n");     // neither
    test::Spit(f.Sample("wells.anl"), "\r\n");     // the other library's file
    fs::create_directory(f.Sample("folder.sid"));  // not a regular file

    f.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    // Loading twice must replace the list, not append to it; the names below still number five.
    f.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    // Sorting is by byte value: upper case comes before lower case, and "a" comes before "a b"
    // because it is a prefix.
    const std::vector<std::string> sorted{"B", "Z", "a", "a b", "b"};
    EXPECT_EQ(Names(f.library.SampleGroups), sorted);
    // Index 1 after sorting is "Z".
    EXPECT_EQ(f.library.SampleGroups[1]->GetDescription(), "desc Z");
    EXPECT_TRUE(f.library.AnalyteGroups.empty());
    // The folder named like a group is not passed over in silence: once per load.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text,
              "The group file 'folder.sid' was skipped: it is a folder, not a file.");
    messages.messages.clear();

    // FindSampleGroup matches the name exactly, case included; "A" has no file.
    EXPECT_EQ(f.library.FindSampleGroup("b"), f.library.SampleGroups[4].get());
    EXPECT_EQ(f.library.FindSampleGroup("B"), f.library.SampleGroups[0].get());
    EXPECT_EQ(f.library.FindSampleGroup("A"), nullptr);

    // The directory is read at each load: a changed setting shows at the next reload.
    f.settings.SampleDir = f.root.File("gone");
    f.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    EXPECT_TRUE(f.library.SampleGroups.empty());
    EXPECT_TRUE(messages.messages.empty());  // a missing directory is not an error
}

// A name that is empty (".anl"), one with a backslash (a legal file name character on Linux) and
// one with non-UTF-8 bytes are each skipped with one "Vintrel" message, while "ok" loads.
TEST(GroupLibrary, FilesWhoseNamesCannotBeGroupNamesAreSkippedWithAMessage) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    test::Spit(f.Analysis("ok.anl"), "\r\n");
    test::Spit(f.Analysis(".anl"), "\r\n");
    test::Spit(f.Analysis("back\\slash.anl"), "\r\n");
    test::Spit(f.Analysis("S\xFC"
                          "d.anl"),
               "\r\n");  // Windows-1252 bytes, not UTF-8
    f.library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    EXPECT_EQ(Names(f.library.AnalyteGroups), std::vector<std::string>{"ok"});
    ASSERT_EQ(messages.messages.size(), 3u);
    for (const Message& m : messages.messages) {
        EXPECT_EQ(m.caption, "Vintrel");
        EXPECT_NE(m.text.find("was skipped"), std::string::npos) << m.text;
    }
}

// StoreIntoGroup takes the kind, a remembered group, the name, the description, a replace flag and
// a keep-duplicates flag, followed by the rows. Rows with an empty name, like the Soil row, are
// dropped in every mode.
TEST(GroupLibrary, StoreIntoGroupReplacesAppendsAndDropsDuplicates) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    test::Spit(f.Sample("Wells.sid"), "Old\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-1; Water;\r\n");
    f.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    const std::vector<GroupRow> rows{
        {"MW-2", "Water", ""}, {"", "Soil", ""}, {"MW-3", "water", ""}, {"MW-3", "water", ""}};

    // Append without duplicates also drops the ones the group held before.
    CItemGroup* target = f.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Wells", "New",
                                                  false, false, rows);
    ASSERT_EQ(target, f.library.SampleGroups[0].get());
    EXPECT_EQ(target->GetState(), GroupState::Modified);
    EXPECT_EQ(SampleEntries(*f.library.SampleGroups[0]),
              (std::vector<std::string>{"MW-1/Water", "MW-2/Water", "MW-3/water"}));
    EXPECT_EQ(test::Slurp(f.Sample("Wells.sid")),
              "New\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-3; water;\r\n");

    // Append with duplicates keeps everything, in order.
    f.library.StoreIntoGroup(GroupKind::SampleLibrary, target, "Wells", "New", false, true, rows);
    // Three loaded items plus three non-empty rows give six.
    EXPECT_EQ(f.library.SampleGroups[0]->Items().size(), 6u);

    // Replace keeps only the rows.
    f.library.StoreIntoGroup(GroupKind::SampleLibrary, target, "Wells", "New", true, true, rows);
    // Replacing keeps the three non-empty rows, including both MW-3s, because duplicates are
    // allowed here.
    EXPECT_EQ(SampleEntries(*f.library.SampleGroups[0]),
              (std::vector<std::string>{"MW-2/Water", "MW-3/water", "MW-3/water"}));

    // A remembered group of that name wins over the library's own (after an Edit Group
    // dialog it may be a different object).
    CSampleGroup remembered(f.settings, "Wells", "");
    // The remembered group is filled, returned and saved over Wells.sid. The library's own object
    // keeps its three items.
    CItemGroup* kept = f.library.StoreIntoGroup(GroupKind::SampleLibrary, &remembered, "Wells",
                                                "Mine", true, false, {{"R", "Air", ""}});
    EXPECT_EQ(kept, &remembered);
    EXPECT_EQ(f.library.SampleGroups[0]->Items().size(), 3u);
    EXPECT_EQ(test::Slurp(f.Sample("Wells.sid")), "Mine\r\nR; Air;\r\n");

    // A new name makes a new group at the end of the list.
    CItemGroup* added = f.library.StoreIntoGroup(GroupKind::AnalyteLibrary, nullptr, "Suite",
                                                 "Two\r\nlines", true, false,
                                                 {{"Metals", "HNO3", "2"},
                                                  {"VOCs", "HCl", "3 vials"},
                                                  {"Metals", "HNO3", "5"},
                                                  {"Blank", "None", ""}});
    ASSERT_EQ(f.library.AnalyteGroups.size(), 1u);
    EXPECT_EQ(added, f.library.AnalyteGroups[0].get());
    EXPECT_EQ(test::Slurp(f.Analysis("Suite.anl")),
              "Two\r\r\nlines\r\nMetals; HNO3; 2;\r\nVOCs; HCl; 3;\r\nBlank; None; 0;\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

// Only A is both marked and deletable, so it leaves the list and the disk. B is Modified and
// stays. C is marked, but its path is a directory, so it stays marked and yields the one error
// message.
TEST(GroupLibrary, PurgeRemovesMarkedGroupsAndKeepsThoseItCannotDelete) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    for (const char* name : {"A", "B", "C"}) {
        test::Spit(f.Analysis(std::string(name) + ".anl"), "\r\n");
    }
    f.library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    f.library.AnalyteGroups[0]->SetState(GroupState::MarkedForRemoval);
    f.library.AnalyteGroups[1]->SetState(GroupState::Modified);
    // B's file is gone and a directory stands in C's place: neither can be deleted.
    f.library.AnalyteGroups[2]->SetState(GroupState::MarkedForRemoval);
    fs::remove(f.Analysis("C.anl"));
    fs::create_directory(f.Analysis("C.anl"));
    f.library.PurgeRemovedGroups(GroupKind::AnalyteLibrary);

    EXPECT_EQ(Names(f.library.AnalyteGroups), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(fs::exists(f.Analysis("A.anl")));
    EXPECT_TRUE(fs::is_directory(f.Analysis("C.anl")));
    EXPECT_EQ(f.library.AnalyteGroups[1]->GetState(), GroupState::MarkedForRemoval);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              (Message{"Vintrel", "Unable to remove group 'C'", MessageIcon::Error}));

    // ResetGroupStates returns every group, still marked ones included, to Unchanged.
    f.library.ResetGroupStates(GroupKind::AnalyteLibrary);
    for (const auto& g : f.library.AnalyteGroups) {
        EXPECT_EQ(g->GetState(), GroupState::Unchanged);
    }
}

TEST(GroupLibrary, PurgeReportsAFileInAReadOnlyDirectory) {
    // The test is skipped for the superuser, who can delete from a folder without write
    // permission.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may delete from a read-only directory";
    }
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    test::Spit(f.Sample("Kept.sid"), "\r\n");
    f.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    f.library.SampleGroups[0]->SetState(GroupState::MarkedForRemoval);
    // Removing write permission from the folder makes deleting Kept.sid fail. The permission is
    // restored right after the purge so the folder is writable again.
    fs::permissions(f.root.File("samples"), fs::perms::owner_write, fs::perm_options::remove);
    f.library.PurgeRemovedGroups(GroupKind::SampleLibrary);
    fs::permissions(f.root.File("samples"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(f.library.SampleGroups.size(), 1u);
    EXPECT_TRUE(fs::exists(f.Sample("Kept.sid")));
    EXPECT_EQ(
        messages.messages,
        (std::vector<Message>{{"Vintrel", "Unable to remove group 'Kept'", MessageIcon::Error}}));
}

TEST(GroupLibrary, NamesThatAreNotPlainFileNamesAreRefused) {
    // Every name here is refused: empty and dot names, names with either slash or a backslash, and
    // names with control characters. The NUL entry is built with length 5 so that the NUL and the
    // x are part of the name.
    const std::string names[] = {
        "",
        ".",
        "..",
        "../outside",
        "a/b",
        "/etc/passwd",
        "..\\x",
        "sub\\group",
        "tab\there",
        "line\r\nbreak",
        std::string("nul\0x", 5),
        "esc\x1b[31m",
        "del\x7f",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE("name: " + name);
        // Each name gets a fresh Fixture. outside.sid and outside.anl sit at the root, one level
        // above both group folders, where names like "../outside" would point.
        Fixture f;
        test::Spit(f.root.File("outside.sid"), "keep\r\n");
        test::Spit(f.root.File("outside.anl"), "keep\r\n");
        const std::set<std::string> before = Tree(f.root.Path());
        CollectingReporter messages;
        ScopedReporter scoped(messages);

        CItemGroup* remembered = nullptr;
        // Both calls return nullptr and add nothing to either list. The two messages, one per
        // call, are errors beginning "The group name '".
        EXPECT_EQ(f.library.StoreIntoGroup(GroupKind::SampleLibrary, remembered, name, "d", true,
                                           false, {{"MW-1", "Water", ""}}),
                  nullptr);
        EXPECT_EQ(f.library.StoreIntoGroup(GroupKind::AnalyteLibrary, remembered, name, "d", true,
                                           false, {{"Metals", "HNO3", "1"}}),
                  nullptr);
        EXPECT_TRUE(f.library.SampleGroups.empty());
        EXPECT_TRUE(f.library.AnalyteGroups.empty());
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_EQ(messages.messages[0].caption, "Vintrel");
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages.messages[0].text.rfind("The group name '", 0), 0u)
            << messages.messages[0].text;

        // The same names reaching the groups another way (an Edit Group rename) are refused
        // there too.
        CSampleGroup renamed(f.settings, name, "d");
        renamed.Items().push_back(std::make_unique<CSample>("MW-1", "Water"));
        EXPECT_FALSE(renamed.Save());
        EXPECT_FALSE(renamed.RemoveFile());
        CAnalyteGroup loaded(f.settings, name);
        EXPECT_TRUE(loaded.Items().empty());
        EXPECT_EQ(loaded.GetDescription(), "");

        // The root, lock files aside, must look exactly as before, and the file one level up must
        // keep its content.
        EXPECT_EQ(Tree(f.root.Path()), before);
        EXPECT_EQ(test::Slurp(f.root.File("outside.sid")), "keep\r\n");
    }
}

TEST(GroupLibrary, AFailedRefusalLeavesTheRememberedGroup) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scoped(messages);
    CItemGroup* remembered = f.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Wells",
                                                      "d", true, false, {{"MW-1", "Water", ""}});
    ASSERT_NE(remembered, nullptr);
    // A refused name returns the remembered group untouched: its description stays "d", the list
    // keeps one group, and the refusal is the only message.
    EXPECT_EQ(
        f.library.StoreIntoGroup(GroupKind::SampleLibrary, remembered, "", "d", true, false, {}),
        remembered);
    EXPECT_EQ(f.library.SampleGroups.size(), 1u);
    EXPECT_EQ(remembered->GetDescription(), "d");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(GroupLibrary, AMissingFolderIsNamedAndAGroupThatCouldNotBeWrittenIsNotListed) {
    Fixture f;
    CollectingReporter messages;
    ScopedReporter scope(messages);
    // The notice is empty while the folder exists.
    EXPECT_EQ(f.library.MissingFolderNotice(GroupKind::SampleLibrary), "");

    // Missing at start-up: the start-up directory stands in, and the notice says both.
    test::Spit(f.root.File("Vintrel.ini"), "[Settings]\nSampleDir=" + f.root.File("share") +
                                               "\nAnalyteDir=" + f.root.File("analyses") + "\n");
    SettingsStore store(f.root.File("Vintrel.ini"));
    // The second argument is the start-up directory; it replaces a SampleDir that does not exist.
    f.settings.LoadSettings(store, f.root.File("samples"));
    // The notice names both the folder from the ini and the start-up folder used instead. The
    // analysis folder exists, so its notice stays empty.
    const std::string standIn = f.library.MissingFolderNotice(GroupKind::SampleLibrary);
    EXPECT_EQ(standIn.rfind("The sample group folder " + f.root.File("share") + " was missing", 0),
              0u)
        << standIn;
    EXPECT_NE(standIn.find(f.root.File("samples") + " instead"), std::string::npos) << standIn;
    EXPECT_EQ(f.library.MissingFolderNotice(GroupKind::AnalyteLibrary), "");

    // Gone while the program runs (a share disconnected): named, and Create Group's group,
    // which could not be written, is not in the list.
    fs::remove_all(f.root.File("analyses"));
    // For a folder that disappears after start-up, the notice states the path and what to do.
    EXPECT_EQ(f.library.MissingFolderNotice(GroupKind::AnalyteLibrary),
              "The analysis group folder " + f.root.File("analyses") +
                  " is missing, so there are no groups to select. Connect it (a network share?) "
                  "or choose another folder in Tools > Options.");
    // The save cannot succeed, so StoreIntoGroup returns nullptr. RefreshChanged then finds no
    // group to list.
    EXPECT_EQ(f.library.StoreIntoGroup(GroupKind::AnalyteLibrary, nullptr, "Metals", "", true,
                                       false, {{"Metals", "HNO3", "2"}}),
              nullptr);
    f.library.RefreshChanged(GroupKind::AnalyteLibrary);
    EXPECT_TRUE(f.library.AnalyteGroups.empty());
    EXPECT_EQ(messages.messages.size(), 1u);  // the write that failed, with its path
}
