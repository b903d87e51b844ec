#include "groups/GroupEditSession.h"
#include "groups/GroupEntryChecks.h"
#include "platform/SaveFile.h"
#include "platform/Reporter.h"
#include "project/AppSettings.h"

#include "support/CaseFoldMount.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// A sample library of three groups on disk, loaded.
struct Library {
    test::TempDir dir;
    AppSettings settings;
    GroupLibrary library{settings};
    CollectingReporter messages;
    ScopedReporter scope{messages};

    Library() {
        settings.SampleDir = dir.Path();
        settings.AnalyteDir = dir.Path();
        test::Spit(dir.File("Alpha.sid"), "first\r\nA1; Water;\r\nA2; Soil;\r\n");
        test::Spit(dir.File("Beta.sid"), "second\r\nB1; Air;\r\n");
        test::Spit(dir.File("Gamma.sid"), "third\r\n");
        test::Spit(dir.File("Metals.anl"), "wells\r\nMetals; HNO3; 2;\r\n");
        library.LoadGroupLibrary(GroupKind::SampleLibrary);
        library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    }
    // The folder's files, without the writers' lock files (".NAME.lock", left in place).
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            if (!(name[0] == '.' && name.ends_with(".lock"))) {
                names.insert(name);
            }
        }
        return names;
    }
    std::vector<std::string> SampleNames() const {
        std::vector<std::string> names;
        for (const auto& g : library.SampleGroups) {
            names.push_back(g->GetName());
        }
        return names;
    }
};

using SampleSession = GroupEditSession<CSampleGroup>;
using AnalyteSession = GroupEditSession<CAnalyteGroup>;

