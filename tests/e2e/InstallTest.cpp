// `make install` into a scratch prefix: every file lands where a Linux desktop looks for it,
// the desktop entry and the MIME type are valid, and the installed vintrel-batch prints the
// installed example project.

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new test::TempDir;
        result_ = new test::ProcessResult(test::RunProcess(
            {VINTREL_CMAKE, "--install", VINTREL_BINARY_DIR, "--prefix", prefix_->Path()},
            {"DESTDIR="}));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete prefix_;
    }
    void SetUp() override { ASSERT_EQ(result_->status, 0) << result_->out << result_->err; }

    static std::string Installed(const std::string& rel) { return prefix_->File(rel); }

    static test::TempDir* prefix_;
    static test::ProcessResult* result_;
};

test::TempDir* Install::prefix_ = nullptr;
test::ProcessResult* Install::result_ = nullptr;

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH);
}

TEST_F(Install, PutsEveryFileWhereItIsLookedFor) {
    EXPECT_TRUE(IsExecutableFile(Installed("bin/vintrel-batch")));
    if (fs::exists(VINTREL_APP)) {
        EXPECT_TRUE(IsExecutableFile(Installed("bin/vintrel")));
    }
    for (const char* rel : {
             "share/vintrel/examples/demo.prj",
             "share/vintrel/examples/groups/Quarterly wells.sid",
             "share/vintrel/examples/groups/Groundwater full.anl",
             "share/applications/vintrel.desktop",
             "share/icons/hicolor/scalable/apps/vintrel.svg",
             "share/icons/hicolor/scalable/mimetypes/application-x-vintrel-project.svg",
             "share/mime/packages/vintrel.xml",
             "share/metainfo/com.quillory.Vintrel.metainfo.xml",
             "share/icons/hicolor/32x32/apps/vintrel.png",
         }) {
        EXPECT_TRUE(fs::is_regular_file(Installed(rel))) << rel;
    }
    // The guide with the pictures the build made, where the installed Help window looks.
    for (const char* rel :
         {"share/vintrel/guide/index.html", "share/vintrel/guide/pictures/print-dialog.png"}) {
        EXPECT_TRUE(fs::is_regular_file(Installed(rel))) << rel;
    }
    // Installed byte for byte: the example files are CR LF Windows-1252.
    EXPECT_EQ(test::Slurp(Installed("share/vintrel/examples/demo.prj")),
              test::Slurp(VINTREL_SOURCE_DIR "/examples/demo.prj"));
}

TEST_F(Install, DesktopEntryIsValid) {
    std::string validate = test::FindProgram("desktop-file-validate");
    ASSERT_FALSE(validate.empty()) << "desktop-file-validate is missing: run 'make deps'";
    auto r = test::RunProcess({validate, Installed("share/applications/vintrel.desktop")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Hints are not errors, but each one is something a desktop shows oddly.
    EXPECT_EQ(r.out + r.err, "");
}

// update-mime-database ran at install time; its output is what file managers read. A type
// it could not parse would be missing from these files. Projects are told by their first
// line, not by a .prj glob, which would claim GIS projection files too.
TEST_F(Install, ProjectFilesGetTheirOwnMimeType) {
    std::string globs = test::Slurp(Installed("share/mime/globs2"));
    EXPECT_EQ(globs.find("application/x-vintrel-project"), std::string::npos) << globs;
    std::string subclasses = test::Slurp(Installed("share/mime/subclasses"));
    EXPECT_NE(subclasses.find("application/x-vintrel-project text/plain"), std::string::npos)
        << subclasses;
    std::string icons = test::Slurp(Installed("share/mime/generic-icons"));
    EXPECT_NE(icons.find("application/x-vintrel-project:vintrel"), std::string::npos) << icons;
    std::string cache = test::Slurp(Installed("share/applications/mimeinfo.cache"));
    EXPECT_NE(cache.find("application/x-vintrel-project=vintrel.desktop;"), std::string::npos)
        << cache;
}

TEST_F(Install, InstalledBatchPrintsTheInstalledExample) {
    test::TempDir work;
    std::string pdf = work.File("labels.pdf");
    auto r =
        test::RunProcess({Installed("bin/vintrel-batch"), "--settings", work.File("Vintrel.ini"),
                          "print", Installed("share/vintrel/examples/demo.prj"), "--pdf", pdf},
                         {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string head = test::Slurp(pdf).substr(0, 5);
    EXPECT_EQ(head, "%PDF-");
    std::string pdfinfo = test::FindProgram("pdfinfo");
    ASSERT_FALSE(pdfinfo.empty()) << "pdfinfo is missing: run 'make deps'";
    auto info = test::RunProcess({pdfinfo, pdf});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:"), std::string::npos);
}

}  // namespace
