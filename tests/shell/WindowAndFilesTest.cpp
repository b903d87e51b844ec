// The window rule, the recent-file list, the command line and the window title.

#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "shell/CommandLine.h"
#include "shell/DocumentTitle.h"
#include "shell/RecentFileList.h"
#include "shell/WindowGeometry.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// On a 1024 x 768 screen, 640 x 480 centres at (1024-640)/2 = 192 and (768-480)/2 = 144. 801 x 601
// gives 111.5 and 83.5, cut to 111 and 83, and 1027 gives -1.5, cut to -1.
TEST(WindowGeometry, OpensCentredAtTheRememberedSizeOnlyWhenResizable) {
    struct Case {
        const char* ini;
        int left, top, width, height;
        bool sizable;
    };
    const Case cases[] = {
        // First start: no settings at all.
        {"", 192, 144, 640, 480, false},
        // A stored size is not even read for a fixed window.
        {"[Settings]\nResizable=0\nWindowX=800\nWindowY=600\n", 192, 144, 640, 480, false},
        {"[Settings]\nResizable=1\nWindowX=801\nWindowY=601\n", 111, 83, 801, 601, true},
        // Wider than the screen: the quotient rounds toward zero.
        {"[Settings]\nResizable=1\nWindowX=1027\nWindowY=771\n", -1, -1, 1027, 771, true},
        // A size no window can have opens at the standard size.
        {"[Settings]\nResizable=1\nWindowX=0\nWindowY=-5\n", 192, 144, 640, 480, true},
    };
    for (const Case& c : cases) {
        SettingsStore store = SettingsStore::FromText(c.ini);
        AppSettings settings;
        settings.LoadSettings(store, "/tmp");
        // Only a stored size that is possible and resizable replaces 640 x 480; a zero or negative
        // size falls back but stays sizable.
        WindowGeometry g = WindowGeometry::AtStart(settings, 1024, 768);
        EXPECT_EQ(g.left, c.left) << c.ini;
        EXPECT_EQ(g.top, c.top) << c.ini;
        EXPECT_EQ(g.width, c.width) << c.ini;
        EXPECT_EQ(g.height, c.height) << c.ini;
        EXPECT_EQ(g.sizable, c.sizable) << c.ini;
    }
}

TEST(WindowGeometry, SizeRememberedAndWrittenOnlyWhenResizable) {
    // Fixed: closing changes nothing, and the 800 on disk is overwritten with 640 at exit.
    SettingsStore fixedStore = SettingsStore::FromText("[Settings]\nWindowX=800\n");
    AppSettings fixed;
    fixed.LoadSettings(fixedStore, "/tmp");
    // Ignored for a fixed window, so saving writes 640 x 480 over the stored 800.
    RememberWindowSize(fixed, 900, 700);
    fixed.SaveSettings(fixedStore);
    EXPECT_EQ(fixedStore.GetInt("Settings", "WindowX", 0), 640);
    EXPECT_EQ(fixedStore.GetInt("Settings", "WindowY", 0), 480);

    // Resizable: the next start opens at the size the window had.
    SettingsStore store = SettingsStore::FromText("[Settings]\nResizable=1\n");
    AppSettings first;
    first.LoadSettings(store, "/tmp");
    RememberWindowSize(first, 900, 700);
    first.SaveSettings(store);
    AppSettings next;
    next.LoadSettings(store, "/tmp");
    WindowGeometry g = WindowGeometry::AtStart(next, 1920, 1080);
    EXPECT_EQ(g.width, 900);
    EXPECT_EQ(g.height, 700);
    // (1920 - 900) / 2 = 510.
    EXPECT_EQ(g.left, 510);
}

TEST(RecentFileList, NewestFirstNoRepeatsFourAtMost) {
    RecentFileList list;
    // After 1 to 4 the list is 4, 3, 2, 1; adding 2 again moves it to the front, and 5 pushes 1
    // past the limit of four.
    for (const char* p : {"/a/1.prj", "/a/2.prj", "/a/3.prj", "/a/4.prj", "/a/2.prj", "/a/5.prj"}) {
        list.Add(p);
    }
    EXPECT_EQ(list.Paths(),
              (std::vector<std::string>{"/a/5.prj", "/a/2.prj", "/a/4.prj", "/a/3.prj"}));
    list.Remove("/a/4.prj");
    // Removing a path that is not listed changes nothing.
    list.Remove("/nowhere.prj");
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/a/5.prj", "/a/2.prj", "/a/3.prj"}));
}

