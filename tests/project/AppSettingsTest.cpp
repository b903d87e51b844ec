/*
 * Checks how AppSettings loads from and saves to a SettingsStore file. On a first start it takes
 * its defaults, and it reads the window size only when Resizable is set. A folder found missing is
 * replaced by the start directory for the current run, while the stored path is kept. A save
 * writes only what this instance changed, so edits saved meanwhile by another window survive. Each
 * test writes its file into a TempDir, loads it through LoadSettings with a start directory, and
 * reads the result back through a fresh SettingsStore.
 */
#include "project/AppSettings.h"

#include "platform/SettingsStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vintrel;

TEST(AppSettings, FirstStartTakesTheDefaults) {
    test::TempDir dir;
    SettingsStore store(dir.File("Vintrel.ini"));
    AppSettings a;
    // The second argument is the start directory; with nothing stored, all three folder settings
    // take it.
    a.LoadSettings(store, dir.Path());
    EXPECT_EQ(a.WindowX, 640);
    EXPECT_EQ(a.WindowY, 480);
    EXPECT_EQ(a.Resizable, 0);
    EXPECT_EQ(a.DefaultLine1, "Line 1");
    EXPECT_EQ(a.DefaultLine4, "Line 4");
    EXPECT_EQ(a.DefaultSampledBy, "");
    EXPECT_EQ(a.DefaultLabel, 0);
    EXPECT_EQ(a.BarCode + a.SequentialNumbers + a.Summary + a.Date + a.Time, 0);
    EXPECT_EQ(a.DotPrinter, 1);
    EXPECT_EQ(a.SampleDir, dir.Path());
    EXPECT_EQ(a.AnalyteDir, dir.Path());
    EXPECT_EQ(a.ProjectDir, dir.Path());
}

TEST(AppSettings, WindowSizeIsReadOnlyWhenResizableAndAlwaysWritten) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    // WindowX=800 is stored but Resizable is absent, so the loaded width stays at the built-in
    // 640.
    test::Spit(path, "[Settings]\nWindowX=800\nSampleDir=" + dir.Path() +
                         "/gone\nAnalyteDir=" + dir.Path() + "/\nDotPrinter=2\n");
    SettingsStore store(path);
    AppSettings a;
    // The start directory "/start" is what the unusable SampleDir and AnalyteDir turn into below;
    // it is never checked for existence here.
    a.LoadSettings(store, "/start");
    EXPECT_EQ(a.WindowX, 640);
    EXPECT_EQ(a.SampleDir, "/start");   // deleted since the last run
    EXPECT_EQ(a.AnalyteDir, "/start");  // a trailing separator finds nothing
    EXPECT_EQ(a.DotPrinter, 2);
    ASSERT_TRUE(a.SaveSettings(store));
    SettingsStore back(path);
    // The window size is written on save even though the file's value was not read.
    EXPECT_EQ(back.GetInt("Settings", "WindowX", 0), 640);
    EXPECT_EQ(back.GetInt("Settings", "WindowY", 0), 480);
    // The stand-in is for this run: the user's paths stay as they were.
    EXPECT_EQ(back.GetString("Settings", "SampleDir", ""), dir.Path() + "/gone");
    EXPECT_EQ(back.GetString("Settings", "AnalyteDir", ""), dir.Path() + "/");
    // The "absent" default shows that the key was written with an empty value and not left out.
    EXPECT_EQ(back.GetString("Settings", "DefaultSampledBy", "absent"), "");

    // With Resizable=1 the stored 800 x 600 is taken as written.
    test::Spit(path, "[Settings]\nResizable=1\nWindowX=800\nWindowY=600\n");
    SettingsStore resizable(path);
    AppSettings b;
    b.LoadSettings(resizable, dir.Path());
    EXPECT_EQ(b.WindowX, 800);
    EXPECT_EQ(b.WindowY, 600);
}

TEST(AppSettings, ASaveWritesOnlyWhatThisProgramChanged) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    test::Spit(path, "[Settings]\nDefaultLine1=Start\nDotPrinter=1\nSummary=0\n");
    // mine reads the file before the second window saves, so its copy still holds
    // DefaultLine1=Start and DotPrinter=1.
    SettingsStore mine(path);
    AppSettings a;
    a.LoadSettings(mine, dir.Path());
    {
        // A second window changes two values and closes.
        SettingsStore theirs(path);
        AppSettings b;
        b.LoadSettings(theirs, dir.Path());
        b.DefaultLine1 = "Theirs";
        b.DotPrinter = 4;
        ASSERT_TRUE(b.SaveSettings(theirs));
    }
    a.Summary = 1;
    a.DotPrinter = 2;  // changed here too: the last writer wins
    ASSERT_TRUE(a.SaveSettings(mine));
    SettingsStore back(path);
    // mine never changed DefaultLine1, so its save leaves the second window's value in place.
    EXPECT_EQ(back.GetString("Settings", "DefaultLine1", ""), "Theirs");
    EXPECT_EQ(back.GetInt("Settings", "DotPrinter", 0), 2);
    EXPECT_EQ(back.GetInt("Settings", "Summary", 0), 1);
    EXPECT_EQ(back.GetInt("Settings", "WindowX", 0), 640);  // not stored yet: written
}

TEST(AppSettings, AMissingFolderIsStoodInForThisRunOnlyUnlessAnotherIsChosen) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    // The folder does not exist at the first load, so both settings naming it are found missing.
    const std::string share = dir.Path() + "/share/groups";  // not connected
    test::Spit(path, "[Settings]\nSampleDir=" + share + "\nAnalyteDir=" + share +
                         "\nProjectDir=" + dir.Path() + "\n");
    SettingsStore store(path);
    AppSettings a;
    a.LoadSettings(store, "/start");
    EXPECT_EQ(a.SampleDir, "/start");
    // The Missing fields keep the stored path that could not be found; ProjectDir exists, so its
    // field stays empty.
    EXPECT_EQ(a.MissingSampleDir, share);
    EXPECT_EQ(a.MissingAnalyteDir, share);
    EXPECT_EQ(a.MissingProjectDir, "");
    EXPECT_EQ(a.ProjectDir, dir.Path());
    // Options chose another folder for analyses: that is the user's choice now.
    a.AnalyteDir = dir.Path();
    ASSERT_TRUE(a.SaveSettings(store));
    SettingsStore back(path);
    // SampleDir was not changed during this run, so the save puts back the stored share path and
    // not "/start".
    EXPECT_EQ(back.GetString("Settings", "SampleDir", ""), share);
    EXPECT_EQ(back.GetString("Settings", "AnalyteDir", ""), dir.Path());

    // The share is back at the next start.
    std::filesystem::create_directories(share);
    AppSettings next;
    // Loading again from the same file, now that the share folder exists, gives the stored path
    // back and no missing entry.
    next.LoadSettings(back, "/start");
    EXPECT_EQ(next.SampleDir, share);
    EXPECT_EQ(next.MissingSampleDir, "");
}
