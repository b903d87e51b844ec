// The Debian package, packed by cpack from this build tree: what it holds and declares, what
// lintian says of it, its manual pages as man shows them, and the bash completion it
// installs, run from the unpacked package as bash-completion loads it.

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// Splits tool output into its non-empty lines, so a trailing newline or a blank line never becomes
// an entry; the listing, lintian and completion checks all read output through it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The shared state is kept in static pointers created here and deleted in
        // TearDownTestSuite, so the work directory lasts exactly as long as the suite.
        work_ = new test::TempDir;
        auto packed = Pack(work_->Path());
        // Allocated before any early return, so SetUp can always read it; an empty string means
        // both packing and unpacking succeeded.
        packError_ = new std::string;
        if (packed.status != 0) {
            *packError_ = "cpack failed:\n" + packed.out + packed.err;
            return;
        }
        // Only allocated once cpack has succeeded; when it stays null, the packError_ assertion in
        // SetUp ends each test before the test body uses it.
        deb_ = new std::string;
        for (const auto& entry : fs::directory_iterator(work_->Path())) {
            if (entry.path().extension() == ".deb") {
                *deb_ = entry.path().string();
            }
        }
        if (deb_->empty()) {
            *packError_ = "cpack made no .deb:\n" + packed.out;
            return;
        }
        auto unpacked = test::RunProcess({"/usr/bin/dpkg-deb", "-x", *deb_, Root()});
        if (unpacked.status != 0) {
            *packError_ = "dpkg-deb -x failed: " + unpacked.err;
        }
    }
    static void TearDownTestSuite() {
        delete deb_;
        delete packError_;
        delete work_;
        deb_ = packError_ = nullptr;
    }
    // Every test first requires the suite-wide pack and unpack to have worked, showing cpack's or
    // dpkg-deb's output otherwise.
    void SetUp() override { ASSERT_EQ(*packError_, ""); }

    // Paths below Root() mirror the installed layout, e.g. Root() + "/usr/bin" for the package's
    // programs.
    static std::string Root() { return work_->File("root"); }

    // As `make deb` packs: file times from SOURCE_DATE_EPOCH, so two packs are the same bytes.
    static test::ProcessResult Pack(const std::string& dir) {
        // -B sets the directory the .deb is written to. The fixed SOURCE_DATE_EPOCH makes the
        // timestamps inside the archive independent of build time, which PacksTheSameBytesTwice
        // relies on.
        return test::RunProcess({VINTREL_CPACK, "-G", "DEB", "--config",
                                 VINTREL_BINARY_DIR "/CPackConfig.cmake", "-B", dir},
                                {"SOURCE_DATE_EPOCH=1797400800"});
    }

    // What Tab offers after LINE, typed in DIR, with the unpacked package's programs and
    // completion, and a stand-in lpstat that knows two queues.
    static test::ProcessResult Complete(const std::string& dir, const std::string& line) {
        // PATH puts the unpacked programs first, then the stubs directory with the fake lpstat, so
        // completion calls the packaged binaries. HOME and the settings file point into the work
        // directory, keeping the run away from the real home.
        return test::RunProcess(
            {"/bin/bash", VINTREL_SOURCE_DIR "/tests/package/complete.sh", Root() + "/usr/share",
             dir, line},
            {"PATH=" + Root() + "/usr/bin:" + work_->File("stubs") + ":/usr/bin:/bin",
             "HOME=" + work_->Path(), "VINTREL_SETTINGS=" + work_->File("Vintrel.ini")});
    }

    static test::TempDir* work_;
    static std::string* deb_;
    static std::string* packError_;
};

test::TempDir* Package::work_ = nullptr;
std::string* Package::deb_ = nullptr;
std::string* Package::packError_ = nullptr;

