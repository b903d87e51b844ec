/*
 * Tests CSampleDoc, the project document. A new project takes its values from AppSettings, and the
 * setters mark the document modified only on a real change. ProjectBytes and WriteProject write a
 * CRLF project file that ReadProject and ReadProjectBytes read back. The reader tolerates short,
 * odd or damaged input, reporting through Reporter messages and the Damage list. The summary
 * report is checked for its text, its file name, and its append and replace modes. Each test uses
 * the fixture's settings, a CollectingReporter installed for the test, and a TempDir; project text
 * is built with Lines and Head, and options are compared as Fields rows.
 */
#include "project/CSampleDoc.h"

#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "printing/PrintRun.h"
#include "project/AppSettings.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vintrel;

namespace vintrel {
// Google Test looks for PrintTo in the type's own namespace, so a failing comparison of Damage()
// shows each entry as its line and text.
void PrintTo(const ProjectDamage& d, std::ostream* os) {
    *os << "line " << d.Line << ": " << d.What;
}
}  // namespace vintrel

namespace {

// Settings whose new-project values differ from the built-in ones, so a test can tell a value
// the file supplied from one it left alone.
AppSettings TestSettings() {
    // A new CSampleDoc and ResetToDefaults copy these in; the short options lines in
    // OptionsLineIsTakenApartFromTheFront expect label 12, bar code 0 and sequential numbers 1
    // from here.
    AppSettings s;
    s.DefaultLine1 = "Default 1";
    s.DefaultLine2 = "Default 2";
    s.DefaultLine3 = "Default 3";
    s.DefaultLine4 = "Default 4";
    s.DefaultSampledBy = "XX";
    s.DefaultLabel = 12;
    s.BarCode = 0;
    s.SequentialNumbers = 1;
    return s;
}

// Every line, the last included, ends in CR LF as the writer produces; an empty list gives an
// empty string.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l + "\r\n";
    }
    return out;
}

// A project file up to and including the options line.
std::string Head(const std::string& options = "0 0 9 1 1 1001 0 0") {
    // The first six lines of a project file; the default options give label type 9, bar code 1,
    // sequential numbers 1, start 1001, date 0 and time 0, and the two leading numbers are not
    // among the fields compared.
    return Lines({"Version 3.0.1", "L1", "L2", "L3", "L4", options});
}

// The six option values in the order they stand on the options line after its first two numbers;
// the defaulted == lets EXPECT_EQ compare whole rows.
struct Fields {
    int32_t labelType, barCodeOn, seqOn, seqStart, dateOn, timeOn;
    bool operator==(const Fields&) const = default;
};

Fields OptionsOf(const CSampleDoc& d) {
    return {d.GetLabelType(), d.GetBarCodeOn(), d.GetSeqOn(),
            d.GetSeqStart(),  d.GetDateOn(),    d.GetTimeOn()};
}

// Prints a row as it would stand on the options line, so a failing comparison shows both sides in
// that form.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.labelType << ' ' << f.barCodeOn << ' ' << f.seqOn << ' ' << f.seqStart << ' '
              << f.dateOn << ' ' << f.timeOn;
}

// tm_year counts from 1900 and tm_mon from 0; the report test later changes only the hour and
// looks for 17:07:03.
std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    return t;
}

class CSampleDocTest : public ::testing::Test {
protected:
    AppSettings settings = TestSettings();
    CollectingReporter reporter;
    // reporter is declared before scope, so it exists when the ScopedReporter installs it and is
    // destroyed only after the scope ends.
    ScopedReporter scope{reporter};
    test::TempDir dir;
};

}  // namespace