TEST(GroupEditSession, ItemEditsReachTheLibraryAndDiskOnlyOnCommit) {
    Library lib;
    std::string alphaBefore = test::Slurp(lib.dir.File("Alpha.sid"));
    CSampleGroup* libraryAlpha = lib.library.FindSampleGroup("Alpha");
    {
        SampleSession session(lib.library);
        ASSERT_EQ(session.GroupNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        EXPECT_TRUE(session.AddItem(0, std::make_unique<CSample>("A3", "Sedim")));
        EXPECT_FALSE(session.AddItem(0, std::make_unique<CSample>("", "Water")));  // no name
        session.GroupAt(0)->Items()[0]->SetMatrix("Fluid");
        session.ItemEdited(0);
        EXPECT_TRUE(session.RemoveItem(0, 1));
        EXPECT_FALSE(session.RemoveItem(0, 5));
        EXPECT_TRUE(session.RemoveItem(1, 0));  // Beta loses its last item but stays

        // Nothing has reached the library or the disk yet.
        EXPECT_EQ(libraryAlpha->Items().size(), 2u);
        EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")), alphaBefore);
        ASSERT_TRUE(session.Commit());
    }
    EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")), "first\r\nA1; Fluid;\r\nA3; Sedim;\r\n");
    EXPECT_EQ(test::Slurp(lib.dir.File("Beta.sid")), "second\r\n");
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(lib.library.FindSampleGroup("Alpha")->Items().size(), 2u);
    EXPECT_TRUE(lib.messages.messages.empty());
}

TEST(GroupEditSession, RenameTwiceWritesTheLastNameAndDeletesTheFirstFile) {
    Library lib;
    SampleSession session(lib.library);
    std::string bytes;
    ASSERT_EQ(session.RenameRefusal(0, "Delta", bytes), "");
    session.RenameGroup(0, bytes, "renamed");
    ASSERT_EQ(session.RenameRefusal(0, "Epsilon", bytes), "");
    session.RenameGroup(0, bytes, "renamed twice");
    // The library's own group is marked, whatever the working copy is now called.
    EXPECT_EQ(lib.library.FindSampleGroup("Alpha")->GetState(), GroupState::MarkedForRemoval);
    ASSERT_TRUE(session.Commit());
    EXPECT_EQ(lib.Files(),
              (std::set<std::string>{"Beta.sid", "Epsilon.sid", "Gamma.sid", "Metals.anl"}));
    EXPECT_EQ(test::Slurp(lib.dir.File("Epsilon.sid")),
              "renamed twice\r\nA1; Water;\r\nA2; Soil;\r\n");
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Epsilon", "Beta", "Gamma"}));
}

// A name that a written group takes over keeps its file, with the new content, even though
// the library's group of that name was marked for removal.
TEST(GroupEditSession, NameTakenOverFromAMarkedGroupKeepsItsNewFile) {
    struct Case {
        const char* what;
        bool removeBetaFirst;
        const char* newName;
    } cases[] = {
        {"renamed away and back", false, "Alpha"},
        {"renamed to a removed group's name", true, "Beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library lib;
        SampleSession session(lib.library);
        std::string bytes;
        if (c.removeBetaFirst) {
            ASSERT_TRUE(session.RemoveGroup(1));
        } else {
            session.RenameGroup(0, "Other", "first");
        }
        ASSERT_EQ(session.RenameRefusal(0, c.newName, bytes), "");
        session.RenameGroup(0, bytes, "moved");
        ASSERT_TRUE(session.Commit());
        EXPECT_EQ(test::Slurp(lib.dir.File(std::string(c.newName) + ".sid")),
                  "moved\r\nA1; Water;\r\nA2; Soil;\r\n");
        EXPECT_FALSE(fs::exists(lib.dir.File("Other.sid")));
        EXPECT_EQ(lib.library.FindSampleGroup(c.newName)->GetDescription(), "moved");
    }
}

TEST(GroupEditSession, RenameRefusals) {
    Library lib;
    SampleSession session(lib.library);
    struct Case {
        std::string name;
        std::string refusal;  // "" for accepted
    } cases[] = {
        {"Alpha", ""},  // its own name: only the description changes
        {"Alpha 2", ""},
        {"", "Please enter a name for the group."},
        {"Beta", "There is already a group named 'Beta'. Please choose another name."},
        // One file where the disk ignores letter case (a Windows share): the same group.
        {"beta", "There is already a group named 'Beta'. Please choose another name."},
        {"BETA", "There is already a group named 'Beta'. Please choose another name."},
        {"alpha", ""},  // its own name in other letters: a rename in place
        // 251 bytes and ".sid" are the 255 a file name may have; "\xC3\xA9" is one
        // character but two bytes on disk.
        {std::string(251, 'n'), ""},
        {std::string(250, 'n') + "\xC3\xA9",
         "The group name '" + std::string(250, 'n') +
             "\xE9' cannot be used: the name is too long for a file name (252 bytes in UTF-8; "
             "at most 251, so that with \".sid\" or \".anl\" it fits the 255 a disk takes)."},
        {std::string(252, 'n'),
         "The group name '" + std::string(252, 'n') +
             "' cannot be used: the name is too long for a file name (252 bytes in UTF-8; at "
             "most 251, so that with \".sid\" or \".anl\" it fits the 255 a disk takes)."},
        {"../Beta",
         "The group name '../Beta' cannot be used: the name holds a path separator "
         "('/' or '\\')."},
        {"..", "The group name '..' cannot be used: the name names a directory."},
        {"Caf\xC3\xA9", ""},
        {"\xE2\x82\xAC uro", ""},  // the euro sign is in Windows-1252
        {"\xE2\x9C\x93",
         "A group name cannot contain the character U+2713: group files hold "
         "Windows-1252 text only."},
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(session.RenameRefusal(0, c.name, bytes), c.refusal) << c.name;
    }
    std::string bytes;
    ASSERT_EQ(session.RenameRefusal(0, "Caf\xC3\xA9", bytes), "");
    EXPECT_EQ(bytes, "Caf\xE9");
}

TEST(GroupEditSession, RemoveThenCancelDeletesNothingAndClearsTheMarks) {
    Library lib;
    std::set<std::string> before = lib.Files();
    {
        SampleSession session(lib.library);
        ASSERT_TRUE(session.RemoveGroup(0));
        session.RenameGroup(0, "Renamed", "x");  // was Beta
        EXPECT_EQ(session.GroupNames(), (std::vector<std::string>{"Renamed", "Gamma"}));
        session.Cancel();
    }
    EXPECT_EQ(lib.Files(), before);
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    for (const auto& g : lib.library.SampleGroups) {
        EXPECT_EQ(g->GetState(), GroupState::Unchanged) << g->GetName();
    }
}

TEST(GroupEditSession, RemovingARenamedGroupRemovesTheGroupItCameFrom) {
    Library lib;
    SampleSession session(lib.library);
    session.RenameGroup(1, "Renamed", "x");
    ASSERT_TRUE(session.RemoveGroup(1));
    ASSERT_TRUE(session.Commit());
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Alpha.sid", "Gamma.sid", "Metals.anl"}));
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST(GroupEditSession, RemovingEveryGroupEmptiesTheLibraryAndItsDirectory) {
    Library lib;
    AnalyteSession analyses(lib.library);
    ASSERT_TRUE(analyses.RemoveGroup(0));
    EXPECT_EQ(analyses.GroupCount(), 0);
    EXPECT_FALSE(analyses.RemoveGroup(0));
    ASSERT_TRUE(analyses.Commit());
    EXPECT_TRUE(lib.library.AnalyteGroups.empty());
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Alpha.sid", "Beta.sid", "Gamma.sid"}));
}

TEST(GroupEditSession, AFileThatCannotBeWrittenKeepsTheSessionAndDeletesNothing) {
    Library lib;
    SampleSession session(lib.library);
    session.RenameGroup(0, "Delta", "renamed");
    ASSERT_TRUE(session.RemoveGroup(1));
    // A directory where the file should go cannot be written over, not even by root.
    fs::create_directory(lib.dir.File("Delta.sid"));
    EXPECT_FALSE(session.Commit());

    ASSERT_FALSE(lib.messages.messages.empty());
    EXPECT_EQ(lib.messages.messages.back().caption, "Can't Open!");
    EXPECT_NE(lib.messages.messages.back().text.find("Delta.sid\n"), std::string::npos);
    // Nothing was deleted, the library is as it was, the edits are still in the session.
    EXPECT_TRUE(fs::exists(lib.dir.File("Alpha.sid")));
    EXPECT_TRUE(fs::exists(lib.dir.File("Beta.sid")));
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(session.GroupNames(), (std::vector<std::string>{"Delta", "Gamma"}));

    // Once the way is clear, OK goes through.
    fs::remove(lib.dir.File("Delta.sid"));
    ASSERT_TRUE(session.Commit());
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Delta.sid", "Gamma.sid", "Metals.anl"}));
}

TEST(GroupEditSession, OkIsWholeOrNothing) {
    // The renamed Alpha is written first as Delta; Beta's file then cannot be written (its
    // link leads into /proc, where nothing can be made, not even by root). Delta must go
    // again, so that Cancel leaves the library as it was on disk: Alpha only.
    Library lib;
    fs::remove(lib.dir.File("Beta.sid"));
    fs::create_symlink("/proc/version", lib.dir.File("Beta.sid"));
    lib.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    const std::string alpha = test::Slurp(lib.dir.File("Alpha.sid"));
    SampleSession session(lib.library);
    ASSERT_EQ(session.GroupNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    session.RenameGroup(0, "Delta", "renamed");
    ASSERT_TRUE(session.AddItem(1, std::make_unique<CSample>("B9", "Soil")));
    EXPECT_FALSE(session.Commit());
    ASSERT_EQ(lib.messages.messages.size(), 1u);
    EXPECT_NE(lib.messages.messages[0].text.find("Beta.sid\n"), std::string::npos);
    EXPECT_NE(lib.messages.messages[0].text.find("put back as they were"), std::string::npos);
    EXPECT_EQ(lib.Files(),
              (std::set<std::string>{"Alpha.sid", "Beta.sid", "Gamma.sid", "Metals.anl"}));
    session.Cancel();
    EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")), alpha);
    lib.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    // A file OK replaced gets its old content back, not only a file it made.
    SampleSession again(lib.library);
    ASSERT_TRUE(again.AddItem(0, std::make_unique<CSample>("A9", "Soil")));
    ASSERT_TRUE(again.AddItem(1, std::make_unique<CSample>("B9", "Soil")));
    EXPECT_FALSE(again.Commit());
    EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")), alpha);
}

TEST(GroupEditSession, ARenameOnlyInLetterCaseKeepsTheFileItWrote) {
    // On a disk that ignores case, Wells.sid and wells.sid are one file. Two hard links to
    // one inode stand for that here: the rename writes "wells" and must not then delete
    // "Wells", which is the same file.
    Library lib;
    test::Spit(lib.dir.File("Wells.sid"), "old\r\nW1; Water;\r\n");
    lib.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    SampleSession session(lib.library);
    fs::create_hard_link(lib.dir.File("Wells.sid"), lib.dir.File("wells.sid"));
    int wells = 3;
    ASSERT_EQ(session.GroupAt(wells)->GetName(), "Wells");
    std::string bytes;
    ASSERT_EQ(session.RenameRefusal(wells, "wells", bytes), "");
    session.RenameGroup(wells, bytes, "new");
    EXPECT_TRUE(session.ConflictsOnDisk().empty());  // its own file under the new name
    ASSERT_TRUE(session.Commit());
    // The file was renamed to the new spelling through a temporary name (here the second
    // link, "Wells", is what that rename takes away) and written; nothing else is left.
    EXPECT_EQ(test::Slurp(lib.dir.File("wells.sid")), "new\r\nW1; Water;\r\n");
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Alpha.sid", "Beta.sid", "Gamma.sid",
                                                  "Metals.anl", "wells.sid"}));
    EXPECT_TRUE(lib.messages.messages.empty());

    // Where the disk keeps case, a case-only rename still deletes the old file.
    SampleSession plain(lib.library);
    int alpha = 0;
    ASSERT_EQ(plain.GroupAt(alpha)->GetName(), "Alpha");
    plain.RenameGroup(alpha, "ALPHA", "first");
    ASSERT_TRUE(plain.Commit());
    EXPECT_FALSE(fs::exists(lib.dir.File("Alpha.sid")));
    EXPECT_TRUE(fs::exists(lib.dir.File("ALPHA.sid")));
}

TEST(GroupEditSession, FilesChangedByAnotherProgramAreFoundReadAgainOrWrittenOver) {
    Library lib;
    CSampleGroup* remembered = lib.library.FindSampleGroup("Alpha");
    // Before the dialog opens: a colleague adds to Beta, adds Zeta, removes Gamma.
    test::Spit(lib.dir.File("Beta.sid"), "second\r\nB1; Air;\r\nB2; Air;\r\n");
    test::Spit(lib.dir.File("Zeta.sid"), "theirs\r\n");
    fs::remove(lib.dir.File("Gamma.sid"));
    SampleSession session(lib.library);
    EXPECT_EQ(session.GroupNames(), (std::vector<std::string>{"Alpha", "Beta", "Zeta"}));
    EXPECT_EQ(session.GroupAt(1)->Items().size(), 2u);
    EXPECT_EQ(lib.library.FindSampleGroup("Alpha"), remembered);  // unchanged: not re-read

    // While it is open: the colleague adds to Alpha and to Beta; here Alpha and Beta are
    // edited too, Zeta renamed over a file the colleague just made under that name.
    ASSERT_TRUE(session.AddItem(0, std::make_unique<CSample>("Mine", "Soil")));
    ASSERT_TRUE(session.AddItem(1, std::make_unique<CSample>("Mine", "Soil")));
    session.RenameGroup(2, "Omega", "renamed");
    EXPECT_TRUE(session.ConflictsOnDisk().empty());
    test::Spit(lib.dir.File("Alpha.sid"), "first\r\nA1; Water;\r\nA2; Soil;\r\nTheirs; Air;\r\n");
    test::Spit(lib.dir.File("Beta.sid"), "second\r\nB3; Air;\r\n");
    test::Spit(lib.dir.File("Omega.sid"), "also theirs\r\n");
    EXPECT_EQ(session.ConflictsOnDisk(), (std::vector<int>{0, 1, 2}));

    session.ReloadGroup(0);  // Reload: Alpha as it is now, this edit dropped
    ASSERT_EQ(session.GroupAt(0)->Items().size(), 3u);
    EXPECT_EQ(session.GroupAt(0)->Items()[2]->GetName(), "Theirs");
    session.ReloadGroup(2);  // Reload undoes the rename too
    EXPECT_EQ(session.GroupAt(2)->GetName(), "Zeta");
    EXPECT_EQ(session.ConflictsOnDisk(), (std::vector<int>{1}));
    ASSERT_TRUE(session.Commit());  // Overwrite for Beta
    EXPECT_EQ(test::Slurp(lib.dir.File("Beta.sid")),
              "second\r\nB1; Air;\r\nB2; Air;\r\nMine; Soil;\r\n");
    EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")),
              "first\r\nA1; Water;\r\nA2; Soil;\r\nTheirs; Air;\r\n");
    EXPECT_EQ(test::Slurp(lib.dir.File("Zeta.sid")), "theirs\r\n");
    EXPECT_EQ(test::Slurp(lib.dir.File("Omega.sid")), "also theirs\r\n");
}

