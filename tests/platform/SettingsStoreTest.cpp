/*
 * Tests for SettingsStore, which keeps values by section and name, reads them from an INI-style
 * text file and writes that file back. Each test opens a store on a path, or from text with
 * FromText, reads with GetString, GetInt and Has, writes with WriteString and WriteInt, and then
 * checks the file on disk. The tests cover names that ignore letter case, values with special
 * bytes that come back unchanged, writing only when a value changes and batching with DeferWrites.
 * They also cover refusing unreadable or foreign files, the default path from environment
 * variables, keeping hand-written lines, symlinks, and writers that merge each other's values.
 */
#include "platform/SettingsStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(SettingsStore, NamesIgnoreLetterCaseAndValuesRoundTrip) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    {
        SettingsStore s(path);
        EXPECT_EQ(s.GetString("Settings", "DefaultLine1", "Line 1"), "Line 1");
        EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 1), 1);
        // The byte \xE9 given here is stored as the UTF-8 pair C3 A9 and read back as \xE9, so
        // callers pass and get Windows-1252 text while the file holds UTF-8.
        ASSERT_TRUE(s.WriteString("Settings", "DefaultLine1", "Caf\xE9 site"));
        ASSERT_TRUE(s.WriteInt("Settings", "DefaultLabel", -3));
        // The section name holds a backslash, and the text check below shows it written to the
        // header as is.
        ASSERT_TRUE(s.WriteString("LabelType\\Test", "LeftX", ".150"));
    }
    SettingsStore s(path);
    // Sections and names match regardless of letter case, so lowercase and uppercase lookups find
    // what was written.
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
    // The value holds CR LF, LF, a section header, a backslash and a control byte; written raw, it
    // would start a DotPrinter line and an [Other] section when read back.
    std::string evil = "x\r\nDotPrinter=3\n[Other]\nA=\\1\x01";
    {
        SettingsStore s(path);
        ASSERT_TRUE(s.WriteString("Settings", "DefaultLine1", evil));
        ASSERT_TRUE(s.WriteInt("Settings", "DotPrinter", 1));
    }
    SettingsStore s(path);
    // The whole value comes back, the later write is the only DotPrinter, and no [Other] section
    // appears.
    EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), evil);
    EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 9), 1);
    EXPECT_FALSE(s.Has("Other", "A"));
}

TEST(SettingsStore, WritesTheFileOnlyWhenAValueChanges) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    SettingsStore s(path);
    ASSERT_TRUE(s.WriteString("Settings", "A", "1"));
    ASSERT_TRUE(std::filesystem::exists(path));
    // The file is removed, then the same value is written under another letter case; the file
    // staying absent shows that no write was made.
    std::filesystem::remove(path);
    ASSERT_TRUE(s.WriteString("Settings", "a", "1"));  // same value: no write
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        // While the DeferWrites object lives, writes change memory only. The file is written when
        // it goes out of scope, as the fresh store reading C shows.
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
    // Mode 0 makes the existing file unreadable, so the store cannot know its content.
    chmod(path.c_str(), 0);
    SettingsStore s(path);
    EXPECT_FALSE(s.OpenError().empty());
    // The write is refused, so the unread file is not replaced by one holding only the new value;
    // the value still applies in memory.
    EXPECT_FALSE(s.WriteString("Settings", "DefaultLine1", "new"));
    EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), "new");  // in force for this run
    chmod(path.c_str(), 0600);
    // Permissions are restored first so the content can be read to show it is untouched.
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