TEST_F(CSampleDocTest, NewProjectTakesTheSettingsAndResetKeepsThePath) {
    CSampleDoc doc(settings);
    EXPECT_EQ(doc.GetLine1(), "Default 1");
    EXPECT_EQ(doc.GetLine4(), "Default 4");
    EXPECT_EQ(doc.GetSampledBy(), "XX");
    // Label 12, bar code 0 and sequential numbers 1 come from TestSettings; TestSettings sets
    // neither the start of 1 nor the date and time values of 0.
    EXPECT_EQ(OptionsOf(doc), (Fields{12, 0, 1, 1, 0, 0}));
    EXPECT_TRUE(doc.FilePath.empty());
    EXPECT_FALSE(doc.IsModified());

    // A later change of the settings reaches the next new project.
    settings.DefaultLine1 = "Changed";
    doc.SetDateOn(1);
    doc.SetDateText("01/02/24");
    doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    doc.FilePath = "/jobs/site.prj";
    // The test expects ResetToDefaults to pick up the change made after construction and to clear
    // the date text, samples and analyses while keeping FilePath; NewProject then also clears the
    // path and the modified flag.
    doc.ResetToDefaults();
    EXPECT_EQ(doc.GetLine1(), "Changed");
    EXPECT_EQ(doc.GetDateOn(), 0);
    EXPECT_EQ(doc.GetDateText(), "");
    EXPECT_TRUE(doc.Samples.empty());
    EXPECT_TRUE(doc.Analyses.empty());
    EXPECT_EQ(doc.FilePath, "/jobs/site.prj");
    doc.NewProject();
    EXPECT_TRUE(doc.FilePath.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CSampleDocTest, SettersMarkModifiedOnlyWhenTheValueChanges) {
    struct Case {
        const char* name;
        std::function<void(CSampleDoc&)> same, differ;
    } cases[] = {
        {"Line1", [](CSampleDoc& d) { d.SetLine1("Default 1"); },
         [](CSampleDoc& d) { d.SetLine1("default 1"); }},
        {"Line2", [](CSampleDoc& d) { d.SetLine2("Default 2"); },
         [](CSampleDoc& d) { d.SetLine2("x"); }},
        {"Line3", [](CSampleDoc& d) { d.SetLine3("Default 3"); },
         [](CSampleDoc& d) { d.SetLine3(""); }},
        {"Line4", [](CSampleDoc& d) { d.SetLine4("Default 4"); },
         [](CSampleDoc& d) { d.SetLine4("Default 4 "); }},
        {"SampledBy", [](CSampleDoc& d) { d.SetSampledBy("XX"); },
         [](CSampleDoc& d) { d.SetSampledBy("JRK"); }},
        {"LabelType", [](CSampleDoc& d) { d.SetLabelType(12); },
         [](CSampleDoc& d) { d.SetLabelType(-1); }},
        {"BarCodeOn", [](CSampleDoc& d) { d.SetBarCodeOn(0); },
         [](CSampleDoc& d) { d.SetBarCodeOn(1); }},
        {"SeqOn", [](CSampleDoc& d) { d.SetSeqOn(1); }, [](CSampleDoc& d) { d.SetSeqOn(0); }},
        {"SeqStart", [](CSampleDoc& d) { d.SetSeqStart(1); },
         [](CSampleDoc& d) { d.SetSeqStart(100); }},
        {"DateOn", [](CSampleDoc& d) { d.SetDateOn(0); }, [](CSampleDoc& d) { d.SetDateOn(1); }},
        {"TimeOn", [](CSampleDoc& d) { d.SetTimeOn(0); }, [](CSampleDoc& d) { d.SetTimeOn(1); }},
    };
    // Each case gets a fresh document: 'same' writes the value the settings already gave, which
    // must not mark it, and 'differ' writes a value that differs even by letter case or a trailing
    // blank, which must.
    for (const auto& c : cases) {
        CSampleDoc doc(settings);
        c.same(doc);
        EXPECT_FALSE(doc.IsModified()) << c.name;
        c.differ(doc);
        EXPECT_TRUE(doc.IsModified()) << c.name;
    }

    CSampleDoc doc(settings);
    doc.SetDateText("01/02/24");
    doc.SetTimeText("10:15");
    // Date and time text set while their flags are 0 do not mark the document modified.
    EXPECT_FALSE(doc.IsModified());
    doc.SetDateOn(1);
    doc.SetTimeOn(1);
    doc.SetDateText("03/04/24");
    doc.SetTimeText("11:30");
    doc.SetDateOn(1);  // unchanged: the text stays
    EXPECT_EQ(doc.GetDateText(), "03/04/24");
    // Turning a flag off clears only its own text: the time text survives until SetTimeOn(0).
    doc.SetDateOn(0);
    EXPECT_EQ(doc.GetDateText(), "");
    EXPECT_EQ(doc.GetTimeText(), "11:30");
    doc.SetTimeOn(0);
    EXPECT_EQ(doc.GetTimeText(), "");
    // SetModifiedFlag(false) clears the flag that the calls above set.
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CSampleDocTest, WritesTheExampleProjectByteForByte) {
    CSampleDoc doc(settings);
    doc.SetLine1("Line 1");
    doc.SetLine2("Line 2");
    doc.SetLine3("Line 3");
    doc.SetLine4("Line 4");
    doc.SetLabelType(9);
    doc.SetBarCodeOn(1);
    doc.SetSeqOn(1);
    doc.SetSeqStart(1001);
    doc.SetSampledBy("JRK");
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    doc.Samples.push_back(std::make_unique<CSample>("MW-2", "Water"));
    // After version, lines and options come the analysis count with "name; preservative;
    // containers;" lines, the sample count with "name; matrix;" lines, and the sampler, each
    // ending in CR LF.
    EXPECT_EQ(doc.ProjectBytes(),
              "Version 3.0.1\r\nLine 1\r\nLine 2\r\nLine 3\r\nLine 4\r\n"
              "0 0 9 1 1 1001 0 0\r\n1\r\nMetals; HNO3; 2;\r\n"
              "2\r\nMW-1; Water;\r\nMW-2; Water;\r\nJRK\r\n");
    doc.Analyses.clear();
    doc.Samples.clear();
    // Empty lists still write their counts as 0.
    EXPECT_EQ(doc.ProjectBytes(),
              "Version 3.0.1\r\nLine 1\r\nLine 2\r\nLine 3\r\nLine 4\r\n"
              "0 0 9 1 1 1001 0 0\r\n0\r\n0\r\nJRK\r\n");
}

TEST_F(CSampleDocTest, RoundTripKeepsEveryFieldAndMatchesTheGoldenFile) {
    CSampleDoc doc(settings);
    // Non-ASCII bytes, leading and trailing blanks, an empty line, a negative label type and zero
    // or negative container counts must all survive the file unchanged.
    doc.SetLine1("Acme Env. \xE9tude");
    doc.SetLine2("  Site 4 ");
    doc.SetLine3("");
    doc.SetLine4("Task 7");
    doc.SetLabelType(-1);
    doc.SetBarCodeOn(1);
    doc.SetSeqOn(0);
    // The largest start that eight digits hold.
    doc.SetSeqStart(99999999);
    doc.SetDateOn(1);
    doc.SetTimeOn(1);
    doc.SetDateText("03/04/24");
    doc.SetTimeText("10:15");
    doc.SetSampledBy("J. R\xF6k");
    doc.Analyses.push_back(std::make_unique<CAnalyte>("  VOC 8260", "HCl", 3));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 0));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("TPH", "None", -2));
    doc.Samples.push_back(std::make_unique<CSample>("  MW-1", "Water"));
    doc.Samples.push_back(std::make_unique<CSample>("SB-2 (6-8 ft)", "Soil"));

    std::string path = dir.File("site.prj");
    std::string error;
    ASSERT_TRUE(doc.WriteProject(path, error)) << error;
    // The bytes must equal the stored golden file exactly, so any change to the written format
    // shows here.
    EXPECT_EQ(test::Slurp(path), test::Slurp(VINTREL_TEST_DATA "/roundtrip.prj"));
    EXPECT_EQ(doc.FilePath, path);
    // A successful write records the path and clears the modified flag.
    EXPECT_FALSE(doc.IsModified());

    CSampleDoc back(settings);
    // A value set before reading must be replaced, and the read leaves the document unmodified.
    back.SetLine1("something else");
    ASSERT_TRUE(back.ReadProject(path, error)) << error;
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.FilePath, path);
    EXPECT_EQ(back.GetLine1(), doc.GetLine1());
    EXPECT_EQ(back.GetLine2(), doc.GetLine2());
    EXPECT_EQ(back.GetLine3(), doc.GetLine3());
    EXPECT_EQ(back.GetLine4(), doc.GetLine4());
    EXPECT_EQ(back.GetSampledBy(), doc.GetSampledBy());
    EXPECT_EQ(OptionsOf(back), OptionsOf(doc));
    // Date and time text are not read back, even though both flags were on when the file was
    // written.
    EXPECT_EQ(back.GetDateText(), "");
    EXPECT_EQ(back.GetTimeText(), "");
    ASSERT_EQ(back.Analyses.size(), doc.Analyses.size());
    for (size_t i = 0; i < doc.Analyses.size(); ++i) {
        EXPECT_EQ(back.Analyses[i]->GetName(), doc.Analyses[i]->GetName());
        EXPECT_EQ(back.Analyses[i]->GetPreservative(), doc.Analyses[i]->GetPreservative());
        EXPECT_EQ(back.Analyses[i]->GetContainers(), doc.Analyses[i]->GetContainers());
    }
    ASSERT_EQ(back.Samples.size(), doc.Samples.size());
    for (size_t i = 0; i < doc.Samples.size(); ++i) {
        EXPECT_TRUE(CSample::IsSameEntry(*back.Samples[i], *doc.Samples[i])) << i;
    }
    EXPECT_TRUE(reporter.messages.empty());

    // A relative path is remembered as a full one.
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    EXPECT_TRUE(back.ReadProject("site.prj", error)) << error;
    ASSERT_EQ(::chdir(cwd), 0);
    std::free(cwd);
    // FilePath holds the absolute path even though a relative name was read.
    EXPECT_EQ(back.FilePath, path);
}