TEST(GroupLibrary, CreateGroupWorksOnTheFileAsItIsOnDisk) {
    Library lib;
    // A colleague adds to Alpha and makes Zeta after this library was read.
    test::Spit(lib.dir.File("Alpha.sid"), "first\r\nA1; Water;\r\nA2; Soil;\r\nTheirs; Air;\r\n");
    test::Spit(lib.dir.File("Zeta.sid"), "theirs\r\nZ1; Air;\r\n");
    std::vector<GroupRow> rows = {{"Mine", "Soil", ""}};
    CItemGroup* alpha = lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Alpha",
                                                   "first", false, false, rows);
    EXPECT_EQ(test::Slurp(lib.dir.File("Alpha.sid")),
              "first\r\nA1; Water;\r\nA2; Soil;\r\nTheirs; Air;\r\nMine; Soil;\r\n");
    EXPECT_EQ(alpha, lib.library.FindSampleGroup("Alpha"));
    lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Zeta", "", false, false, rows);
    EXPECT_EQ(test::Slurp(lib.dir.File("Zeta.sid")), "theirs\r\nZ1; Air;\r\nMine; Soil;\r\n");
    // Another spelling of a name is the same group: no second file beside it.
    lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "BETA", "second", false, false,
                               rows);
    EXPECT_EQ(test::Slurp(lib.dir.File("Beta.sid")), "second\r\nB1; Air;\r\nMine; Soil;\r\n");
    EXPECT_FALSE(fs::exists(lib.dir.File("BETA.sid")));
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Zeta"}));
}