TEST(SettingsStore, ARewriteKeepsWhatTheUserWroteAndChangesOnlyChangedValues) {
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    // Hand-written: comments, blank lines, spacing, CR LF ends, an unknown section and name,
    // a name with a backslash, a section that appears twice, no end on the last line.
    const std::string original =
        "; my settings\r\n"
        "\r\n"
        "[Settings]\r\n"
        "  DefaultLine1 = Harbor Fuels   \r\n"
        "# keep this\r\n"
        "MyOwnNote=do not touch\r\n"
        "Back\\\\slash=1\r\n"
        "\r\n"
        "[Elsewhere]\r\n"
        "Thing=x\r\n"
        "[settings]\r\n"
        "DotPrinter=2";
    test::Spit(path, original);
    {
        SettingsStore s(path);
        ASSERT_EQ(s.OpenError(), "");
        EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), "Harbor Fuels");
        EXPECT_EQ(s.GetString("Settings", "Back\\slash", ""), "1");
        EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 0), 2);
        // Writing what is there already changes nothing, on disk or in the text.
        ASSERT_TRUE(s.WriteString("Settings", "DefaultLine1", "Harbor Fuels"));
        // Serialize returns the text the store would write. It matches original exactly, CR LF
        // ends and the unterminated last line included, so writing an unchanged value rewrites
        // nothing.
        EXPECT_EQ(s.Serialize(), original);
        // Set through lowercase names, only the value part of the existing line changes: its
        // indent and the spaces around '=' stay, and the old trailing spaces go.
        ASSERT_TRUE(s.WriteString("settings", "defaultline1", "Acme"));
        ASSERT_TRUE(s.WriteString("Settings", "Back\\slash", "2"));
        // BarCode is new. The expected text shows it added after DotPrinter in the last [settings]
        // section, with the file's CR LF and a line end given to the line before it.
        ASSERT_TRUE(s.WriteInt("Settings", "BarCode", 1));
        // A section the file lacks is added at the end after a blank line, with the file's CR LF
        // ends.
        ASSERT_TRUE(s.WriteString("LabelType\\Test", "NextY", "1.5"));
    }
    const std::string expected =
        "; my settings\r\n"
        "\r\n"
        "[Settings]\r\n"
        "  DefaultLine1 = Acme\r\n"
        "# keep this\r\n"
        "MyOwnNote=do not touch\r\n"
        "Back\\\\slash=2\r\n"
        "\r\n"
        "[Elsewhere]\r\n"
        "Thing=x\r\n"
        "[settings]\r\n"
        "DotPrinter=2\r\n"
        "BarCode=1\r\n"
        "\r\n"
        "[LabelType\\Test]\r\n"
        "NextY=1.5\r\n";
    EXPECT_EQ(test::Slurp(path), expected);
    // Read and rewritten again: the backslash name gains nothing, the file stays the same.
    for (int round = 0; round < 3; ++round) {
        SettingsStore s(path);
        ASSERT_TRUE(s.WriteString("Settings", "Back\\slash", std::to_string(round)));
        ASSERT_TRUE(s.WriteString("Settings", "Back\\slash", "2"));
        EXPECT_EQ(s.GetString("Settings", "Back\\slash", ""), "2");
    }
    EXPECT_EQ(test::Slurp(path), expected);
}

TEST(SettingsStore, NamesAndValuesOfEveryKindComeBackAsWritten) {
    // Names and values that contain the format's own characters: backslashes, '=', a leading '[',
    // ';' or '#', a tab, padding spaces, a lone \xE9 byte, CR LF, and the empty string.
    const std::string odd[] = {"a\\b", "\\\\",    " padded ",   "x=y",     "[not a section", ";no",
                               "#no",  "tab\tin", "C:\\data\\", "caf\xE9", "line\r\nbreak",  ""};
    SettingsStore s = SettingsStore::FromText("");
    for (const std::string& text : odd) {
        // The empty string is tried only as a value, never as a name.
        if (!text.empty()) {
            ASSERT_TRUE(s.WriteString("Odd", text, "name"));
        }
        ASSERT_TRUE(s.WriteString("Odd", "value", text));
        // Serialize followed by FromText is the round trip; the reparsed store must serialize to
        // the same text, so the escaping is stable.
        SettingsStore back = SettingsStore::FromText(s.Serialize());
        ASSERT_EQ(back.OpenError(), "") << s.Serialize();
        EXPECT_EQ(back.GetString("Odd", "value", "?"), text);
        if (!text.empty()) {
            EXPECT_EQ(back.GetString("Odd", text, "?"), "name") << text;
        }
        EXPECT_EQ(back.Serialize(), s.Serialize());
    }
}

TEST(SettingsStore, AFileThatIsNotASettingsFileIsRefusedAndLeftAlone) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a project file", "Version 3.0.1\r\nHarbor\r\n\r\n\r\n\r\n0 0 9 1 1 1 0 0\r\n",
         "line 1 is neither"},
        {"binary data",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "line 1 holds binary data"},
        {"a stray line", "[Settings]\nA=1\njust words\n", "line 3 is neither"},
        {"a name-less value", "[Settings]\n=1\n", "line 2 is neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.File("Vintrel.ini");
        test::Spit(path, c.bytes);
        SettingsStore s(path);
        // The error is the path, then "not a settings file: ", then the reason; find allows text
        // around it.
        EXPECT_NE(s.OpenError().find(path + ": not a settings file: " + c.reason),
                  std::string::npos)
            << s.OpenError();
        // The message stays on one line, whatever bytes the file held.
        EXPECT_EQ(s.OpenError().find('\n'), std::string::npos);
        EXPECT_FALSE(s.Has("Settings", "A"));
        // The run goes on with the values in memory; the file is never written.
        EXPECT_FALSE(s.WriteString("Settings", "DefaultLine1", "new"));
        EXPECT_EQ(s.GetString("Settings", "DefaultLine1", ""), "new");
        EXPECT_EQ(test::Slurp(path), c.bytes);
        // A store from text has no path, so its error begins directly with "not a settings file:
        // ".
        EXPECT_EQ(SettingsStore::FromText(c.bytes).OpenError().rfind("not a settings file: ", 0),
                  0u);
    }
    // A FIFO cannot be a settings file (reading it would wait for a writer); a folder neither.
    std::string fifo = dir.File("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both errors start with the path, then name the kind of node that was found.
    EXPECT_EQ(SettingsStore(fifo).OpenError(), fifo + ": is a FIFO, not a settings file");
    EXPECT_EQ(SettingsStore(dir.Path()).OpenError(),
              dir.Path() + ": is a folder, not a settings file");
}