TEST_F(CSampleDocTest, OptionsLineIsTakenApartFromTheFront) {
    // Every value the writer can produce comes back, whatever its width.
    int row = 0;
    for (int32_t labelType : {-1, 0, 10}) {
        for (int32_t seqStart : {0, 1, 10, 100, 99999999}) {
            // Fifteen rows, three label types by five starts; row % 2, (row / 2) % 2, (row / 3) %
            // 2 and (row / 5) % 2 vary the four flags unevenly, e.g. row 5 gives bar code 1,
            // sequential numbers 0, date 1 and time 1.
            Fields f{labelType, row % 2, (row / 2) % 2, seqStart, (row / 3) % 2, (row / 5) % 2};
            ++row;
            CSampleDoc doc(settings);
            // Format writes each value at its own width, so -1, 0 and 99999999 check that the
            // reader does not rely on fixed columns.
            doc.ReadProjectBytes(Head(Format("0 0 %d %d %d %d %d %d", f.labelType, f.barCodeOn,
                                             f.seqOn, f.seqStart, f.dateOn, f.timeOn)) +
                                 Lines({"0", "0", "JRK"}));
            EXPECT_EQ(OptionsOf(doc), f);
            EXPECT_EQ(doc.GetSampledBy(), "JRK");
        }
    }

    // A line that stops early leaves the later fields at their new-project values
    // (label type 12, bar code 0, sequential numbers 1, start 1, date and time 0).
    struct Case {
        const char* options;
        // The int32 minimum is written -2147483647 - 1 because 2147483648 alone does not fit an
        // int before it is negated.
        Fields expected;
    } cases[] = {
        {"0 0 9 1", {9, 1, 1, 1, 0, 0}},
        {"0 0 9 1 0 2000", {9, 1, 0, 2000, 0, 0}},
        {"0 0 9", {9, 0, 1, 1, 0, 0}},
        {"0 0", {12, 0, 1, 1, 0, 0}},
        {"", {12, 0, 1, 1, 0, 0}},
        {"0 0 -12 1 1 -5 1 1", {-12, 1, 1, -5, 1, 1}},
        {"0 0 2147483647 1 1 -2147483648 1 0", {2147483647, 1, 1, -2147483647 - 1, 1, 0}},
        {"0   0\t 9   1 1   1001 0 1  ", {9, 1, 1, 1001, 0, 1}},
        // A flag's value is the whole number at the front, but only one byte of it goes.
        {"0 0 7 110 5", {7, 110, 10, 0, 5, 0}},
    };
    // Trace of "0 0 7 110 5": the bar code flag reads 110, but the reader moves on by only one
    // character, so sequential numbers read "10", the start reads "0" and the date flag reads 5;
    // the time flag is never reached and keeps 0.
    for (const auto& c : cases) {
        CSampleDoc doc(settings);
        doc.ReadProjectBytes(Head(c.options) + Lines({"0", "0", "JRK"}));
        EXPECT_EQ(OptionsOf(doc), c.expected) << "options line: '" << c.options << "'";
    }
    // None of these options lines, short or odd, produces a message.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CSampleDocTest, AFlagReadAsAnotherNumberIsSavedSoThatItReadsBack) {
    // Flags that a damaged file gave other values: saved and opened again, every option
    // keeps its meaning and the numbers after the flags stay where they were.
    for (const char* options : {"0 0 0 -1 1 0 0 0", "0 0 7 110 5", "0 0 3 9 -1 42 -7 1"}) {
        SCOPED_TRACE(options);
        CSampleDoc doc(settings);
        doc.ReadProjectBytes(Head(options) + Lines({"0", "0", "JRK"}));
        CSampleDoc again(settings);
        // These expectations need the writer to store a nonzero flag as 1: a 110 written back as
        // it is would again be read one character at a time and shift the start.
        again.ReadProjectBytes(doc.ProjectBytes());
        Fields before = OptionsOf(doc), after = OptionsOf(again);
        EXPECT_EQ(after.labelType, before.labelType);
        EXPECT_EQ(after.seqStart, before.seqStart);
        for (auto [was, now] : {std::pair{before.barCodeOn, after.barCodeOn},
                                {before.seqOn, after.seqOn},
                                {before.dateOn, after.dateOn},
                                {before.timeOn, after.timeOn}}) {
            EXPECT_EQ(now, was != 0 ? 1 : 0);
        }
        // Writing what was read back gives the same bytes, so the values settle after one save.
        EXPECT_EQ(again.ProjectBytes(), doc.ProjectBytes());
    }
}