TEST(GroupLibrary, AGroupThatCouldNotBeWrittenIsNotInTheList) {
    Library lib;
    fs::create_directory(lib.dir.File("Delta.sid"));  // cannot be written over
    std::vector<GroupRow> rows = {{"Mine", "Soil", ""}};
    CItemGroup* target = lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Delta", "",
                                                    true, false, rows);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(lib.SampleNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(lib.messages.messages.size(), 1u);
    EXPECT_EQ(lib.messages.messages[0].caption, "Can't Open!");
    // A name too long for a file name: refused with its own message, nothing in the list.
    lib.messages.messages.clear();
    lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, std::string(252, 'x'), "", true,
                               false, rows);
    ASSERT_EQ(lib.messages.messages.size(), 1u);
    EXPECT_NE(lib.messages.messages[0].text.find("too long for a file name"), std::string::npos);
    EXPECT_EQ(lib.SampleNames().size(), 3u);
}

TEST(GroupEntryChecks, ItemTextsAndDescriptionsThatAFileCannotHoldAreRefused) {
    std::string bytes;
    EXPECT_EQ(ItemTextRefusal("Sample", "MW-1 (2-4 ft)", bytes), "");
    EXPECT_EQ(bytes, "MW-1 (2-4 ft)");
    for (const char* bad : {"MW;1", "MW\t1", "MW\n1"}) {
        EXPECT_EQ(ItemTextRefusal("Sample", bad, bytes),
                  "Sample cannot contain a semicolon, a line break or other control characters.")
            << bad;
    }
    EXPECT_EQ(DescriptionRefusal("two\nlines", bytes), "");
    EXPECT_EQ(bytes, "two\r\nlines");
    EXPECT_EQ(DescriptionRefusal("two\r\nlines\twith tab", bytes), "");
    EXPECT_EQ(bytes, "two\r\nlines\twith tab");
    EXPECT_NE(DescriptionRefusal("pH; temperature", bytes), "");
    EXPECT_NE(DescriptionRefusal("bell\a", bytes), "");
    EXPECT_EQ(GroupNameRefusal("Beta", bytes), "");  // Create Group may store into it
    EXPECT_EQ(GroupNameRefusal("", bytes), "Please enter a name for the group.");
}

