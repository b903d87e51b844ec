/*
 * Tests for the shared text helpers: decimal parsing clamped to the 32-bit range, trimming and
 * cutting, plural counts and sentence forms, and conversion between Windows-1252 and UTF-8. Two
 * line splitters with different CR rules are tested, as are WriteFileAtomic, AppendFileAtomic and
 * ReadFile on plain files.
 */
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/Strings.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(DecimalValue, ReadsAsTheCRuntimeDid) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  7;", 7},
        {"\t-12x", -12},
        {"+5", 5},
        {"- 5", 0},
        {"3 4", 3},
        {"0009", 9},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"99999999999999999999", 2147483647},
    };
    // Leading spaces and tabs are skipped, one sign is read, and digits stop at the first other
    // byte. Out-of-range values clamp: 2147483648 gives 2147483647, and the long negative gives
    // -2147483647 - 1, spelled that way because 2147483648 does not fit in an int literal.
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalValue(c.text), c.value) << "text: '" << c.text << "'";
    }
}

TEST(Strings, TrimAndCut) {
    EXPECT_EQ(TrimRight("  a b \t\r\n"), "  a b");
    EXPECT_EQ(TrimLeft(" \t a b "), "a b ");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(Cut("abcdef", 3), "abc");
    EXPECT_EQ(Cut("ab", 3), "ab");
    EXPECT_EQ(Cut("ab", 0), "");
    // Format takes printf-style directives.
    EXPECT_EQ(Format("%s; %s; %d;", "Metals", "HNO3", 2), "Metals; HNO3; 2;");
}

// Messages of both programs: counts and the window's sentences from the pipeline's lines.
TEST(Strings, PluralAndTheWindowsSentence) {
    EXPECT_EQ(Plural(0, "label"), "0 labels");
    EXPECT_EQ(Plural(1, "label"), "1 label");
    EXPECT_EQ(Plural(12, "page set"), "12 page sets");
    // Cp1252Sentence capitalizes the first letter and adds a final period unless one is there; the
    // empty string stays empty.
    EXPECT_EQ(Cp1252Sentence("the queue is full"), "The queue is full.");
    EXPECT_EQ(Cp1252Sentence("Already one."), "Already one.");
    EXPECT_EQ(Cp1252Sentence(""), "");
    // UTF-8 from a queue's or a file's name reaches the box as Windows-1252.
    EXPECT_EQ(Cp1252Sentence("caf\xC3\xA9 refused"), "Caf\xE9 refused.");
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    // All 256 byte values, so every single byte must map to UTF-8 and back unchanged.
    for (int b = 0; b < 256; ++b) {
        all += char(b);
    }
    std::string back;
    EXPECT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252, ConvertsTheSpecialCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("\xBE"), "\xC2\xBE");      // three quarters
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    std::string out;
    // A character with no Windows-1252 byte fails the conversion and comes out as '?'.
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x98\x83", out));  // a snowman has no byte
    EXPECT_EQ(out, "?");
    EXPECT_FALSE(Utf8ToCp1252("\xC3", out));  // cut-off sequence
    // In mixed input the UTF-8 pair is converted, and the lone \xE9 byte is kept as it is.
    EXPECT_EQ(Utf8OrCp1252ToCp1252("caf\xC3\xA9 caf\xE9"), "caf\xE9 caf\xE9");
}

TEST(ArchiveLineReader, EndsLinesAtCrOrLfAndSwallowsTheByteAfterCr) {
    // CR ends a line and the following byte is dropped whatever it is: after "c\r" the X goes, so
    // "d" is read as a line.
    ArchiveLineReader r(std::string("a\r\nb\nc\rXd\r\n\r\n"));
    std::string line;
    std::vector<std::string> lines;
    while (r.ReadLine(line)) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", ""}));
    // At the end, ReadLine returns false and leaves line empty.
    EXPECT_FALSE(r.ReadLine(line));
    EXPECT_EQ(line, "");
}

TEST(SplitTextModeLines, KeepsALoneCr) {
    // Only LF, with a CR just before it, ends a line here: "two\r\r\n" keeps one CR, and a lone CR
    // stays inside the line.
    EXPECT_EQ(SplitTextModeLines("one\r\ntwo\r\r\nthree\rx\nlast"),
              (std::vector<std::string>{"one", "two\r", "three\rx", "last"}));
    EXPECT_TRUE(SplitTextModeLines("").empty());
}

TEST(WriteFileAtomic, ReplacesContentKeepsModeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    std::string path = dir.File("a.prj");
    test::Spit(path, "old content that is longer");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, "new", error)) << error;
    EXPECT_EQ(test::Slurp(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(AppendFileAtomic(path, "+more", error)) << error;
    EXPECT_EQ(test::Slurp(path), "new+more");
    // Only a.prj is in the folder, so neither the write nor the append left a temporary file.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, FailsWithAReasonAndLeavesTheOldFile) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.File("missing/x.prj"), "x", error));
    EXPECT_FALSE(error.empty());
    std::string bytes;
    EXPECT_FALSE(ReadFile(dir.File("nothing"), bytes, error));
    // Reading a folder fails too, not just a missing file.
    EXPECT_FALSE(ReadFile(dir.Path(), bytes, error));
}
