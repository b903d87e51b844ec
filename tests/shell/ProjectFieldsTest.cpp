/*
 * Checks the Project tab's box checks and how its values move between the controls, ProjectFields
 * and the document. CheckWholeNumber and CheckTextLimit judge single boxes. TakeProjectControls
 * copies the boxes into the fields in a fixed order and stops at the first box that fails.
 * StoreProjectFields and LoadProjectFields move the fields into and out of a CSampleDoc, and
 * ApplyLabelType, ProjectChangeName and the date and time formatters derive what the tab shows.
 */
#include "shell/FieldChecks.h"
#include "shell/ProjectFields.h"

#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <functional>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// Spaces around the digits and a leading '+' are accepted; inner spaces, trailing letters, a lone
// sign and blanks are not. Both bounds are inclusive, and a 26-digit number is refused rather than
// wrapping.
TEST(FieldChecks, WholeNumbers) {
    struct Case {
        const char* text;
        int64_t low, high;
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {"0", 0, 100, 0},
        {"100", 0, 100, 100},
        {"  42 ", 0, 100, 42},
        {"+7", 0, 100, 7},
        {"101", 0, 100, std::nullopt},
        {"-1", 0, 100, std::nullopt},
        {"", 0, 100, std::nullopt},
        {"  ", 0, 100, std::nullopt},
        {"-", 0, 100, std::nullopt},
        {"12a", 0, 100, std::nullopt},
        {"1 2", 0, 100, std::nullopt},
        {"99999999", 0, kSeqStartMax, 99999999},
        {"100000000", 0, kSeqStartMax, std::nullopt},
        {"99999999999999999999999999", 0, kSeqStartMax, std::nullopt},
    };
    for (const Case& c : cases) {
        NumberCheck check = CheckWholeNumber(c.text, c.low, c.high);
        EXPECT_EQ(check.value, c.value) << '"' << c.text << '"';
        if (!c.value) {
            // Every refusal names the upper bound, so the message contains its digits.
            EXPECT_NE(check.message.find(std::to_string(c.high)), std::string::npos) << c.text;
        }
    }
}

TEST(FieldChecks, TextLimitCountsWindows1252Characters) {
    // "é" is two bytes of UTF-8 but one character in the files.
    EXPECT_EQ(CheckTextLimit("Caf\xC3\xA9", 4).bytes, std::optional<std::string>("Caf\xE9"));
    // The limit counts characters: five ASCII characters exceed 4, and the refusal names the
    // limit.
    EXPECT_FALSE(CheckTextLimit("abcde", 4).bytes);
    EXPECT_NE(CheckTextLimit("abcde", 4).message.find("4"), std::string::npos);
    // A character outside Windows-1252 (a Greek alpha) is refused, whatever the length.
    EXPECT_FALSE(CheckTextLimit("\xCE\xB1", 10).bytes);
    EXPECT_FALSE(CheckTextLimit("\xCE\xB1", 10).message.empty());
}

TEST(ProjectFields, TakingStopsAtTheFirstBoxThatFails) {
    ProjectFields fields;
    fields.seqStart = 5;
    fields.sampledBy = "OLD";
    fields.dateText = "old";
    ProjectControls controls;
    controls.lines = {"Client", "Site", "Three", "Four"};
    controls.seq = true;
    controls.seqStart = "123456789";  // over the limit
    controls.sampledBy = "JD";
    controls.dateText = "12/31/99";
    // Boxes are taken as lines, sequence check, sequence start, sampled by, then date; the nine
    // digits exceed kSeqStartMax, so the failure names SeqStart.
    auto failure = TakeProjectControls(controls, fields);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->box, ProjectBox::SeqStart);
    EXPECT_EQ(fields.lines[3], "Four");  // before it: taken
    EXPECT_EQ(fields.seqOn, 1);
    EXPECT_EQ(fields.seqStart, 5);  // it and after: kept
    EXPECT_EQ(fields.sampledBy, "OLD");
    EXPECT_EQ(fields.dateText, "old");

    controls.seqStart = "42";
    // An empty result means every box was taken.
    EXPECT_FALSE(TakeProjectControls(controls, fields));
    EXPECT_EQ(fields.seqStart, 42);
    EXPECT_EQ(fields.dateText, "12/31/99");  // never checked for form
}

TEST(ProjectFields, LineLimits) {
    struct Case {
        int line;
        size_t length;
        bool ok;
    };
    // Line index 0 takes 62 characters but not 63, and index 2 takes 50 but not 51; indexes 1 and
    // 3 refuse 63 and 51.
    const Case cases[] = {{0, 62, true}, {0, 63, false}, {1, 63, false},
                          {2, 50, true}, {2, 51, false}, {3, 51, false}};
    for (const Case& c : cases) {
        ProjectFields fields;
        ProjectControls controls;
        // A valid start keeps the later sequence-start check from failing, so the result depends
        // only on the line under test.
        controls.seqStart = "0";
        controls.lines[c.line] = std::string(c.length, 'x');
        auto failure = TakeProjectControls(controls, fields);
        EXPECT_EQ(!failure, c.ok) << c.line << " " << c.length;
        if (failure) {
            // The Line boxes are consecutive, so Line1 plus the index names the failing line.
            EXPECT_EQ(int(failure->box), int(ProjectBox::Line1) + c.line);
        }
    }
}