TEST(GroupEntryChecks, SecondTextsLongerThanTheItemDialogsTakeAreNamedWithTheTablesMessages) {
    struct Case {
        GroupKind kind;
        std::string second, message;
    };
    const auto S = GroupKind::SampleLibrary;
    const auto A = GroupKind::AnalyteLibrary;
    const Case cases[] = {
        {S, "Sedim", ""},
        {S, "Sediment", "Matrix must be 5 characters or less"},
        {A, std::string(32, 'p'), ""},
        {A, std::string(33, 'p'), "Preservative must be 32 characters or less"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecondTextOverLimit(c.kind, c.second), c.message) << c.second;
    }
}

TEST(GroupEntryChecks, ItemDialogFieldsAreCheckedAsTheirTableColumns) {
    std::string thirtyTwoAccents;
    for (int i = 0; i < 32; ++i) {
        thirtyTwoAccents += "\xC3\xA9";  // e acute: one Windows-1252 character
    }
    struct Case {
        GroupKind kind;
        int column;
        std::string utf8, message;
        int limit;  // Truncate offered
    };
    const auto S = GroupKind::SampleLibrary;
    const auto A = GroupKind::AnalyteLibrary;
    const Case cases[] = {
        {S, 1, std::string(38, 'n'), "", 0},
        {S, 1, std::string(39, 'n'), "Sample must be 38 characters or less", 38},
        {S, 2, "Sediment", "Matrix must be 5 characters or less", 5},
        {S, 2, "Soil;",
         "Matrix cannot contain a semicolon, a line break or other control characters.", 0},
        {A, 1, std::string(37, 'n'), "Analysis must be 36 characters or less", 36},
        {A, 2, std::string(33, 'p'), "Preservative must be 32 characters or less", 32},
        {A, 2, thirtyTwoAccents, "", 0},
        {A, 3, "1", "", 0},
        {A, 3, "150", "", 0},
        {A, 3, "0", "Please enter a valid number greater than zero", 0},
        {A, 3, "", "Please enter a valid number greater than zero", 0},
        {A, 3, "000", "Please enter a valid number greater than zero", 0},
    };
    for (const Case& c : cases) {
        std::string bytes;
        ItemFieldCheck check = CheckItemField(c.kind, c.column, c.utf8, bytes);
        EXPECT_EQ(check.message, c.message) << c.column << " " << c.utf8;
        EXPECT_EQ(check.limit, c.limit) << c.column << " " << c.utf8;
    }
}

}  // namespace

