/*
 * Checks the control bytes and text that a label produces for dot-matrix printing. A table gives
 * the six expected codes for each type and driver, and ExpectCodes compares a CLabelLayout against
 * one row as hex text. PaperFeed replays a byte stream through a model of line spacing, so a test
 * can check that a whole label advances the paper by exactly the layout's pitch. Further tests pin
 * exact bytes, underscore fields for blank values, date and number placement, and whole jobs read
 * from files in the test data folder.
 */
#include "labels/CLabel.h"

#include "LabelTestSupport.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vintrel;
using vintrel::test::Hex;
using vintrel::test::ScopedSettings;
using vintrel::test::ToHex;

namespace {

// Each test gets its own empty settings file as the application's store, so layouts that read or
// write settings never touch the user's file; the previous store returns when the test ends.
class DotMatrixTest : public ::testing::Test {
protected:
    ScopedSettings settings_;
};

// Ten blanks: the indent that comes before every text line in the expected output.
const std::string kTen(10, ' ');

// One expected row: the label type, the driver number and six byte strings in blank-separated hex
// pairs, in the order ExpectCodes checks them; an empty string means the layout must return no
// bytes for that code.
struct CodeRow {
    int type, driver;
    const char *init, *pitch, *header, *projectEnd, *body, *trailer;
};

// Hex bytes of the six codes, straight from the printers' command tables.
const CodeRow kCodeRows[] = {
    // type 1
    {1, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "1B 41 0C 0A", "0A 0A"},
    {1, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0A 0A", "0A 0A"},
    {1, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0C 0D 1B 32 0A", "0A 0A"},
    {1, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0C 0A", "0A 0A"},
    // type 2
    {2, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "1B 41 10 0A", "1B 33 4E 0A 0A 0A 0A"},
    {2, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0A", "1B 33 3F 0A 0A 0A 0A"},
    {2, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 10 0D 1B 32 0A",
     "1B 33 4E 0A 0A 0A 0A"},
    {2, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 10 0A", "1B 33 4E 0A 0A 0A 0A"},
    // type 3
    {3, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    {3, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0C 0A", "1B 33 30 0A 0A"},
    {3, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0D 1B 32 0A",
     "1B 41 1A 0A 1B 32 0A"},
    {3, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    // types 4 and 6
    {4, 0, "1B 40 0D", "1B 21 04 0D", "1B 41 0A 0D", "0D", "1B 41 0E 0A", "1B 41 0B 0A 0A"},
    {4, 1, "1B 32 0D", "0F 0D", "1B 41 08 0D", "0D", "1B 41 0C 0A", "1B 41 09 0A 0A"},
    {4, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "1B 41 0A 0D 1B 32 0D", "0D", "1B 41 0E 0D 1B 32 0A",
     "1B 41 0B 0D 1B 32 0A 0A"},
    {4, 3, "1B 32 0D", "0F 0D", "1B 41 0A 0D", "0D", "1B 41 0E 0A", "1B 41 0B 0A 0A"},
    {6, 0, "1B 40 0D", "1B 21 04 0D", "1B 41 0A 0D", "0D", "1B 41 0E 0A", "1B 41 0B 0A 0A"},
    {6, 1, "1B 32 0D", "0F 0D", "1B 41 08 0D", "0D", "1B 41 0C 0A", "1B 41 09 0A 0A"},
    {6, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "1B 41 0A 0D 1B 32 0D", "0D", "1B 41 0E 0D 1B 32 0A",
     "1B 41 0B 0D 1B 32 0A 0A"},
    {6, 3, "1B 32 0D", "0F 0D", "1B 41 0A 0D", "0D", "1B 41 0E 0A", "1B 41 0B 0A 0A"},
    // types 5 and 7
    {5, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    {5, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0C 0A", "1B 41 10 0A 0A"},
    {5, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0D 1B 32 0A",
     "1B 41 14 0D 1B 32 0A 0A"},
    {5, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    {7, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    {7, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0C 0A", "1B 41 10 0A 0A"},
    {7, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0D 1B 32 0A",
     "1B 41 14 0D 1B 32 0A 0A"},
    {7, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "1B 41 0E 0A", "1B 41 14 0A 0A"},
    // the Test type: driver codes and the project end only
    {0, 0, "1B 40 0D", "1B 21 04 0D", "", "0A 0D", "", ""},
    {0, 1, "1B 32 0D", "0F 0D", "", "0A 0D", "", ""},
    {0, 2, "1B 41 0C 0D 1B 32 0D", "0F 0D", "", "0A 0D", "", ""},
    {0, 3, "1B 32 0D", "0F 0D", "", "0A 0D", "", ""},
};

// Both sides are turned into hex text before comparing, so a mismatch prints byte values instead
// of control characters, and each of the six codes fails on its own line.
void ExpectCodes(const CLabelLayout& l, const CodeRow& r) {
    EXPECT_EQ(ToHex(l.InitCode()), ToHex(Hex(r.init)));
    EXPECT_EQ(ToHex(l.PitchCode()), ToHex(Hex(r.pitch)));
    EXPECT_EQ(ToHex(l.HeaderCode()), ToHex(Hex(r.header)));
    EXPECT_EQ(ToHex(l.ProjectEnd()), ToHex(Hex(r.projectEnd)));
    EXPECT_EQ(ToHex(l.BodyCode()), ToHex(Hex(r.body)));
    EXPECT_EQ(ToHex(l.TrailerCode()), ToHex(Hex(r.trailer)));
}

// How far a printer of the driver's command set moves the paper for a byte stream, in
// inches: ESC A n is n/72 inch (n/60 on a 24-pin Epson; on the Proprinter it waits for
// ESC 2), ESC 3 n is n/216 (n/180), ESC 2 is 1/6 inch on Epsons, ESC @ resets to 1/6.
double PaperFeed(const std::string& bytes, int driver) {
    // Driver 1 uses the 60 and 180 divisors, and driver 2 holds ESC A back until ESC 2; every
    // other driver follows the 72 and 216 rules.
    const bool epson24 = driver == 1;
    const bool proprinter = driver == 2;
    // spacing is the advance per line feed, pending is the last ESC A amount waiting for ESC 2,
    // and fed is the total so far; both spacings start at 1/6 inch.
    double spacing = 1.0 / 6, pending = 1.0 / 6, fed = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a line feed moves the paper, by the spacing in force; carriage returns and text
        // bytes add nothing.
        if (bytes[i] == '\n') {
            fed += spacing;
        } else if (bytes[i] == '\x1B' && i + 1 < bytes.size()) {
            // The byte after ESC is the command; the index moves past it so it is not read again
            // as text.
            char command = bytes[++i];
            if (command == '@') {
                spacing = 1.0 / 6;
            } else if (command == '2') {
                // On driver 2, ESC 2 applies the amount the last ESC A stored, or 1/6 inch if
                // there was none; on other drivers it resets to 1/6.
                spacing = proprinter ? pending : 1.0 / 6;
            } else if (command == 'A' || command == '3' || command == '!') {
                // Each of these commands takes one argument byte, read as unsigned so values above
                // 127 stay positive; ESC ! is consumed and leaves the spacing alone.
                int n = static_cast<unsigned char>(bytes[++i]);
                if (command == 'A') {
                    // For example, n = 36 gives 36/72 = 0.5 inch, or 36/60 = 0.6 inch on driver 1.
                    pending = n / (epson24 ? 60.0 : 72.0);
                    // Other drivers apply ESC A at once; driver 2 only records it for the next ESC
                    // 2.
                    if (!proprinter) {
                        spacing = pending;
                    }
                } else if (command == '3') {
                    // ESC 3 sets the spacing directly on every driver: n = 54 gives 54/216 = 0.25
                    // inch.
                    spacing = n / (epson24 ? 180.0 : 216.0);
                }
            }
        }
    }
    // Total inches moved; a stream with no line feeds gives 0.
    return fed;
}

}  // namespace

// Each row is checked after a new layout is switched from its default driver to the row's driver,
// so the codes must follow SetDriver and not only the constructor.
TEST_F(DotMatrixTest, CodesOfEveryDotMatrixTypeAndDriver) {
    for (const auto& r : kCodeRows) {
        SCOPED_TRACE("type " + std::to_string(r.type) + " driver " + std::to_string(r.driver));
        CLabelLayout layout(r.type);
        EXPECT_EQ(layout.InitCode(), "");  // a new layout has the Windows driver
        layout.SetDriver(r.driver);
        ExpectCodes(layout, r);
    }
}

// Every type from 0 to 17 with driver 4, and types 8 to 17 with drivers 0 to 3, must give six
// empty codes; types 0 to 7 with drivers 0 to 3 are skipped because the table covers them.
TEST_F(DotMatrixTest, WindowsDriverAndLaserTypesHaveNoCodes) {
    const CodeRow none = {0, 0, "", "", "", "", "", ""};
    for (int type = 0; type <= 17; ++type) {
        for (int driver = 0; driver <= 4; ++driver) {
            if (type <= 7 && driver < 4) {
                continue;
            }
            SCOPED_TRACE("type " + std::to_string(type) + " driver " + std::to_string(driver));
            CLabelLayout layout(type);
            layout.SetDriver(driver);
            ExpectCodes(layout, none);
        }
    }
}

// Codes are recomputed on every SetType and SetDriver call: leaving a type must drop its codes,
// and returning to a dot-matrix type must bring its row back.
TEST_F(DotMatrixTest, CodesFollowTheCurrentTypeAndDriver) {
    CLabelLayout layout(2);
    layout.SetDriver(0);
    layout.SetType(9);  // laser: nothing left over from type 2
    ExpectCodes(layout, {0, 0, "", "", "", "", "", ""});
    layout.SetType(4);
    // Row 12 is type 4 with driver 0.
    ExpectCodes(layout, kCodeRows[12]);
    layout.SetType(0);  // the Test type: no type codes of type 4
    // Row 28 is type 0 with driver 0.
    ExpectCodes(layout, kCodeRows[28]);
    layout.SetType(2);
    layout.SetDriver(4);
    // Driver 4 clears every code, even on a dot-matrix type.
    ExpectCodes(layout, {0, 0, "", "", "", "", "", ""});
    // A driver number beyond the list sets the project end and nothing else.
    layout.SetDriver(9);
    ExpectCodes(layout, {0, 0, "", "", "", "0A 0D", "", ""});
}

// For every dot-matrix type and driver, the line feeds in the full label text, replayed by
// PaperFeed, must add up to the layout's next-label distance within 1e-9 inch.
TEST_F(DotMatrixTest, EveryLabelFeedsExactlyItsPitch) {
    for (int type = 1; type <= 7; ++type) {
        for (int driver = 0; driver <= 3; ++driver) {
            SCOPED_TRACE("type " + std::to_string(type) + " driver " + std::to_string(driver));
            CLabel label(type, "Client", "Site", "Three", "Four", "JS");
            label.SetDriver(driver);
            // Numbering is switched on with 42, so types that print a sequence number include that
            // line in the feed.
            label.SetNumbering(true, false, 42);
            EXPECT_NEAR(PaperFeed(label.GetDotMatrixText(), driver),
                        label.GetLayout().Inches(Geo::NextY), 1e-9);
        }
    }
}

TEST_F(DotMatrixTest, Type1LabelByteForByte) {
    CLabel label(1, "", "", "", "", "");
    label.SetDriver(0);
    label.SetSample("Test Sample", "");
    label.SetAnalysis("Test Analysis", "Test Preservative", 1);
    // Built by hand: the init, pitch and body bytes for type 1 on driver 0, three short-caption
    // lines ending CR LF, the short date line, the two line feeds of the trailer, and the init
    // bytes again; the empty project lines add nothing.
    const std::string expected = Hex("1B 40 0D") + Hex("1B 21 04 0D") + Hex("1B 41 0C 0A") + kTen +
                                 "Sa: Test Sample\r\n" + kTen + "An: Test Analysis\r\n" + kTen +
                                 "Pr: Test Preservative\r\n" + kTen +
                                 "Date: __/__/__ Time: __:__ By: ___" + "\n\n" + Hex("1B 40 0D");
    EXPECT_EQ(ToHex(label.GetDotMatrixText()), ToHex(expected));
}

// Blank values print a caption followed by underscores up to one length: 8 + 38, 10 + 36 and 14 +
// 32 each make 46 characters on the long form, and the short captions each get 30 underscores.
TEST_F(DotMatrixTest, BlankLongFormLabel) {
    CLabel label(2, "", "", "", "", "");
    label.SetDriver(1);
    label.SetSample("", "");
    label.SetAnalysis("", "HNO3", 1);  // a blank analysis hides its preservative too
    const std::string text = label.GetDotMatrixText();
    EXPECT_NE(text.find(kTen + "Sample: " + std::string(38, '_') + "\r\n"), std::string::npos);
    EXPECT_NE(text.find(kTen + "Analysis: " + std::string(36, '_') + "\r\n"), std::string::npos);
    EXPECT_NE(text.find(kTen + "Preservative: " + std::string(32, '_') + "\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("HNO3"), std::string::npos);
    // On type 2 with driver 1, the date line is followed directly by that row's trailer bytes,
    // with no line feed in between.
    EXPECT_NE(text.find(kTen + "Date: ____/____/____ Time: ____:____ By: _____" + Hex("1B 33 3F")),
              std::string::npos);

    // No SetDriver call here, so the label keeps the layout's default driver.
    CLabel shortBlank(1, "", "", "", "", "");
    shortBlank.SetSample("", "Soil");
    shortBlank.SetAnalysis("", "", 1);
    const std::string shortText = shortBlank.GetDotMatrixText();
    EXPECT_NE(shortText.find("Sa: " + std::string(30, '_') + "\r\n"), std::string::npos);
    EXPECT_NE(shortText.find("An: " + std::string(30, '_') + "\r\n"), std::string::npos);
    EXPECT_NE(shortText.find("Pr: " + std::string(30, '_') + "\r\n"), std::string::npos);
}

// The long form pads the date to 15 characters and the time to 10, which are the widths of their
// blank fields "____/____/____" and "____:____" plus one blank, so By stays in one column. The
// short form separates the fields with single blanks.
TEST_F(DotMatrixTest, DateTimeAndSamplerSpacing) {
    CLabel longForm(3, "", "", "", "", "AB");
    longForm.SetDateText("05/17/24");
    longForm.SetTimeText("14:30");
    EXPECT_NE(
        longForm.GetDotMatrixText().find(kTen + "Date: 05/17/24       Time: 14:30     By: AB"),
        std::string::npos);
    CLabel shortForm(1, "", "", "", "", "");
    shortForm.SetDateText("05/17/24");
    shortForm.SetTimeText("14:30");
    EXPECT_NE(shortForm.GetDotMatrixText().find(kTen + "Date: 05/17/24 Time: 14:30 By: ___"),
              std::string::npos);
    // Clearing the date brings back its underscore field, while the time stays and the sampler
    // replaces the By underscores.
    shortForm.SetDateText("");
    shortForm.SetSampledBy("CD");
    EXPECT_NE(shortForm.GetDotMatrixText().find("Date: __/__/__ Time: 14:30 By: CD"),
              std::string::npos);
}

// Type 4 on driver 2 writes the four project lines between the header and body codes. Each line
// follows the indent, and the last one is closed by the row's project-end byte instead of CR LF.
TEST_F(DotMatrixTest, ProjectBlockAndSequenceNumber) {
    CLabel four(4, "Client", "Site", "Three", "Four", "");
    four.SetDriver(2);
    four.SetNumbering(true, false, 42);
    const std::string text = four.GetDotMatrixText();
    const std::string block = Hex("1B 41 0A 0D 1B 32 0D") + kTen + "Client\r\n" + kTen +
                              "Site\r\n" + kTen + "Three\r\n" + kTen + "Four\r" +
                              Hex("1B 41 0E 0D 1B 32 0A");
    EXPECT_NE(text.find(block), std::string::npos) << ToHex(text);
    EXPECT_EQ(text.find("00000042"), std::string::npos);  // type 4 carries no number

    // Project lines longer than 46 characters are cut to 46.
    CLabel three(3, std::string(60, 'x'), "", "", std::string(60, 'y'), "");
    three.SetDriver(0);
    three.SetNumbering(true, true, 42);
    const std::string threeText = three.GetDotMatrixText();
    EXPECT_NE(threeText.find(kTen + std::string(46, 'x') + "\r\n"), std::string::npos);
    // On type 3 the fourth line is followed by the project end, 48 blanks and the number padded
    // with zeros to eight digits, and then the body code.
    EXPECT_NE(threeText.find(kTen + std::string(46, 'y') + "\n\r" + std::string(48, ' ') +
                             "00000042\r" + Hex("1B 41 0E 0A")),
              std::string::npos);
    EXPECT_EQ(threeText.find('*'), std::string::npos);  // no bar code on dot-matrix labels

    CLabel off(5, "", "", "", "", "");
    off.SetDriver(3);
    // Without SetNumbering, the number line keeps its 48 blanks but carries no digits.
    EXPECT_NE(off.GetDotMatrixText().find("\n\r" + std::string(48, ' ') + "\r"), std::string::npos);
}

// Producing the text must not use up or advance the sequence number: two calls give the same
// bytes, and the number stays 7.
TEST_F(DotMatrixTest, TextDoesNotChangeTheLabel) {
    CLabel label(2, "a", "b", "c", "d", "e");
    label.SetDriver(0);
    label.SetNumbering(true, false, 7);
    const std::string first = label.GetDotMatrixText();
    EXPECT_EQ(label.GetDotMatrixText(), first);
    EXPECT_EQ(label.GetNumber(), 7);
}

// Whole jobs as expected-output files.
TEST_F(DotMatrixTest, GoldenJobs) {
    // One job: the file name under the test data folder, the type and driver to print with, and
    // whether the sample and analysis are left blank.
    struct Golden {
        const char* file;
        int type, driver;
        bool blank;
    };
    const Golden jobs[] = {
        {"type2-epson9.bin", 2, 0, false},
        {"type5-proprinter.bin", 5, 2, false},
        {"type1-epson24-blank.bin", 1, 1, true},
        {"test-generic9.bin", 0, 3, false},
    };
    for (const auto& g : jobs) {
        SCOPED_TRACE(g.file);
        // Every job shares these project lines, the date and the starting number 1001, so the
        // files differ only by type, driver and the blank flag.
        CLabel label(g.type, "Quillory Environmental", "Harbor Road site, Bay 4", "PO 2024-118",
                     "Cooler 3", "MW");
        label.SetDriver(g.driver);
        label.SetDateText("05/17/24");
        label.SetNumbering(true, false, 1001);
        if (g.blank) {
            label.SetSample("", "");
            label.SetAnalysis("", "", 1);
        } else {
            label.SetSample("MW-12 (duplicate)", "Water");
            // The literal is split after the escape so that the C is not read as one more hex
            // digit of it; the byte above 127 must pass through to the output unchanged.
            label.SetAnalysis("Volatile Organics 8260",
                              "HCl, 4 \xB0"
                              "C",
                              3);
        }
        const std::string expected = test::Slurp(std::string(VINTREL_TEST_DATA) + "/" + g.file);
        // Stops this job at once if the expected file is empty, rather than comparing against
        // nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ToHex(label.GetDotMatrixText()), ToHex(expected));
    }
}