TEST(SettingsStore, AMissingFolderIsAnErrorExceptForTheDefaultOne) {
    test::TempDir dir;
    std::string path = dir.File("typo/Vintrel.ini");
    SettingsStore s(path);
    // The error names both the file and the missing folder; the write then fails without creating
    // the folder.
    EXPECT_EQ(s.OpenError(), path + ": the folder " + dir.File("typo") + " does not exist");
    EXPECT_FALSE(s.WriteInt("Settings", "DotPrinter", 2));
    EXPECT_FALSE(std::filesystem::exists(dir.File("typo")));

    // The default file under the configuration folder makes its Quillory folder.
    unsetenv("VINTREL_SETTINGS");
    // With XDG_CONFIG_HOME set to the temp folder, the default file is <dir>/Quillory/Vintrel.ini,
    // and its Quillory folder does not exist yet.
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    std::unique_ptr<SettingsStore> byDefault = SettingsStore::OpenDefault();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(byDefault->OpenError(), "");
    EXPECT_TRUE(byDefault->WriteInt("Settings", "DotPrinter", 2));
    // A new file gets LF line ends, with the section header first.
    EXPECT_EQ(test::Slurp(dir.File("Quillory/Vintrel.ini")), "[Settings]\nDotPrinter=2\n");
    // VINTREL_SETTINGS names the user's own file: its folder is not made.
    setenv("VINTREL_SETTINGS", path.c_str(), 1);
    // The same missing folder, named through VINTREL_SETTINGS, is an error again.
    EXPECT_NE(SettingsStore::OpenDefault()->OpenError(), "");
    unsetenv("VINTREL_SETTINGS");
}

TEST(SettingsStore, AFailedWriteIsToldToTheOwnerOnce) {
    test::TempDir dir;
    std::string folder = dir.File("gone");
    std::filesystem::create_directory(folder);
    SettingsStore s(folder + "/Vintrel.ini");
    std::vector<std::string> told;
    s.OnWriteFailure([&](const std::string& error) { told.push_back(error); });
    // The first write succeeds, so the file exists; removing its folder then makes every later
    // write fail.
    ASSERT_TRUE(s.WriteInt("Settings", "DotPrinter", 1));
    std::filesystem::remove_all(folder);  // root can write anywhere, but not into nothing
    EXPECT_FALSE(s.WriteInt("Settings", "DotPrinter", 2));
    EXPECT_FALSE(s.WriteInt("Settings", "BarCode", 1));
    {
        SettingsStore::DeferWrites defer(s);
        s.WriteInt("Settings", "Date", 1);
    }
    // Two failing writes, the deferred write and this Flush all fail, yet the callback below has
    // been called only once.
    EXPECT_FALSE(s.Flush());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], folder + "/Vintrel.ini: No such file or directory");
    EXPECT_TRUE(s.WriteFailed());
    // The failed writes still took effect in memory: the second DotPrinter value is read back.
    EXPECT_EQ(s.GetInt("Settings", "DotPrinter", 0), 2);

    // A file refused when read is told as soon as someone listens, and only then.
    std::string prj = dir.File("site.prj");
    test::Spit(prj, "Version 3.0.1\r\n");
    // The file is not a settings file, so the store is refused when it is read.
    SettingsStore refused(prj);
    told.clear();
    refused.WriteInt("Settings", "DotPrinter", 1);
    refused.OnWriteFailure([&](const std::string& error) { told.push_back(error); });
    refused.WriteInt("Settings", "DotPrinter", 2);
    ASSERT_EQ(told.size(), 1u);
    // After a listener is set and another write fails, told holds exactly one message, and it is
    // the open error.
    EXPECT_EQ(told[0], refused.OpenError());
}