// On a folder that ignores letter case (a FUSE passthrough that folds case), as an SMB share
// is: a case-only rename asks nothing and deletes nothing, and Create Group under another
// spelling of a group is that group.
TEST(GroupEditSession, OnAFolderThatIgnoresCaseARenameInLetterCaseOnlyKeepsTheGroup) {
    test::CaseFoldMount folder;
    if (!folder.SkipReason().empty()) {
        GTEST_SKIP() << folder.SkipReason();
    }
    CollectingReporter messages;
    ScopedReporter scope(messages);
    AppSettings settings;
    settings.SampleDir = folder.Path();
    test::Spit(folder.Path() + "/Soil borings.sid", "borings\r\nSB-1; Soil;\r\n");
    test::Spit(folder.Path() + "/Quarterly wells.sid", "wells\r\nMW-1; Water;\r\n");
    ASSERT_TRUE(IsSameFile(folder.Path() + "/Soil borings.sid", folder.Path() + "/SOIL BORINGS.sid"))
        << "the folder does not ignore case";
    GroupLibrary library(settings);
    library.LoadGroupLibrary(GroupKind::SampleLibrary);
    ASSERT_EQ(library.SampleGroups.size(), 2u);

    SampleSession session(library);
    ASSERT_EQ(session.GroupAt(1)->GetName(), "Soil borings");
    std::string bytes;
    ASSERT_EQ(session.RenameRefusal(1, "Soil Borings", bytes), "");
    session.RenameGroup(1, bytes, "borings");
    EXPECT_TRUE(session.ConflictsOnDisk().empty());  // no false "changed by another program"
    ASSERT_TRUE(session.Commit());
    auto stored = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.Backing())) {
            const std::string name = e.path().filename().string();
            if (!(name[0] == '.' && name.ends_with(".lock"))) {
                names.insert(name);
            }
        }
        return names;
    };
    EXPECT_EQ(stored(), (std::set<std::string>{"Quarterly wells.sid", "Soil Borings.sid"}));
    EXPECT_EQ(test::Slurp(folder.Backing() + "/Soil Borings.sid"), "borings\r\nSB-1; Soil;\r\n");
    library.LoadGroupLibrary(GroupKind::SampleLibrary);
    ASSERT_EQ(library.SampleGroups.size(), 2u);
    EXPECT_EQ(library.SampleGroups[1]->GetName(), "Soil Borings");

    // Create Group "quarterly wells" (Replace): the group Quarterly wells, written in place.
    EXPECT_EQ(library.CreateGroupConflict(GroupKind::SampleLibrary, nullptr, "quarterly wells"),
              "");
    std::vector<GroupRow> rows = {{"MW-9", "Water", ""}};
    library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "quarterly wells", "wells", true,
                           false, rows);
    EXPECT_EQ(stored(), (std::set<std::string>{"Quarterly wells.sid", "Soil Borings.sid"}));
    EXPECT_EQ(test::Slurp(folder.Backing() + "/Quarterly wells.sid"), "wells\r\nMW-9; Water;\r\n");
    // A group another program made after the library was read, under another spelling.
    test::Spit(folder.Backing() + "/Fresh.sid", "theirs\r\nC-1; Water;\r\n");
    EXPECT_EQ(library.CreateGroupConflict(GroupKind::SampleLibrary, nullptr, "FRESH"), "Fresh");
    EXPECT_TRUE(messages.messages.empty());
}