TEST_F(CSampleDocTest, EveryCountedLineIsConsumedAndOddLinesAreSkippedOrSplit) {
    CSampleDoc doc(settings);
    // The analysis count 3 covers an empty line and two records; the sample count 4 covers a line
    // without a semicolon, two records and an empty line. Each count consumes its lines even when
    // some of them give no entry.
    doc.ReadProjectBytes(
        Head() + Lines({"3", "", "Metals; HNO3; 2;", "  VOC 8260 ;  HCl ; 1 ;", "4",
                        "no semicolon here", "  MW-1 ; Water ; extra", "MW;2; Water;", "", "JRK"}));
    ASSERT_EQ(doc.Analyses.size(), 2u);
    EXPECT_EQ(doc.Analyses[0]->GetName(), "Metals");
    EXPECT_EQ(doc.Analyses[1]->GetName(), "  VOC 8260");  // leading blanks stay
    // Only leading blanks of the name stay: "  HCl " becomes "HCl", and the name's trailing blank
    // is dropped.
    EXPECT_EQ(doc.Analyses[1]->GetPreservative(), "HCl");
    EXPECT_EQ(doc.Analyses[1]->GetContainers(), 1);
    ASSERT_EQ(doc.Samples.size(), 2u);
    // "  MW-1 ; Water ; extra" gives the name "  MW-1" and the matrix "Water"; text after the
    // second semicolon is dropped.
    EXPECT_EQ(doc.Samples[0]->GetName(), "  MW-1");
    EXPECT_EQ(doc.Samples[0]->GetMatrix(), "Water");
    // A semicolon in a name splits it there.
    EXPECT_EQ(doc.Samples[1]->GetName(), "MW");
    EXPECT_EQ(doc.Samples[1]->GetMatrix(), "2");
    EXPECT_EQ(doc.GetSampledBy(), "JRK");
    EXPECT_TRUE(reporter.messages.empty());

    // Zero and negative counts read no lines.
    CSampleDoc none(settings);
    // A negative count reads no lines, so the "0" after it is the sample count and JRK the
    // sampler.
    none.ReadProjectBytes(Head() + Lines({"-3", "0", "JRK"}));
    EXPECT_TRUE(none.Analyses.empty());
    EXPECT_TRUE(none.Samples.empty());
    EXPECT_EQ(none.GetSampledBy(), "JRK");

    // Any first line is accepted.
    CSampleDoc other(settings);
    // A version line other than the written one, and an options line holding only a label type,
    // are read without a message.
    other.ReadProjectBytes(Lines({"Version 2.0", "A", "B", "C", "D", "0 0 3", "0", "0", "JRK"}));
    EXPECT_EQ(other.GetLine1(), "A");
    EXPECT_EQ(other.GetLabelType(), 3);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CSampleDocTest, LineWithoutSecondSemicolonIsBadFormatButStillRead) {
    CSampleDoc doc(settings);
    // A line missing its second semicolon gets one "Bad format" error but still gives an entry; in
    // "VOC; 3" the preservative is empty and the containers come from the number at the front of
    // what follows the first semicolon.
    doc.ReadProjectBytes(
        Head() + Lines({"2", "Metals; HNO3", "VOC; 3", "2", "MW-1; Water", "MW-2; Soil;", "JRK"}));
    ASSERT_EQ(doc.Analyses.size(), 2u);
    EXPECT_EQ(doc.Analyses[0]->GetName(), "Metals");
    EXPECT_EQ(doc.Analyses[0]->GetPreservative(), "");
    EXPECT_EQ(doc.Analyses[0]->GetContainers(), 0);
    EXPECT_EQ(doc.Analyses[1]->GetPreservative(), "");
    EXPECT_EQ(doc.Analyses[1]->GetContainers(), 3);  // the number at the front of the rest
    ASSERT_EQ(doc.Samples.size(), 2u);
    EXPECT_EQ(doc.Samples[0]->GetName(), "MW-1");
    EXPECT_EQ(doc.Samples[0]->GetMatrix(), "");
    EXPECT_EQ(doc.Samples[1]->GetMatrix(), "Soil");
    EXPECT_EQ(doc.GetSampledBy(), "JRK");
    std::vector<Message> expected = {{"Analyte Group", "Bad format", MessageIcon::Error},
                                     {"Analyte Group", "Bad format", MessageIcon::Error},
                                     {"Sample Group", "Bad format", MessageIcon::Error}};
    // Messages come in file order, both analysis lines and then the sample line; "MW-2; Soil;" is
    // well formed and adds none.
    EXPECT_EQ(reporter.messages, expected);
}