TEST(SettingsStore, InMemoryStoresAndDevicesNeverMakeAFile) {
    test::TempDir dir;
    // Parsed from text, written and flushed: nothing on disk, not even in the current folder.
    std::filesystem::path cwd = std::filesystem::current_path();
    // Working inside the empty temp folder catches a store that would write a file relative to the
    // current folder.
    std::filesystem::current_path(dir.Path());
    SettingsStore memory = SettingsStore::FromText("[Settings]\nDefaultLine1=From text\n");
    // A store from text reports InMemory with an empty Path; its writes and Flush succeed without
    // touching the disk.
    EXPECT_TRUE(memory.InMemory());
    EXPECT_EQ(memory.Path(), "");
    EXPECT_EQ(memory.GetString("Settings", "DefaultLine1", ""), "From text");
    EXPECT_TRUE(memory.WriteString("Settings", "DefaultLine1", "Changed"));
    EXPECT_TRUE(memory.Flush());
    EXPECT_EQ(memory.Serialize(), "[Settings]\nDefaultLine1=Changed\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // The working folder is process-wide state, so it is restored for the tests that follow.
    std::filesystem::current_path(cwd);

    // /dev/null reads as empty and takes every write, and stays the device it was.
    SettingsStore null("/dev/null");
    EXPECT_EQ(null.OpenError(), "");
    EXPECT_TRUE(null.WriteString("Settings", "DefaultLine1", "gone"));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(SettingsStore, ALinkedSettingsFileStaysALink) {
    test::TempDir dir;
    std::string real = dir.File("dotfiles/Vintrel.ini"), link = dir.File("Vintrel.ini");
    std::filesystem::create_directory(dir.File("dotfiles"));
    test::Spit(real, "[Settings]\nDotPrinter=1\n");
    std::filesystem::create_symlink("dotfiles/Vintrel.ini", link);
    SettingsStore s(link);
    // The write goes through the relative link to the real file, and the link stays a link.
    ASSERT_TRUE(s.WriteInt("Settings", "DotPrinter", 3));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::Slurp(real), "[Settings]\nDotPrinter=3\n");
}

TEST(SettingsStore, TwoProgramsKeepEachOthersValues) {
    // A window read the file at start; vintrel-batch calibrate --save and a second window
    // write it afterwards. The window's next write keeps their values and its own.
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    test::Spit(path, "; mine\n[Settings]\nDotPrinter=1\nDefaultLine1=Old\n");
    // The window reads the file here, before the other store writes to it.
    SettingsStore window(path);
    {
        SettingsStore batch(path);
        ASSERT_TRUE(batch.WriteString("Calibration\\PDF", "OffsetX", "0.05"));
        ASSERT_TRUE(batch.WriteInt("Settings", "DotPrinter", 3));
    }
    // This write keeps batch's values and the comment line, so the window does not write back its
    // own stale copy of the file.
    ASSERT_TRUE(window.WriteString("Settings", "DefaultLine1", "Window"));
    SettingsStore back(path);
    EXPECT_EQ(back.GetString("Calibration\\PDF", "OffsetX", ""), "0.05");
    EXPECT_EQ(back.GetInt("Settings", "DotPrinter", 0), 3);
    EXPECT_EQ(back.GetString("Settings", "DefaultLine1", ""), "Window");
    EXPECT_EQ(test::Slurp(path).rfind("; mine\n", 0), 0u);
    // What the others wrote is what the window reads from then on; the same value written
    // by both: the last writer wins.
    EXPECT_EQ(window.GetString("Calibration\\PDF", "OffsetX", ""), "0.05");
    // The window overwrites batch's DotPrinter of 3 with 2.
    ASSERT_TRUE(window.WriteInt("Settings", "DotPrinter", 2));
    EXPECT_EQ(SettingsStore(path).GetInt("Settings", "DotPrinter", 0), 2);
}

TEST(SettingsStore, WritersAtTheSameTimeLoseNoValue) {
    // Each write reads the file again and replaces it under a lock on the folder: without
    // the lock, two writers interleaving would drop each other's new values.
    test::TempDir dir;
    std::string path = dir.File("Vintrel.ini");
    // Each thread uses its own store on the same path and writes 60 names in its own section, so
    // any lost update shows up as a missing name.
    auto writer = [&path](const char* section) {
        SettingsStore store(path);
        for (int i = 0; i < 60; ++i) {
            store.WriteInt(section, "V" + std::to_string(i), i);
        }
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    SettingsStore back(path);
    for (const char* section : {"A", "B"}) {
        for (int i = 0; i < 60; ++i) {
            // The default of -1 tells a missing name apart from a stored value, since stored
            // values run from 0 to 59.
            EXPECT_EQ(back.GetInt(section, "V" + std::to_string(i), -1), i) << section << i;
        }
    }
}