TEST(GroupLibrary, CreateGroupAsksAboutAGroupAnotherProgramMadeOrChanged) {
    Library lib;
    const auto conflict = [&](const std::string& name, CItemGroup* remembered = nullptr) {
        return lib.library.CreateGroupConflict(GroupKind::SampleLibrary, remembered, name);
    };
    EXPECT_EQ(conflict("Fresh"), "");  // a new group: nothing to ask
    EXPECT_EQ(conflict("Alpha"), "");  // as the library read it
    EXPECT_EQ(conflict("alpha"), "");
    // A colleague makes Fresh (C-1, C-2) after the library was read: "fresh" is that group.
    test::Spit(lib.dir.File("Fresh.sid"), "theirs\r\nC-1; Water;\r\nC-2; Water;\r\n");
    EXPECT_EQ(conflict("Fresh"), "Fresh");
    EXPECT_EQ(conflict("fresh"), "Fresh");
    // A group this window wrote, then another program appended to.
    std::vector<GroupRow> rows = {{"Mine", "Soil", ""}};
    CItemGroup* beta = lib.library.StoreIntoGroup(GroupKind::SampleLibrary, nullptr, "Beta",
                                                  "second", true, false, rows);
    EXPECT_EQ(conflict("Beta", beta), "");
    test::Spit(lib.dir.File("Beta.sid"), test::Slurp(lib.dir.File("Beta.sid")) + "Theirs; Air;\r\n");
    EXPECT_EQ(conflict("Beta", beta), "Beta");
    // Removed by another program: writing would bring it back unasked.
    fs::remove(lib.dir.File("Gamma.sid"));
    EXPECT_EQ(conflict("Gamma"), "Gamma");
}