TEST_F(CSampleDocTest, DamagedFilesReadWhatTheyHoldAndSaySo) {
    std::string junk;
    // A fixed seed and a linear congruential step give the same 8192 bytes on every run; each byte
    // is the top eight bits of the state.
    uint32_t x = 12345;
    for (int i = 0; i < 8192; ++i) {
        x = x * 1103515245 + 12345;
        junk += char(x >> 24);
    }
    std::string allBytes;
    // Every byte value from 0 to 255, four times over, so CR, LF, semicolons and digits all occur.
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 256; ++b) {
            allBytes += char(b);
        }
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string warning;  // the start of the message; empty for none
        // In "count beyond 32 bits" the twenty-digit count is reported as 2147483647, and the one
        // record present is still read.
        size_t analyses, samples;
    } cases[] = {
        {"empty file", "", "The file is empty.", 0, 0},
        {"only a version line", "Version 3.0.1\r\n",
         "The file ends early: the project lines or the options line are missing.", 0, 0},
        {"no counts", Head(), "The file ends early: the list of analyses is missing.", 0, 0},
        {"huge analysis count", Head() + Lines({"2147483647", "Metals; HNO3; 2;"}),
         "The file ends early: it announces 2147483647 analysis lines but holds 1.", 1, 0},
        {"count beyond 32 bits", Head() + Lines({"99999999999999999999", "Metals; HNO3; 2;"}),
         "The file ends early: it announces 2147483647 analysis lines but holds 1.", 1, 0},
        {"huge sample count", Head() + Lines({"0", "2147483647", "MW-1; Water;", "MW-2; Water;"}),
         "The file ends early: it announces 2147483647 sample lines but holds 2.", 0, 2},
        {"no sample count", Head() + Lines({"1", "Metals; HNO3; 2;"}),
         "The file ends early: the list of samples is missing.", 1, 0},
        {"no sampler line", Head() + Lines({"0", "1", "MW-1; Water;"}),
         "The file ends early: the sampler line is missing.", 0, 1},
        {"sampler line without an end", Head() + Lines({"0", "0"}) + "JRK", "", 0, 0},
        {"binary junk", junk, "", 0, 0},
        {"every byte", allBytes, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.messages.clear();
        std::string path = dir.File("damaged.prj");
        test::Spit(path, c.bytes);
        CSampleDoc doc(settings);
        std::string error;
        // ReadProject must succeed on every case: damage is reported as a warning, not as a
        // failure to open, and the document is left unmodified.
        ASSERT_TRUE(doc.ReadProject(path, error)) << error;
        EXPECT_FALSE(doc.IsModified());
        if (c.name == std::string("binary junk") || c.name == std::string("every byte")) {
            continue;  // only that it ends, and promptly
        }
        EXPECT_EQ(doc.Analyses.size(), c.analyses);
        EXPECT_EQ(doc.Samples.size(), c.samples);
        if (c.warning.empty()) {
            EXPECT_TRUE(reporter.messages.empty());
            EXPECT_EQ(doc.GetSampledBy(), "JRK");
        } else {
            ASSERT_EQ(reporter.messages.size(), 1u);
            // A warning is a single message titled "Sample Project" with a warning icon.
            EXPECT_EQ(reporter.messages[0],
                      (Message{"Sample Project", c.warning, MessageIcon::Warning}));
            EXPECT_EQ(doc.GetSampledBy(), "");  // missing texts read as empty
        }
    }

    // CR-only line ends: after a CR the next byte is consumed as well, as the Windows
    // program's reader did, so every line after the first loses its first byte.
    reporter.messages.clear();
    CSampleDoc doc(settings);
    // Each 'x' follows a CR and is swallowed with it, so the line texts come out whole.
    doc.ReadProjectBytes(
        "Version 3.0.1\rxLine 1\rxLine 2\rxLine 3\rxLine 4\r"
        "x0 0 9 1 1 1001 0 0\rx1\rxMetals; HNO3; 2;\rx0\rxJRK\r");
    EXPECT_EQ(doc.GetLine1(), "Line 1");
    EXPECT_EQ(doc.GetLine4(), "Line 4");
    EXPECT_EQ(OptionsOf(doc), (Fields{9, 1, 1, 1001, 0, 0}));
    ASSERT_EQ(doc.Analyses.size(), 1u);
    EXPECT_EQ(doc.GetSampledBy(), "JRK");
    EXPECT_TRUE(reporter.messages.empty());
}

