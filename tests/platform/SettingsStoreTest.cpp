#include "platform/SettingsStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(SettingsStore, NamesIgnoreLetterCaseAndValuesRoundTrip) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    {
        SettingsStore s(path);
        EXPECT_EQ(s.GetString("Settings", "DefaultLine1", "Line 1"), "Line 1");
        EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 1), 1);
        ASSERT_TRUE(s.WriteString("Settings", "DefaultLine1", "Caf\xE9 site"));
        ASSERT_TRUE(s.WriteInt("Settings", "DefaultLabel", -3));
        ASSERT_TRUE(s.WriteString("LabelType\\Test", "LeftX", ".150"));
    }
    SettingsStore s(path);
    EXPECT_EQ(s.GetString("settings", "defaultline1", ""), "Caf\xE9 site");
    EXPECT_EQ(s.GetInt("SETTINGS", "DEFAULTLABEL", 0), -3);
    EXPECT_EQ(s.GetString("labeltype\\test", "leftx", ""), ".150");
    // The file is UTF-8 text a person can read.
    std::string text = test::Slurp(path);
    EXPECT_NE(text.find("[Settings]\nDefaultLine1=Caf\xC3\xA9 site\n"), std::string::npos);
    EXPECT_NE(text.find("[LabelType\\Test]\nLeftX=.150\n"), std::string::npos);
}

TEST(SettingsStore, ALineBreakInAValueCannotAddAnotherValue) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    std::string evil = "x\r\nDotPrinter=3\n[Other]\nA=\\1\x01";
    {
        SettingsStore s(path);
        ASSERT_TRUE(s.WriteString("Settings", "DefaultLine1", evil));
        ASSERT_TRUE(s.WriteInt("Settings", "DotPrinter", 1));
    }
    SettingsStore s(path);
    EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), evil);
    EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 9), 1);
    EXPECT_FALSE(s.Has("Other", "A"));
}

TEST(SettingsStore, WritesTheFileOnlyWhenAValueChanges) {
    test::TempDir dir;
    std::string path = dir.File("sub/Vintrel.ini");
    SettingsStore s(path);
    ASSERT_TRUE(s.WriteString("Settings", "A", "1"));  // makes the folder too
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    ASSERT_TRUE(s.WriteString("Settings", "a", "1"));  // same value: no write
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        SettingsStore::DeferWrites defer(s);
        s.WriteString("Settings", "B", "2");
        s.WriteString("Settings", "C", "3");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    SettingsStore back(path);
    EXPECT_EQ(back.GetString("Settings", "C", ""), "3");
}

TEST(SettingsStore, DoesNotOverwriteAFileItCouldNotRead) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    test::Spit(path, "[Settings]\nDefaultLine1=kept\n");
    chmod(path.c_str(), 0);
    SettingsStore s(path);
    EXPECT_FALSE(s.LastError().empty());
    EXPECT_FALSE(s.WriteString("Settings", "DefaultLine1", "new"));
    EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), "new");  // in force for this run
    chmod(path.c_str(), 0600);
    EXPECT_EQ(test::Slurp(path), "[Settings]\nDefaultLine1=kept\n");
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
    setenv("VINTREL_SETTINGS", "/tmp/x.ini", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/x.ini");
    unsetenv("VINTREL_SETTINGS");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/cfg/Quillory/Vintrel.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/home/u/.config/Quillory/Vintrel.ini");
}
