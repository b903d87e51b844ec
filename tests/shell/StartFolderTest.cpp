// Where File Open and Save As start.

#include "shell/StartFolder.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// The last folder wins if it is a directory, then the project directory, then home; a missing path
// or a plain file counts as gone. Home is returned without any check.
TEST(StartFolder, LastFolderThenProjectDirectoryThenHomeSkippingFoldersThatAreGone) {
    test::TempDir dir;
    const std::string last = dir.File("last"), projects = dir.File("projects");
    std::filesystem::create_directory(last);
    std::filesystem::create_directory(projects);
    const std::string gone = dir.File("gone"), home = "/home/crew";
    struct Case {
        std::string last, projectDir, start;
    };
    const Case cases[] = {
        {last, projects, last},
        {"", projects, projects},
        {gone, projects, projects},
        {gone, gone, home},
        {"", "", home},
        {dir.File("file.prj"), projects, projects},  // not a folder
    };
    // Written after the cases are built but before StartFolder runs, so file.prj exists as a file.
    test::Spit(dir.File("file.prj"), "");
    for (const Case& c : cases) {
        EXPECT_EQ(StartFolder(c.last, c.projectDir, home), c.start)
            << c.last << " " << c.projectDir;
    }
    // FolderOf drops the last part: a file at the root gives "/", and a bare name gives an empty
    // folder.
    EXPECT_EQ(FolderOf("/data/site 4/site.prj"), "/data/site 4");
    EXPECT_EQ(FolderOf("/site.prj"), "/");
    EXPECT_EQ(FolderOf("site.prj"), "");
}

}  // namespace
}  // namespace vintrel