TEST(ProjectFields, StoreAndLoadKeepThePagesDateAndTime) {
    AppSettings settings;
    CSampleDoc doc(settings);
    ProjectFields fields;
    fields.lines = {"A", "B", "C", "D"};
    fields.dateOn = 1;
    fields.dateText = "01/02/03";
    fields.timeText = "10:11";  // time off: not stored
    // The date text is stored because dateOn is 1; timeOn is left at its default, so the time
    // stays empty in the document.
    StoreProjectFields(fields, 9, doc);
    EXPECT_EQ(doc.GetLabelType(), 9);
    EXPECT_EQ(doc.GetLine4(), "D");
    EXPECT_EQ(doc.GetDateText(), "01/02/03");
    EXPECT_EQ(doc.GetTimeText(), "");
    EXPECT_TRUE(doc.IsModified());

    // Storing the same again changes nothing.
    doc.SetModifiedFlag(false);
    StoreProjectFields(fields, 9, doc);
    EXPECT_FALSE(doc.IsModified());

    ProjectFields shown;
    shown.dateText = "page";
    // Loading brings back the lines and the date switch but leaves the page's own date text alone.
    LoadProjectFields(doc, shown);
    EXPECT_EQ(shown.lines[0], "A");
    EXPECT_EQ(shown.dateOn, 1);
    EXPECT_EQ(shown.dateText, "page");
}

TEST(ProjectFields, DateAndTimeTexts) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    // Two-digit year with zero-padded month and day: tm_mon 0 is month 01, and tm_year 126 gives
    // 26.
    EXPECT_EQ(ProjectDateText(t), "01/05/26");
    EXPECT_EQ(ProjectTimeText(t), "07:03");
    t.tm_year = 100;
    // tm_year 100 is the year 2000, so its two digits are 00.
    EXPECT_EQ(ProjectDateText(t), "01/05/00");
}

TEST(ProjectFields, LabelTypeDecidesTheOptions) {
    struct Case {
        int32_t type;
        int32_t seqOn, barCodeOn;
        bool seqEnabled, startEnabled, barEnabled;
        int32_t seqAfter, barAfter;
    };
    const Case cases[] = {
        // 1: neither numbers nor bar code.
        {1, 1, 1, false, false, false, 0, 0},
        // 2: numbers but no bar code.
        {2, 1, 1, true, true, false, 1, 0},
        {2, 0, 0, true, false, false, 0, 0},
        // 9: both; the bar code only while numbers are on.
        {9, 1, 1, true, true, true, 1, 1},
        {9, 0, 1, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        AppSettings settings;
        settings.BarCode = 1;
        ProjectFields fields;
        fields.seqOn = c.seqOn;
        fields.barCodeOn = c.barCodeOn;
        // Type 1 turns both options off, type 2 turns the bar code off, and type 9 keeps the bar
        // code only while numbers are on.
        LabelOptionState state = ApplyLabelType(c.type, fields, settings);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(state.seqEnabled, c.seqEnabled);
        EXPECT_EQ(state.seqStartEnabled, c.startEnabled);
        EXPECT_EQ(state.barCodeEnabled, c.barEnabled);
        EXPECT_EQ(fields.seqOn, c.seqAfter);
        EXPECT_EQ(fields.barCodeOn, c.barAfter);
        // The settings follow whether the bar code can be chosen, not the field, and DefaultLabel
        // takes the type.
        EXPECT_EQ(settings.BarCode, c.barEnabled ? 1 : 0);
        EXPECT_EQ(settings.DefaultLabel, c.type);
    }
}

TEST(ProjectChangeName, NamesTheBoxThatChanged) {
    struct Case {
        std::function<void(ProjectState&)> change;
        const char* name;
    };
    const Case cases[] = {
        {[](ProjectState& s) { s.fields.lines[2] = "Site 7"; }, "Line 3"},
        {[](ProjectState& s) { s.fields.sampledBy = "JQ"; }, "Sampled By"},
        {[](ProjectState& s) { s.fields.dateText = "01/02/26"; }, "Date"},
        {[](ProjectState& s) { s.fields.seqStart = 12; }, "Sequence Start"},
        {[](ProjectState& s) {
             s.labelType = 3;
             s.fields.barCodeOn = 0;
         },
         "Label Size"},
        {[](ProjectState& s) {
             s.fields.lines[0] = "x";
             s.fields.timeOn = 1;
         },
         "Project Changes"},
    };
    // Starting at type 9 with the bar code on lets the label-size case change both the type and
    // the bar code.
    ProjectState before;
    before.labelType = 9;
    before.fields.barCodeOn = 1;
    for (const Case& c : cases) {
        ProjectState after = before;
        c.change(after);
        // A single changed box gives that box's name, and a label type change that also switches
        // the bar code off still counts as Label Size. Two unrelated boxes give the general
        // Project Changes.
        EXPECT_EQ(ProjectChangeName(before, after), c.name);
        EXPECT_NE(before, after);
    }
}

}  // namespace
}  // namespace vintrel