// Each `dpkg-deb -c` line reads as mode, owner/group, size, date, time and then the path; the path
// is the remainder of the line.
TEST_F(Package, HoldsEveryFileAsRootWithNoDesktopCaches) {
    auto listed = test::RunProcess({"/usr/bin/dpkg-deb", "-c", *deb_});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::map<std::string, std::string> entries;  // path -> "mode owner"
    for (const std::string& line : Lines(listed.out)) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        fields >> mode >> owner >> size >> date >> time;
        std::getline(fields, path);
        // The remainder starts with a space and "./"; cutting just after the dot keeps the leading
        // slash, so " ./usr/bin/x" becomes "/usr/bin/x".
        path = path.substr(path.find("./") + 1);
        entries[path] = mode + " " + owner;
    }
    for (const char* path : {
             "/usr/bin/vintrel",
             "/usr/bin/vintrel-batch",
         }) {
        // Indexing with [] inserts an empty string for a path that is not listed, so a missing
        // file fails here and shows "" against the expected mode and owner.
        EXPECT_EQ(entries[path], "-rwxr-xr-x root/root") << path;
    }
    for (const char* path : {
             "/usr/share/vintrel/guide/index.html",
             "/usr/share/vintrel/guide/pictures/window-project.png",
             "/usr/share/vintrel/guide/pictures/sheet.png",
             "/usr/share/vintrel/examples/demo.prj",
             "/usr/share/vintrel/examples/groups/Quarterly wells.sid",
             "/usr/share/vintrel/examples/groups/Soil borings.sid",
             "/usr/share/vintrel/examples/groups/Groundwater full.anl",
             "/usr/share/vintrel/examples/groups/Soil basic.anl",
             "/usr/share/applications/vintrel.desktop",
             "/usr/share/icons/hicolor/scalable/apps/vintrel.svg",
             "/usr/share/icons/hicolor/scalable/mimetypes/application-x-vintrel-project.svg",
             "/usr/share/mime/packages/vintrel.xml",
             "/usr/share/metainfo/com.quillory.Vintrel.metainfo.xml",
             "/usr/share/icons/hicolor/16x16/apps/vintrel.png",
             "/usr/share/icons/hicolor/48x48/apps/vintrel.png",
             "/usr/share/icons/hicolor/256x256/apps/vintrel.png",
             "/usr/share/man/man1/vintrel.1.gz",
             "/usr/share/man/man1/vintrel-batch.1.gz",
             "/usr/share/bash-completion/completions/vintrel-batch",
             "/usr/share/doc/vintrel/copyright",
             "/usr/share/doc/vintrel/changelog.gz",
         }) {
        EXPECT_EQ(entries[path], "-rw-r--r-- root/root") << path;
    }
    // Every entry must sit under /usr/, and every directory must be 0755 and owned by root. A
    // regular file under /usr/share/mime/ other than the package's own XML would be a generated
    // cache.
    for (const auto& [path, mode] : entries) {
        EXPECT_EQ(path.rfind("/usr/", 0), 0u) << path;
        // The caches belong to the machine: dpkg's triggers rebuild them from every package.
        if (path.rfind("/usr/share/mime/", 0) == 0 && mode[0] == '-') {
            EXPECT_EQ(path, "/usr/share/mime/packages/vintrel.xml");
        }
        // Rejects cache files such as an icon theme cache anywhere in the tree.
        EXPECT_EQ(path.find(".cache"), std::string::npos) << path;
        if (mode[0] == 'd') {
            EXPECT_EQ(mode, "drwxr-xr-x root/root") << path;
        }
    }
}

TEST_F(Package, DeclaresItsVersionAndWhatItNeedsAtRunTime) {
    // rfind(x, 0) == 0 is a prefix test: the file name must start with name_version_.
    EXPECT_EQ(fs::path(*deb_).filename().string().rfind("vintrel_" VINTREL_VERSION "_", 0), 0u)
        << *deb_;
    // `dpkg-deb -f` prints each requested control field as a "Name: value" line.
    auto fields = test::RunProcess({"/usr/bin/dpkg-deb", "-f", *deb_, "Package", "Version",
                                    "Depends", "Recommends", "Section", "Homepage",
                                    "Maintainer", "Description"});
    ASSERT_EQ(fields.status, 0) << fields.err;
    EXPECT_NE(fields.out.find("Package: vintrel\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Version: " VINTREL_VERSION "\n"), std::string::npos) << fields.out;
    // Found in the binaries (shlibdeps), and what no binary links but the program needs.
    std::set<std::string> depends;
    std::smatch line;
    // The Depends value is split at commas, and only the first word of each item is kept. A
    // versioned item such as "libc6 (>= ...)" therefore counts as plain "libc6".
    ASSERT_TRUE(std::regex_search(fields.out, line, std::regex("Depends: (.*)\n"))) << fields.out;
    std::istringstream list(line[1].str());
    for (std::string item; std::getline(list, item, ',');) {
        std::istringstream words(item);
        std::string name;
        words >> name;
        depends.insert(name);
    }
    for (const char* dependency : {"libqt6widgets6", "libqt6printsupport6", "libcups2", "libc6",
                                   "libstdc++6", "fonts-liberation", "libqt6svg6"}) {
        EXPECT_TRUE(depends.count(dependency)) << dependency << " missing in\n" << fields.out;
    }
    // lpstat serves only the completion: recommended, not required.
    EXPECT_FALSE(depends.count("cups-client")) << fields.out;
    // An exact line with its newline: cups-client must be the only recommendation.
    EXPECT_NE(fields.out.find("Recommends: cups-client\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Section: science\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Homepage: https://"), std::string::npos) << fields.out;
}