// What the reader found wrong, line by line, for a caller that must not take a damaged
// project for the saved one. The window's messages stay as they were.
TEST_F(CSampleDocTest, DamageNamesTheLineAndWhatIsWrong) {
    // One line of 200000 bytes; the damage text quotes its first 80 and then "...".
    const std::string longName(200000, 'N');
    struct Case {
        const char* name;
        std::string bytes;
        // Each entry names the project-file line, counting from 1, with 0 for an empty file; e.g.
        // "a number of samples lower than its lines" puts the count 2 on the ninth line, so its
        // third sample, the twelfth line, would be taken as the sampler.
        std::vector<ProjectDamage> damage;
    } cases[] = {
        {"a sound file", Head() + Lines({"1", "Metals; HNO3; 2;", "1", "MW-1; Water;", "JRK"}), {}},
        {"an options line that stops early", Head("0 0 9 1") + Lines({"0", "0", "JRK"}), {}},
        {"an empty file", "", {{0, "the file is empty"}}},
        {"sample lines missing",
         Head() +
             Lines({"1", "Metals; HNO3; 2;", "6", "MW-1; Water;", "MW-2; Water;", "MW-3; Water;"}),
         {{12, "the file ends there: it announces 6 sample lines but holds 3"}}},
        {"the sampler line missing",
         Head() + Lines({"0", "0"}),
         {{8, "the file ends there: the sampler line is missing"}}},
        {"lines without their second semicolon",
         Head() + Lines({"1", "Metals; HNO3", "1", "MW-1; Water", "JRK"}),
         {{8,
           "the analysis line \"Metals; HNO3\" has one semicolon; it needs two (name; "
           "preservative; containers;)"},
          {10,
           "the sample line \"MW-1; Water\" has one semicolon; it needs two (name; "
           "matrix;)"}}},
        {"lines without a semicolon",
         Head() + Lines({"1", "Metals", "1", "MW-1", "JRK"}),
         {{8, "the analysis line \"Metals\" has no semicolon"},
          {10, "the sample line \"MW-1\" has no semicolon"}}},
        {"bad numbers",
         Head("0 0 9 x 1") + Lines({"1", "Metals; HNO3; two;", "1 sample", "MW-1; Water;", "JRK"}),
         {{6, "the options \"0 0 9 x 1\" are not all numbers"},
          {8,
           "the analysis line \"Metals; HNO3; two;\" has no number of containers after its "
           "second semicolon"},
          {9, "the number of samples \"1 sample\" is not a number"}}},
        // A count that disagrees with the record lines after it would leave labels out.
        {"a number of samples lower than its lines",
         Head() + Lines({"1", "Metals; HNO3; 2;", "2", "MW-1; Water;", "MW-2; Water;",
                         "MW-3; Water;", "MW-4; Water;", "JRK"}),
         {{9,
           "the number of samples is 2, but 4 sample lines follow (line 12 \"MW-3; Water;\" "
           "would be read as the sampler)"}}},
        {"a number of analyses lower than its lines",
         Head() + Lines({"1", "Metals; HNO3; 2;", "VOCs; HCl; 3;", "1", "MW-1; Water;", "JRK"}),
         {{7,
           "the number of analyses is 1, but more analysis lines follow: line 9 \"VOCs; HCl; "
           "3;\" stands where the number of samples belongs"}}},
        {"a number of analyses higher than its lines",
         Head() + Lines({"3", "Metals; HNO3; 2;", "VOCs; HCl; 3;", "1", "MW-1; Water;", "JRK"}),
         {{7, "the number of analyses is 3, but only 2 analysis lines follow"}}},
        {"a record line after the sampler",
         Head() + Lines({"0", "1", "MW-1; Water;", "JRK", "", "MW-2; Water;"}),
         {{12, "a record line after the sampler line, where the file ends"}}},
        {"container counts below 0 or beyond a label's number; 0 is legal",
         Head() + Lines({"5", "A; None; -1;", "B; None; 100000000;", "C; None; 0;",
                         "D; None; 99999999;", "E; None; 99999999999;", "0", "JRK"}),
         {{8, "the analysis line \"A; None; -1;\" has a negative number of containers"},
          {9,
           "the analysis line \"B; None; 100000000;\" has more containers than a label's "
           "number can carry (at most 99999999)"},
          {12,
           "the analysis line \"E; None; 99999999999;\" has more containers than a label's "
           "number can carry (at most 99999999)"}}},
        {"a huge line is quoted in part",
         Head() + Lines({"1", longName, "0", "JRK"}),
         {{8, "the analysis line \"" + std::string(80, 'N') + "...\" has no semicolon"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDoc doc(settings);
        // Container counts of 0 and 99999999 raise nothing; -1, 100000000 and 99999999999 each get
        // an entry at their own line. In "sample lines missing" the damage is placed on the
        // twelfth line, the last one the file holds.
        doc.ReadProjectBytes(c.bytes);
        EXPECT_EQ(doc.Damage(), c.damage);
    }
    // A new project, or a sound file read next, has none.
    CSampleDoc doc(settings);
    doc.ReadProjectBytes("");
    // The empty read left one entry; NewProject must drop it.
    doc.NewProject();
    EXPECT_TRUE(doc.Damage().empty());
}

TEST_F(CSampleDocTest, FailedOpenOrSaveLeavesTheDocumentAsItWas) {
    CSampleDoc doc(settings);
    doc.SetLine1("Unsaved work");
    doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    doc.FilePath = dir.File("old.prj");
    std::string error;

    std::string missing = dir.File("missing.prj");
    // A missing file's error names the path and the system's reason; a directory fails too, and
    // neither touches the document's lines, samples, path or modified flag.
    EXPECT_FALSE(doc.ReadProject(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(doc.ReadProject(dir.Path(), error));  // a directory
    EXPECT_NE(error.find(dir.Path()), std::string::npos) << error;
    EXPECT_EQ(doc.GetLine1(), "Unsaved work");
    EXPECT_EQ(doc.Samples.size(), 1u);
    EXPECT_EQ(doc.FilePath, dir.File("old.prj"));
    EXPECT_TRUE(doc.IsModified());

    std::string unwritable = dir.File("no-such-dir/new.prj");
    // A write into a directory that does not exist fails, keeps FilePath and the modified flag,
    // and creates no file.
    EXPECT_FALSE(doc.WriteProject(unwritable, error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
    EXPECT_EQ(doc.FilePath, dir.File("old.prj"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// ---- summary report ------------------------------------------------------------------------

namespace {

// The report's worked example: sequence numbers from 100, a printed date, two samples, Metals with
// 2 containers and VOC with 1.
void FillReportExample(CSampleDoc& doc) {
    doc.SetLine1("Harbor Fuels Inc.");
    doc.SetLine2("Former Bulk Terminal");
    doc.SetLine3("Project 24-0317");
    doc.SetLine4("Lab: Northgate");
    doc.SetSampledBy("JRK");
    doc.SetSeqOn(1);
    doc.SetSeqStart(100);
    doc.SetDateOn(1);
    doc.SetDateText("03/04/24");
    doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    doc.Samples.push_back(std::make_unique<CSample>("MW-2", "Water"));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("VOC", "HCl", 1));
}

// Splits on CR LF; every line must end in one, so text after the last CR LF fails the EXPECT while
// the lines before it are still returned.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

}  // namespace

TEST_F(CSampleDocTest, SummaryReportMatchesTheGoldenFileAndAppends) {
    CSampleDoc doc(settings);
    FillReportExample(doc);
    doc.FilePath = dir.File("site.prj");
    // true replaces; with FilePath site.prj the report goes to site.rpt beside it.
    ASSERT_TRUE(doc.WriteSummaryReport(true, FixedTime()));
    std::string golden = test::Slurp(VINTREL_TEST_DATA "/summary.rpt");
    std::string reportPath = dir.File("site.rpt");
    EXPECT_EQ(test::Slurp(reportPath), golden);

    // Append keeps the earlier report as it was; replace starts over.
    std::tm later = FixedTime();
    later.tm_hour = 17;
    // false appends: the first report stays byte for byte and a second one follows, starting with
    // the title line, whose 30 characters plus CR LF make the 32 compared.
    ASSERT_TRUE(doc.WriteSummaryReport(false, later));
    std::string both = test::Slurp(reportPath);
    ASSERT_GT(both.size(), golden.size());
    EXPECT_EQ(both.substr(0, golden.size()), golden);
    EXPECT_EQ(both.substr(golden.size(), 32), "Vintrel(TM) 3.0 Summary Report\r\n");
    EXPECT_NE(both.find("Print Time: 17:07:03\r\n"), std::string::npos);
    // Replacing again leaves a single report.
    ASSERT_TRUE(doc.WriteSummaryReport(true, FixedTime()));
    EXPECT_EQ(test::Slurp(reportPath), golden);

    // Append creates a missing file.
    doc.FilePath = dir.File("other.prj");
    ASSERT_TRUE(doc.WriteSummaryReport(false, FixedTime()));
    EXPECT_EQ(test::Slurp(dir.File("other.rpt")), golden);
    // None of these writes reports a message.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CSampleDocTest, SummaryReportVariants) {
    CSampleDoc doc(settings);
    FillReportExample(doc);
    doc.SetSeqOn(0);
    doc.SetDateOn(0);
    // With sequence numbers off no "Seq." line appears; with the date off the date line says Not
    // Printed.
    std::string text = doc.SummaryReportText(FixedTime());
    EXPECT_EQ(text.find("Seq."), std::string::npos);
    EXPECT_NE(text.find("\r\nLabel Date: Not Printed\r\n"), std::string::npos);

    doc.Samples.clear();
    std::vector<std::string> lines = ReportLines(doc.SummaryReportText(FixedTime()));
    // With no samples only the 13 heading lines remain, the last being the column heads.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Vintrel(TM) 3.0 Summary Report");
    EXPECT_EQ(lines[3], "\tHarbor Fuels Inc.");
    EXPECT_EQ(lines[12], "Sample  Containers  Analysis");

    // Numbers beyond 32 bits do not wrap; a count of 0, or a negative one, prints no labels,
    // so it shows no number and takes none.
    CSampleDoc big(settings);
    big.SetSeqOn(1);
    big.SetSeqStart(2147483647);
    big.Samples.push_back(std::make_unique<CSample>("S", "Soil"));
    big.Analyses.push_back(std::make_unique<CAnalyte>("Zero", "None", 0));
    big.Analyses.push_back(std::make_unique<CAnalyte>("Negative", "None", -2));
    big.Analyses.push_back(std::make_unique<CAnalyte>("Three", "None", 3));
    big.Analyses.push_back(std::make_unique<CAnalyte>("One", "None", 1));
    lines = ReportLines(big.SummaryReportText(FixedTime()));
    // That is 13 heading lines, the sample line, two lines for each analysis without labels, three
    // for each with labels (the third naming numbers), and a closing empty line: 25 in all.
    ASSERT_EQ(lines.size(), 13u + 1 + 2 * 2 + 2 * 3 + 1);
    EXPECT_EQ(lines[13], "1. S  Soil");
    EXPECT_EQ(lines[14], "            0       Zero");
    EXPECT_EQ(lines[16], "            -2       Negative");
    EXPECT_EQ(lines[18], "            3       Three");
    // Numbers run past 32 bits: 2147483647 plus Three's 3 containers ends at 2147483649, One then
    // takes 2147483650, and Zero and Negative take none.
    EXPECT_EQ(lines[20], "                        Seq. Nos: 2147483647 to 2147483649");
    EXPECT_EQ(lines[23], "                        Seq. No:  2147483650");
    EXPECT_EQ(lines[24], "");

    CSampleDoc negative(settings);
    negative.SetSeqOn(1);
    negative.SetSeqStart(-5);
    negative.Samples.push_back(std::make_unique<CSample>("S", "Soil"));
    negative.Analyses.push_back(std::make_unique<CAnalyte>("A", "None", 2));
    lines = ReportLines(negative.SummaryReportText(FixedTime()));
    // %08lld counts the sign in the width, so -5 prints as "-0000005"; two containers give -5 to
    // -4.
    EXPECT_EQ(lines[16], "                        Seq. Nos: -0000005 to -0000004");
}

TEST_F(CSampleDocTest, SummaryReportFileName) {
    CSampleDoc doc(settings);
    struct Case {
        const char* filePath;
        const char* report;
    } cases[] = {
        {"C:\\jobs\\site.prj", "C:\\jobs\\site.rpt"},
        {"/jobs/site.PRJ", "/jobs/site.rpt"},
        {"a.prj", "a.rpt"},
        // Any other name keeps all of itself: cutting four characters blindly gave
        // "site.pro.rpt" and, for "jb", "../edg.rpt".
        {"/jobs/site.project", "/jobs/site.project.rpt"},
        {"/home/edg/jb", "/home/edg/jb.rpt"},
        {"/jobs/site", "/jobs/site.rpt"},
        {"/jobs/odd.rpt", "/jobs/odd.rpt.rpt"},
        {".prj", "Untitled.rpt"},
        {"", "Untitled.rpt"},
    };
    for (const auto& c : cases) {
        doc.FilePath = c.filePath;
        // A .prj extension in either letter case becomes .rpt, any other name gets .rpt appended,
        // and Untitled.rpt is used when nothing stands before .prj or the path is empty.
        EXPECT_EQ(doc.SummaryReportPath(), c.report) << c.filePath;
    }

    // A project never saved writes Untitled.rpt in the current directory.
    doc.FilePath.clear();
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    // With an empty FilePath the relative name Untitled.rpt lands in the current directory, so the
    // test moves into the temporary one and back before checking.
    bool written = doc.WriteSummaryReport(true, FixedTime());
    ASSERT_EQ(::chdir(cwd), 0);
    std::free(cwd);
    EXPECT_TRUE(written);
    EXPECT_EQ(test::Slurp(dir.File("Untitled.rpt")).substr(0, 30),
              "Vintrel(TM) 3.0 Summary Report");
}

TEST_F(CSampleDocTest, SummaryReportThatCannotBeWrittenSaysCantOpen) {
    CSampleDoc doc(settings);
    FillReportExample(doc);
    // Replace and append report an unwritable place the same way: one message titled "Can't Open!"
    // whose text is the report path and which has no icon.
    for (bool replace : {true, false}) {
        reporter.messages.clear();
        doc.FilePath = dir.File("no-such-dir/site.prj");
        EXPECT_FALSE(doc.WriteSummaryReport(replace, FixedTime()));
        std::vector<Message> expected = {
            {"Can't Open!", dir.File("no-such-dir/site.rpt"), MessageIcon::None}};
        EXPECT_EQ(reporter.messages, expected);
    }

    // A report name that is the project file itself, through a symbolic or a hard link, is
    // refused: writing through it would replace the project.
    for (bool symbolic : {true, false}) {
        test::TempDir linked;
        std::string project = linked.File("site.prj");
        std::string error;
        ASSERT_TRUE(doc.WriteProject(project, error)) << error;
        std::string before = test::Slurp(project);
        if (symbolic) {
            // The symbolic link's target is relative, so it resolves to the project in the same
            // directory.
            std::filesystem::create_symlink("site.prj", linked.File("site.rpt"));
        } else {
            std::filesystem::create_hard_link(project, linked.File("site.rpt"));
        }
        // The overload taking an error string explains the refusal; the append call must refuse as
        // well, and the project's bytes stay unchanged.
        EXPECT_FALSE(doc.WriteSummaryReport(true, FixedTime(), error));
        EXPECT_NE(error.find("overwrite the project"), std::string::npos) << error;
        EXPECT_FALSE(doc.WriteSummaryReport(false, FixedTime(), error));
        EXPECT_EQ(test::Slurp(project), before);
    }
}

TEST_F(CSampleDocTest, SummaryReportNumbersAreThoseOnTheLabels) {
    // The run puts each sample's blank-analysis labels after its analyses, so they take
    // numbers too; the report must skip them to name the numbers the labels carry.
    CSampleDoc doc(settings);
    FillReportExample(doc);  // SeqStart 100; MW-1, MW-2; Metals x 2, VOC x 1
    // An analysis with 0 containers makes no labels, so the report must show no number for it
    // either.
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Empty", "None", 0));
    for (uint64_t blanks : {0u, 1u, 3u}) {
        SCOPED_TRACE(blanks);
        PrintRunInput in;
        in.Samples = doc.Samples.size();
        // The two blank samples are part of the run and are skipped below like blank analyses;
        // only the blank-analysis count is passed to the report.
        in.BlankSamples = 2;
        in.BlankAnalyses = blanks;
        for (const auto& a : doc.Analyses) {
            in.Containers.push_back(a->GetContainers());
        }
        in.SeqStart = doc.GetSeqStart();
        PrintRun run(in);
        // The numbers of each (sample, analysis), in run order, as the labels show them.
        std::vector<std::string> expected;
        // The expected lines come from the run itself: for each real label with Container 0, its
        // SequenceNumber starts the range and containers - 1 added to it ends it; one container
        // gives the single-number form.
        for (uint64_t l = 0; l < run.LabelCount(); ++l) {
            RunLabel label = *run.LabelAt(l);
            if (label.BlankSample || label.BlankAnalysis) {
                continue;
            }
            uint32_t k = uint32_t(doc.Analyses[label.Analysis]->GetContainers());
            if (label.Container == 0) {
                expected.push_back(
                    k == 1 ? Format("                        Seq. No:  %08lld",
                                    (long long)label.SequenceNumber)
                           : Format("                        Seq. Nos: %08lld to %08lld",
                                    (long long)label.SequenceNumber,
                                    (long long)label.SequenceNumber + k - 1));
            }
        }
        std::vector<std::string> shown;
        for (const std::string& line : ReportLines(doc.SummaryReportText(FixedTime(), blanks))) {
            if (line.find("Seq. No") != std::string::npos) {
                shown.push_back(line);
            }
        }
        // The analysis with no containers has no label and shows no number.
        EXPECT_EQ(shown, expected);
    }
    // The layout itself does not change: with blank analyses the lines are the same ones.
    EXPECT_EQ(ReportLines(doc.SummaryReportText(FixedTime(), 3)).size(),
              ReportLines(doc.SummaryReportText(FixedTime(), 0)).size());
}

TEST_F(CSampleDocTest, SummaryReportAppendsToALargeReportWithoutChangingIt) {
    // Larger than the pieces the old report is copied in, and not all text.
    std::string old;
    // About 3,000,000 bytes of numbered lines, each followed by one byte cycling through all 256
    // values, so the old report is neither small nor plain text.
    for (int i = 0; old.size() < 3'000'000; ++i) {
        old += Format("line %d\r\n", i);
        old += char(i & 0xFF);
    }
    CSampleDoc doc(settings);
    FillReportExample(doc);
    doc.FilePath = dir.File("site.prj");
    test::Spit(dir.File("site.rpt"), old);
    ASSERT_TRUE(doc.WriteSummaryReport(false, FixedTime()));
    std::string both = test::Slurp(dir.File("site.rpt"));
    // Appending must copy the old content exactly and add the new report text after it.
    EXPECT_EQ(both, old + doc.SummaryReportText(FixedTime()));
}
