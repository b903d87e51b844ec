/*
 * Checks where a recovery copy of an unsaved project is written and how a later start finds it. A
 * RecoveryFile is made for a settings folder and a process id, and it writes through a replaceable
 * Writer. It tries the settings folder first, then a hidden file beside the project, then a
 * private temporary folder. Find scans folders and returns each copy with its project path,
 * process id and baseline stamp, and ChangedSince compares that baseline with the project on disk.
 */
#include "shell/RecoveryFile.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// A writer that answers "No space left on device" for every file in the folders given.
RecoveryFile::Writer FullDisk(std::vector<std::string> fullFolders) {
    // The lambda holds its own copy of the folder list, since it outlives the call.
    return [fullFolders](const std::string& path, const std::string& bytes, std::string& error) {
        for (const std::string& folder : fullFolders) {
            // A path belongs to a folder only when it starts with the folder plus "/", so a
            // sibling whose name merely begins the same way still gets written.
            if (path.rfind(folder + "/", 0) == 0) {
                error = std::strerror(ENOSPC);
                return false;
            }
        }
        // Paths outside the full folders are written for real.
        return WriteFileAtomic(path, bytes, error);
    };
}

}  // namespace

TEST(RecoveryFile, ACopyTheSettingsFolderCannotTakeGoesBesideTheProjectThenToTheTemporaryFolder) {
    test::TempDir settings, projects, temp;
    const std::string project = projects.File("site.prj");
    test::Spit(project, "saved");
    // The baseline is taken from the saved project, so a later rewrite by another program shows up
    // as a change.
    const FileStamp baseline = FileStamp::WithContent(project);
    const std::string tempFolder = temp.File("mine");
    struct Case {
        const char* what;
        std::vector<std::string> full;
        std::string expected;  // where the copy goes; empty: nowhere
    } cases[] = {
        {"room in the settings folder", {}, settings.File("Vintrel-recovery-77.prj")},
        {"the settings folder full", {settings.Path()}, projects.File(".Vintrel-recovery-77.prj")},
        {"the project's folder full too",
         {settings.Path(), projects.Path()},
         tempFolder + "/Vintrel-recovery-77.prj"},
        {"every place full", {settings.Path(), projects.Path(), tempFolder}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh RecoveryFile for each case; its id, 77, appears in every copy's name.
        RecoveryFile recovery(settings.Path(), 77);
        recovery.SetTemporaryFolder(tempFolder);
        recovery.SetWriter(FullDisk(c.full));
        std::string error;
        const bool written = recovery.Write("unsaved", project, baseline, error);
        ASSERT_EQ(written, !c.expected.empty()) << error;
        if (!written) {
            // Each place says why.
            EXPECT_NE(error.find(settings.Path() + ": No space left on device"), std::string::npos)
                << error;
            EXPECT_NE(error.find(tempFolder + ": No space left on device"), std::string::npos)
                << error;
            // When every place fails, no partial copy is left for a later start to find.
            EXPECT_TRUE(RecoveryFile::Find({settings.Path(), projects.Path(), tempFolder}).empty());
            continue;
        }
        EXPECT_EQ(recovery.Path(), c.expected);
        EXPECT_EQ(test::Slurp(c.expected), "unsaved");
        // Two full folders means the copy went to the temporary folder, which must be readable
        // only by its owner.
        if (c.full.size() == 2) {
            // Made for this user alone: others on the machine share the temporary folder.
            EXPECT_EQ(fs::status(tempFolder).permissions() & fs::perms::all, fs::perms::owner_all);
        }

        // The next start finds it wherever it went, with the project and its baseline.
        std::vector<RecoveryCopy> found =
            RecoveryFile::Find({settings.Path(), projects.Path(), tempFolder});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, c.expected);
        EXPECT_EQ(found[0].projectPath, project);
        EXPECT_EQ(found[0].pid, 77);
        EXPECT_FALSE(ChangedSince(project, found[0].baseline));
        test::Spit(project, "saved by another program");
        EXPECT_TRUE(ChangedSince(project, found[0].baseline));
        // Restored so the next case starts from the same project contents.
        test::Spit(project, "saved");

        // Room again: the next copy goes first choice, and the one elsewhere goes.
        recovery.SetWriter(FullDisk({}));
        // With room again the copy moves back to the settings folder and the earlier one is
        // removed, so Find sees exactly one.
        ASSERT_TRUE(recovery.Write("later", project, baseline, error)) << error;
        found = RecoveryFile::Find({settings.Path(), projects.Path(), tempFolder});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, settings.File("Vintrel-recovery-77.prj"));
        recovery.Remove();
        EXPECT_TRUE(RecoveryFile::Find({settings.Path(), projects.Path(), tempFolder}).empty());
    }
}

TEST(RecoveryFile, ACopyWithoutABaselineAsksAtEverySaveAndAHiddenCopyMustBeOurs) {
    test::TempDir settings, projects;
    const std::string project = projects.File("site.prj");
    test::Spit(project, "saved");
    // Written by an earlier version: no baseline line.
    test::Spit(settings.File("Vintrel-recovery-3999998.prj"), "unsaved");
    test::Spit(settings.File("Vintrel-recovery-3999998.txt"),
               "Project=" + project + "\nWritten=2026-12-16 05:30\n");
    std::vector<RecoveryCopy> found = RecoveryFile::Find(settings.Path());
    ASSERT_EQ(found.size(), 1u);
    // A copy with no baseline always counts as changed, so each save asks.
    EXPECT_TRUE(ChangedSince(project, found[0].baseline));

    // A temporary folder that is not this user's own private one is not used.
    test::TempDir temp;
    RecoveryFile recovery(settings.File("missing"), 78);
    recovery.SetTemporaryFolder(temp.Path());
    // Open to everyone, so this temporary folder is refused.
    fs::permissions(temp.Path(), fs::perms::all);
    std::string error;
    EXPECT_FALSE(recovery.Write("unsaved", "", FileStamp(), error));
    EXPECT_NE(error.find("not a folder of this user's own"), std::string::npos) << error;
}