TEST(RecentFileList, KeptInTheSettingsFile) {
    test::TempDir dir;
    std::string ini = dir.File("Vintrel.ini");
    {
        SettingsStore store(ini);
        RecentFileList list;
        list.Add("/p/old.prj");
        list.Add("/p/Café & Co.prj");
        // A path with no Windows-1252 form is dropped when written.
        list.Add("/p/日本.prj");  // no Windows-1252 text for it: not kept
        ASSERT_TRUE(list.WriteList(store));
    }
    {
        SettingsStore store(ini);
        RecentFileList list;
        list.ReadList(store);
        EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/Café & Co.prj", "/p/old.prj"}));
        // Only the file name is shown, with "&" doubled so it is not taken as a menu shortcut.
        EXPECT_EQ(list.MenuText(0), "&1 Café && Co.prj");
        // Fewer entries later: the old third value must not come back.
        list.Remove("/p/old.prj");
        ASSERT_TRUE(list.WriteList(store));
    }
    SettingsStore store(ini);
    RecentFileList list;
    list.ReadList(store);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/Café & Co.prj"}));
}

TEST(RecentFileList, TwoWindowsKeepEachOthersProjects) {
    test::TempDir dir;
    std::string ini = dir.File("Vintrel.ini");
    test::Spit(ini, "[Recent File List]\nFile1=/p/a.prj\nFile2=/p/b.prj\n");
    SettingsStore firstStore(ini), secondStore(ini);
    RecentFileList first, second;
    first.ReadList(firstStore);
    second.ReadList(secondStore);
    // Both windows start from a and b; the first writes one, a, b.
    first.Add("/p/one.prj");
    ASSERT_TRUE(first.WriteList(firstStore));
    second.Add("/p/two.prj");
    second.Remove("/p/a.prj");  // could not be opened there
    // The second window's write merges with the file instead of replacing it: its own two and b
    // come first, then one from the other window. The a it removed stays gone.
    ASSERT_TRUE(second.WriteList(secondStore));
    SettingsStore store(ini);
    RecentFileList list;
    list.ReadList(store);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/two.prj", "/p/b.prj", "/p/one.prj"}));
    // A window that opened nothing leaves the list as the others left it.
    RecentFileList idle;
    idle.ReadList(store);
    // Another writer adds File4 after the idle window read the list, and the idle window's write
    // keeps it.
    SettingsStore(ini).WriteString("Recent File List", "File4", "/p/later.prj");
    ASSERT_TRUE(idle.WriteList(store));
    EXPECT_EQ(SettingsStore(ini).GetString("Recent File List", "File4", ""), "/p/later.prj");
}

TEST(RecentFileList, SameFileNameInTwoFoldersShowsThePaths) {
    RecentFileList list;
    list.Add("/x/site.prj");
    list.Add("/y/site.prj");
    list.Add("/y/other.prj");
    // A unique file name shows alone, a name that appears in two folders shows its full path, and
    // the numbers follow the list's newest-first order.
    EXPECT_EQ(list.MenuText(0), "&1 other.prj");
    EXPECT_EQ(list.MenuText(1), "&2 /y/site.prj");
    EXPECT_EQ(list.MenuText(2), "&3 /x/site.prj");
}

TEST(CommandLine, Forms) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        A action;
        std::string file;
    };
    // -p or --print may stand before or after the file, and "--" ends the options so a name may
    // begin with '-'. Help wins over a file, and a missing file, an unknown option, two files or
    // an empty argument is an error.
    const Case cases[] = {
        {{}, A::New, ""},
        {{"site.prj"}, A::Open, "site.prj"},
        {{"-p", "site.prj"}, A::Print, "site.prj"},
        {{"site.prj", "-p"}, A::Print, "site.prj"},
        {{"--print", "/abs/site.prj"}, A::Print, "/abs/site.prj"},
        {{"--", "-odd.prj"}, A::Open, "-odd.prj"},
        {{"--help", "x.prj"}, A::Help, ""},
        {{"-h"}, A::Help, ""},
        {{"--version"}, A::Version, ""},
        {{"-p"}, A::Error, ""},
        {{"-x", "a.prj"}, A::Error, ""},
        {{"a.prj", "b.prj"}, A::Error, ""},
        {{""}, A::Error, ""},
    };
    for (const Case& c : cases) {
        CommandLine line = CommandLine::Parse(c.args);
        std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        // An error message is set exactly when the action is Error.
        EXPECT_EQ(line.error.empty(), c.action != A::Error) << shown;
    }
}

TEST(DocumentTitle, NameOrUntitled) {
    // The title shows the file name without its folder, and Untitled when there is no path.
    EXPECT_EQ(WindowTitle(""), "Untitled - Vintrel");
    EXPECT_EQ(WindowTitle("/home/crew/Site 4.prj"), "Site 4.prj - Vintrel");
    EXPECT_EQ(SaveChangesQuestion("/home/crew/Site 4.prj"), "Save changes to Site 4.prj?");
    EXPECT_EQ(SaveChangesQuestion(""), "Save changes to Untitled?");
}

}  // namespace
}  // namespace vintrel