TEST_F(Package, PacksTheSameBytesTwice) {
    test::TempDir again;
    // A second pack from the same build tree into a fresh directory; it must match the first byte
    // for byte.
    auto packed = Pack(again.Path());
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
    const std::string second = again.File(fs::path(*deb_).filename().string());
    EXPECT_EQ(test::Slurp(*deb_), test::Slurp(second));
    // And the file times inside are the changelog's, not the build's.
    auto dates = test::RunProcess({"/bin/sh", "-c",
                                   "dpkg-deb --fsys-tarfile \"$0\" | TZ=UTC tar -tv --full-time"
                                   " | awk '{print $4}' | sort -u",
                                   *deb_});
    // `tar --full-time` puts each entry's date in column 4, with TZ=UTC so the day does not shift
    // with the local zone. After `sort -u`, a single line means every entry carries the same date.
    EXPECT_EQ(dates.out, "2026-12-16\n") << dates.out;
}

// The copyright file is machine-readable and names the licence of each part compiled in.
TEST_F(Package, CopyrightIsMachineReadableApacheWithTheCompiledInLibraries) {
    std::string copyright = test::Slurp(Root() + "/usr/share/doc/vintrel/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                              "copyright-format/1.0/\n",
                              0),
              0u);
    // A licence line followed by "\n " requires a continuation line, i.e. licence text in the file
    // and not just its name. The stanzas cover the program and the two header-only libraries
    // shipped under usr/include.
    for (const char* text : {"Files: *\nCopyright: 2026 Quillory\nLicense: Apache-2.0\n",
                             "\nLicense: Apache-2.0\n ", "Files: usr/include/CLI/*",
                             "\nLicense: BSD-3-clause\n ", "Files: usr/include/nlohmann/*",
                             "\nLicense: Expat\n "}) {
        EXPECT_NE(copyright.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(copyright.find("proprietary"), std::string::npos);
}

TEST_F(Package, AppStreamMetadataValidates) {
    std::string appstreamcli = test::FindProgram("appstreamcli");
    ASSERT_FALSE(appstreamcli.empty()) << "appstreamcli is missing: run 'make deps'";
    // --no-net keeps validation from fetching URLs, so the result does not depend on network
    // access.
    auto r = test::RunProcess(
        {appstreamcli, "validate", "--no-net",
         Root() + "/usr/share/metainfo/com.quillory.Vintrel.metainfo.xml"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // It launches the desktop file the package installs.
    std::string metainfo =
        test::Slurp(Root() + "/usr/share/metainfo/com.quillory.Vintrel.metainfo.xml");
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">vintrel.desktop</launchable>"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(Root() + "/usr/share/applications/vintrel.desktop"));
}

// A project is told by its first line; a GIS projection file (.prj too) and a text that only
// starts with "Version" keep their text type. Asked of gio over the package's MIME file.
TEST_F(Package, OnlyVintrelProjectsAreTakenAsProjects) {
    std::string gio = test::FindProgram("gio");
    std::string update = test::FindProgram("update-mime-database");
    // The check runs against a private MIME database: the shared freedesktop definitions plus the
    // package's XML, compiled by update-mime-database. XDG_DATA_DIRS points gio only at that
    // database, and XDG_DATA_HOME points at a missing directory so the user's own definitions
    // cannot take part.
    ASSERT_FALSE(gio.empty() || update.empty()) << "gio or update-mime-database is missing";
    test::TempDir data;
    fs::create_directories(data.File("share/mime/packages"));
    fs::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                  data.File("share/mime/packages/freedesktop.org.xml"));
    fs::copy_file(Root() + "/usr/share/mime/packages/vintrel.xml",
                  data.File("share/mime/packages/vintrel.xml"));
    ASSERT_EQ(test::RunProcess({update, data.File("share/mime")}).status, 0);
    fs::copy_file(VINTREL_SOURCE_DIR "/examples/demo.prj", data.File("site.prj"));
    // A projection file shares the .prj extension but not a project's first line; notes.txt and
    // notes.prj both start with "Version" and must stay text.
    test::Spit(data.File("site_boundary.prj"),
               "PROJCS[\"NAD_1983_UTM_Zone_15N\",GEOGCS[\"GCS_North_American_1983\","
               "DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,"
               "298.257222101]]]]");
    test::Spit(data.File("notes.txt"), "Version 1.2 of the notes\nfor the site visit\n");
    test::Spit(data.File("notes.prj"), "Version 1.2 of the notes\nfor the site visit\n");
    const std::pair<const char*, const char*> cases[] = {
        {"site.prj", "application/x-vintrel-project"},
        {"site_boundary.prj", "text/plain"},
        {"notes.txt", "text/plain"},
        {"notes.prj", "text/plain"},
    };
    for (const auto& [file, type] : cases) {
        auto r = test::RunProcess(
            {gio, "info", "-a", "standard::content-type", data.File(file)},
            {"XDG_DATA_DIRS=" + data.File("share"), "XDG_DATA_HOME=" + data.File("none")});
        EXPECT_NE(r.out.find(std::string("standard::content-type: ") + type + "\n"),
                  std::string::npos)
            << file << ": " << r.out << r.err;
    }
}

TEST_F(Package, LintianFindsNoError) {
    std::string lintian = test::FindProgram("lintian");
    ASSERT_FALSE(lintian.empty()) << "lintian is missing: run 'make deps'";
    // --fail-on error makes the status non-zero on an error tag. Each "E: " line is also checked
    // so the failure names the tag.
    auto r = test::RunProcess({lintian, "--fail-on", "error", *deb_});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const std::string& line : Lines(r.out)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
}

// Both pages render without a warning from groff or man, and vintrel-batch's lists every
// command and every option that the packaged program's --help names.
TEST_F(Package, ManualPagesRenderCleanAndCoverTheCommandLine) {
    const std::string man1 = Root() + "/usr/share/man/man1/";
    for (const char* page : {"vintrel.1.gz", "vintrel-batch.1.gz"}) {
        // -ww turns on all groff warnings and -z discards the output, so any text on stderr is a
        // warning.
        auto groff = test::RunProcess(
            {"/bin/sh", "-c", "zcat \"$0\" | groff -ww -man -Tutf8 -z", man1 + page});
        EXPECT_EQ(groff.status, 0) << page;
        EXPECT_EQ(groff.err, "") << page;
        // A fixed MANWIDTH and MANPAGER=cat keep the output independent of the terminal, and
        // --warnings makes man report formatting problems on stderr.
        auto man = test::RunProcess({"/usr/bin/man", "--warnings", "-l", man1 + page},
                                    {"MANWIDTH=80", "MANPAGER=cat", "LC_ALL=C.UTF-8"});
        EXPECT_EQ(man.status, 0) << page << man.err;
        EXPECT_EQ(man.err, "") << page;
        EXPECT_NE(man.out.find("EXIT STATUS"), std::string::npos) << page;
    }

    auto source = test::RunProcess({"/bin/zcat", man1 + "vintrel-batch.1.gz"});
    const std::string batch = Root() + "/usr/bin/vintrel-batch";
    auto help = test::RunProcess({batch, "--help"});
    std::smatch m;
    // Only the help text after "Subcommands:" is read. Each match is a line indented two spaces
    // whose lowercase name is followed by a space, and `rest` moves past each match.
    std::string rest = help.out.substr(help.out.find("Subcommands:"));
    int commands = 0;
    for (std::regex command("\n  ([a-z-]+) "); std::regex_search(rest, m, command);
         rest = m.suffix()) {
        const std::string name = m[1];
        ++commands;
        // Each subcommand needs its own .SS heading in the page source.
        EXPECT_NE(source.out.find(".SS " + name + "\n"), std::string::npos) << name;
        std::string options = test::RunProcess({batch, name, "--help"}).out;
        for (std::smatch o; std::regex_search(options, o, std::regex("--[a-z][a-z-]*"));
             options = o.suffix()) {
            // In roff source a hyphen is written "\-", so "--dpi" must appear as "\-\-dpi".
            std::string roff = std::regex_replace(o.str(), std::regex("-"), "\\-");
            EXPECT_NE(source.out.find(roff), std::string::npos) << name << " " << o.str();
        }
    }
    // At least nine commands must match, so a help text that fails to parse cannot pass with zero
    // checks.
    EXPECT_GE(commands, 9) << help.out;
}

TEST_F(Package, CompletionOffersCommandsOptionsAndValues) {
    test::TempDir dir;
    // Empty files and one directory give path completion something to choose from. The stub lpstat
    // prints two queue names and is made executable for the owner.
    for (const char* file : {"site.prj", "other.prj", "notes.txt", "list.csv"}) {
        test::Spit(dir.File(file), "");
    }
    fs::create_directory(dir.File("out"));
    fs::create_directories(work_->File("stubs"));
    test::Spit(work_->File("stubs/lpstat"), "#!/bin/sh\necho Laser_A\necho Dot_1\n");
    fs::permissions(work_->File("stubs/lpstat"), fs::perms::owner_all);

    using Set = std::set<std::string>;
    struct Case {
        const char* line;
        Set offered;
        // With exact false, the listed words must be among those offered, and others may appear
        // too.
        bool exact;  // else: at least these
    };
    std::vector<std::string> types;
    // The type list is "0" to "16", the values expected after --type.
    for (int t = 0; t <= 16; ++t) {
        types.push_back(std::to_string(t));
    }
    // The cases cover these behaviours. "--summary=a" completes the value after '='. "print s"
    // offers only site.prj, since project arguments list .prj files and directories. "--png "
    // offers only directories. "show site.prj " offers nothing.
    const Case cases[] = {
        {"vintrel-batch ",
         {"calibrate", "groups", "import-analyses", "import-samples", "preview", "print", "report",
          "show", "types"},
         false},
        {"vintrel-batch --settings my.ini pr", {"preview", "print"}, true},
        {"vintrel-batch --", {"--help", "--settings", "--version"}, true},
        {"vintrel-batch print site.prj --d", {"--dpi", "--driver", "--dry-run", "--date"}, true},
        {"vintrel-batch print site.prj --",
         {"--pdf", "--printer", "--raw", "--png", "--one-job"},
         false},
        {"vintrel-batch print site.prj --summary ", {"replace", "append"}, true},
        {"vintrel-batch print site.prj --summary=a", {"append"}, true},
        {"vintrel-batch print site.prj --type ", Set(types.begin(), types.end()), true},
        {"vintrel-batch calibrate --type 1", {"1", "10", "11", "12", "13", "14", "15", "16"}, true},
        {"vintrel-batch print site.prj --driver ", {"0", "1", "2", "3", "4"}, true},
        {"vintrel-batch print site.prj --printer ", {"Laser_A", "Dot_1"}, true},
        {"vintrel-batch print ", {"site.prj", "other.prj", "out"}, true},
        {"vintrel-batch print s", {"site.prj"}, true},
        {"vintrel-batch print site.prj --pdf ",
         {"site.prj", "other.prj", "notes.txt", "list.csv", "out"},
         true},
        {"vintrel-batch print site.prj --png ", {"out"}, true},
        {"vintrel-batch groups ", {"out"}, true},
        {"vintrel-batch import-samples site.prj ", {"list.csv", "out"}, true},
        {"vintrel-batch show site.prj ", {}, true},
    };
    for (const Case& c : cases) {
        // Each line is completed in a fresh bash run from the scratch directory.
        auto r = Complete(dir.Path(), c.line);
        ASSERT_EQ(r.status, 0) << c.line << "\n" << r.err;
        std::vector<std::string> got = Lines(r.out);
        Set offered(got.begin(), got.end());
        if (c.exact) {
            EXPECT_EQ(offered, c.offered) << c.line;
        } else {
            for (const std::string& word : c.offered) {
                EXPECT_TRUE(offered.count(word)) << c.line << ": no " << word;
            }
        }
    }
}

}  // namespace
