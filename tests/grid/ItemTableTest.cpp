// The rules of the two tables: limits, defaults, the Containers check, refused characters,
// the NextFreeRow mark and appends.

#include "grid/AnalyteTable.h"
#include "grid/GridMessages.h"
#include "grid/SampleTable.h"
#include "platform/Reporter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// A decision that records the questions asked and answers with a fixed choice.
struct Decider {
    // The answer every question gets: true lets an over-long entry be cut to the column's limit
    // and accepted, false refuses it and leaves the cell as it was.
    bool truncate = true;
    // Each message asked, in order, so a test can prove that an entry at its limit asks nothing
    // and an over-long one asks once.
    std::vector<std::string> asked;
    // The returned callable captures this, so the Decider must outlive every EnterText call that
    // is handed it.
    TruncateDecision Fn() {
        return [this](const std::string& message) {
            asked.push_back(message);
            return truncate;
        };
    }
};

// Tables as a page has them after SetUpColumns.
struct Samples : SampleTable {
    // SetUp gives the table its columns and 100 rows with the NextFreeRow mark on row 1, as
    // ColumnsOfBothTables checks.
    Samples() { SetUp(); }
};
struct Analytes : AnalyteTable {
    Analytes() { SetUp(); }
};

TEST(ItemTableLayout, ColumnsOfBothTables) {
    const TableLayout& s = TableLayout::Sample();
    EXPECT_EQ(s.rowNumberWidth, 30);
    ASSERT_EQ(s.columns.size(), 2u);
    EXPECT_EQ(s.columns[0].title, "Sample");
    EXPECT_EQ(s.columns[0].width, 314);
    EXPECT_EQ(s.columns[0].limit, 38);
    EXPECT_EQ(s.columns[1].title, "Matrix");
    EXPECT_EQ(s.columns[1].width, 100);
    EXPECT_EQ(s.columns[1].limit, 5);
    const TableLayout& a = TableLayout::Analyte();
    EXPECT_EQ(a.rowNumberWidth, 35);
    ASSERT_EQ(a.columns.size(), 3u);
    EXPECT_EQ(a.columns[0].title, "Analysis");
    EXPECT_EQ(a.columns[0].limit, 36);
    EXPECT_EQ(a.columns[1].title, "Preservative");
    EXPECT_EQ(a.columns[1].limit, 32);
    EXPECT_EQ(a.columns[2].title, "Containers");
    EXPECT_EQ(a.columns[2].width, 74);
    // Only the sum of the Analysis and Preservative widths is fixed here, not how it is split
    // between them.
    EXPECT_EQ(a.columns[0].width + a.columns[1].width, 332);
    // A fresh table has 100 rows and its mark on row 1: nothing is entered yet.
    Samples t;
    EXPECT_EQ(t.RowTotal(), 100);
    EXPECT_EQ(t.NextFreeRow(), 1);
}

// One column's limit: sample picks the table, column counts from 1, limit is in bytes, and message
// is the exact question put to the decision.
struct LimitCase {
    bool sample;
    int column;
    int limit;
    const char* message;
};

class EntryLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(EntryLimits, AtLimitSilentOverLimitAsksThenTruncatesOrRefuses) {
    const LimitCase& c = GetParam();
    SampleTable samples;
    AnalyteTable analytes;
    // The cast gives both arms of the conditional the same type, so one reference serves either
    // table.
    ItemTable& t = c.sample ? static_cast<ItemTable&>(samples) : analytes;
    t.SetUp();
    Decider d;

    // Text exactly at the limit is taken whole, with no question asked.
    std::string exact(c.limit, 'x');
    EXPECT_EQ(t.EnterText(3, c.column, exact, d.Fn()).result, EntryResult::Accepted);
    EXPECT_TRUE(d.asked.empty());
    EXPECT_EQ(t.Cell(3, c.column), exact);

    // Edit: nothing changes, not the mark, not the other columns.
    d.truncate = false;
    // One byte over the limit: with truncate the trailing Z is dropped and the limit's y remain.
    std::string longer = std::string(c.limit, 'y') + "Z";
    EntryOutcome refused = t.EnterText(7, c.column, longer, d.Fn());
    EXPECT_EQ(refused.result, EntryResult::Refused);
    EXPECT_TRUE(refused.message.empty());
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0], std::string(c.message));
    // The refused entry on row 7 leaves the mark at 4, one past row 3, the last row entered.
    EXPECT_EQ(t.NextFreeRow(), 4);
    for (int col = 1; col <= t.ColumnCount(); ++col) {
        EXPECT_EQ(t.Cell(7, col), "") << col;
    }

    d.truncate = true;
    EXPECT_EQ(t.EnterText(7, c.column, longer, d.Fn()).result, EntryResult::Accepted);
    EXPECT_EQ(t.Cell(7, c.column), std::string(c.limit, 'y'));
    // The accepted entry on row 7 raises the mark to 8, one past it.
    EXPECT_EQ(t.NextFreeRow(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, EntryLimits,
    ::testing::Values(LimitCase{true, 1, 38, "Sample must be 38 characters or less"},
                      LimitCase{true, 2, 5, "Matrix must be 5 characters or less"},
                      LimitCase{false, 1, 36, "Analysis must be 36 characters or less"},
                      LimitCase{false, 2, 32, "Preservative must be 32 characters or less"}));

// The input is 11 UTF-8 bytes but 5 after conversion, exactly the Matrix limit of 5, so no
// question is asked and the cell keeps the converted bytes.
TEST(ItemTableEntry, LimitsCountWindows1252Bytes) {
    Samples t;
    Decider d;
    // Five characters of two UTF-8 bytes each are five Windows-1252 bytes: they fit.
    EXPECT_EQ(t.EnterText(1, 2, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC", d.Fn()).result,
              EntryResult::Accepted);
    EXPECT_TRUE(d.asked.empty());
    EXPECT_EQ(t.Cell(1, 2), "\xE9\xE9\xE9\xE9\x80");
}

TEST(ItemTableEntry, SampleNameFillsDefaultMatrixOnlyIntoAnEmptyMatrix) {
    Samples t;
    Decider d;
    // No default matrix has been set yet, so the matrix cell stays empty.
    t.EnterText(1, 1, "No default", d.Fn());
    EXPECT_EQ(t.Cell(1, 2), "");

    t.SetDefaultMatrix("Soil");
    t.EnterText(2, 1, "MW-1", d.Fn());
    EXPECT_EQ(t.Cell(2, 2), "Soil");
    // A matrix typed before the name is kept: the default fills only an empty cell.
    t.EnterText(3, 2, "Water", d.Fn());
    t.EnterText(3, 1, "MW-2", d.Fn());
    EXPECT_EQ(t.Cell(3, 2), "Water");
    // A truncated name gets the default too.
    t.EnterText(4, 1, std::string(40, 'n'), d.Fn());
    EXPECT_EQ(t.Cell(4, 2), "Soil");
    // Typing a matrix never touches the name.
    t.EnterText(5, 2, "Air", d.Fn());
    EXPECT_EQ(t.Cell(5, 1), "");
}

TEST(ItemTableEntry, AnalysisOrPreservativeFillsOneContainerContainersNeverFillsOthers) {
    Analytes t;
    Decider d;
    t.EnterText(1, 1, "Metals", d.Fn());
    // An analysis or a preservative typed into a row whose Containers cell is empty sets it to 1.
    EXPECT_EQ(t.Cell(1, 3), "1");
    t.EnterText(2, 2, "HNO3", d.Fn());
    EXPECT_EQ(t.Cell(2, 3), "1");
    // A count typed first is kept when the analysis follows.
    t.EnterText(3, 3, "4", d.Fn());
    t.EnterText(3, 1, "VOC", d.Fn());
    EXPECT_EQ(t.Cell(3, 3), "4");
    t.EnterText(4, 3, "2", d.Fn());
    EXPECT_EQ(t.Cell(4, 1), "");
    EXPECT_EQ(t.Cell(4, 2), "");
}

TEST(ItemTableEntry, ContainersTakeTheAtoiValue) {
    struct Case {
        const char* text;
        bool accepted;
        int count;
    };
    // The cases follow atoi: leading spaces and a plus sign are read and trailing letters ignored,
    // while zero, negatives, empty text and text with no leading digits are refused.
    const Case cases[] = {{"0", false, 0},   {"", false, 0},   {"abc", false, 0}, {"-3", false, 0},
                          {"2abc", true, 2}, {"  7", true, 7}, {"+5", true, 5},   {"12", true, 12}};
    for (const Case& c : cases) {
        Analytes t;
        // The cell holds 9 before each entry, so a refusal can be seen to keep the old value; the
        // mark staying at 1 shows FillRange does not raise it.
        t.FillRange({1, 3, 1, 3}, "9");
        EntryOutcome out = t.EnterText(1, 3, c.text, nullptr);
        EXPECT_EQ(out.result == EntryResult::Accepted, c.accepted) << c.text;
        if (c.accepted) {
            // The count is the parsed number, e.g. "2abc" gives 2 and "  7" gives 7.
            EXPECT_EQ(t.ContainerCount(1), c.count) << c.text;
            EXPECT_EQ(t.NextFreeRow(), 2);
        } else {
            EXPECT_EQ(out.message, "Please enter a valid number greater than zero") << c.text;
            EXPECT_EQ(t.Cell(1, 3), "9") << c.text;
            EXPECT_EQ(t.NextFreeRow(), 1) << c.text;
        }
    }
}

TEST(ItemTableMarks, AnAnalysisWithoutContainersFromAFileIsMarkedOnItsContainersCell) {
    Analytes t;
    // What typing refuses can still arrive by an append (a file, a group) or a cut.
    t.AppendItems(
        std::vector<CAnalyte>{
            {"Mercury 7470A", "HNO3", 0}, {"Metals", "HNO3", 2}, {"Lead", "", -4}, {"", "HNO3", 0}},
        true);
    // Filling only the Analysis cell of row 5 leaves its Containers cell empty.
    t.FillRange({5, 1, 5, 1}, "Cyanide");  // Containers cut empty
    struct Case {
        int row, column;
        bool marked;
    };
    // Only the Containers cell of a row with an analysis and a count below 1 is marked: rows 1 and
    // 3, and row 5 with none; row 4 has no analysis and row 6 is empty.
    const Case cases[] = {{1, 3, true}, {1, 1, false}, {1, 2, false}, {2, 3, false},
                          {3, 3, true}, {4, 3, false}, {5, 3, true},  {6, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.CellProblem(c.row, c.column).empty(), !c.marked) << c.row << "," << c.column;
    }
    // The sample table marks no cell this way.
    EXPECT_EQ(Samples().CellProblem(1, 2), "");
}

TEST(ItemTableEntry, RefusesTextThatWouldSplitTheRecordOrCannotBeSaved) {
    struct Case {
        bool sample;
        int column;
        const char* utf8;
        const char* message;
    };
    // Semicolons, line breaks, tabs and other control characters are refused, as are characters
    // outside Windows-1252 (named by code point) and invalid UTF-8; each message names the column.
    const Case cases[] = {
        {true, 1, "MW;1",
         "Sample cannot contain a semicolon, a line break or other control "
         "characters."},
        {true, 2, "So\nil",
         "Matrix cannot contain a semicolon, a line break or other control "
         "characters."},
        {false, 1, "Me\rtals",
         "Analysis cannot contain a semicolon, a line break or other "
         "control characters."},
        {false, 2, "HNO3\t",
         "Preservative cannot contain a semicolon, a line break or other "
         "control characters."},
        {false, 2,
         "\x1B"
         "E",
         "Preservative cannot contain a semicolon, a line break or other "
         "control characters."},
        {true, 1, "Well \xE4\xB8\xAD",
         "Sample cannot contain the character U+4E2D: project "
         "files hold Windows-1252 text only."},
        {false, 3, "2\xE2\x9C\x93",
         "Containers cannot contain the character U+2713: project "
         "files hold Windows-1252 text only."},
        {true, 1, "bad \xFF utf8", "Sample cannot take this text: it is not valid UTF-8."},
    };
    for (const Case& c : cases) {
        SampleTable samples;
        AnalyteTable analytes;
        ItemTable& t = c.sample ? static_cast<ItemTable&>(samples) : analytes;
        t.SetUp();
        // Row 2 is entered with no decision; a refused entry leaves the cell empty and the mark on
        // row 1.
        EntryOutcome out = t.EnterText(2, c.column, c.utf8, nullptr);
        EXPECT_EQ(out.result, EntryResult::Refused) << c.utf8;
        EXPECT_EQ(out.message, c.message) << c.utf8;
        EXPECT_EQ(t.Cell(2, c.column), "");
        EXPECT_EQ(t.NextFreeRow(), 1);
    }
    // A semicolon is harmless in Containers: the count is written as a number.
    Analytes t;
    // atoi reads the 2 and the count is written as a number, so the semicolon never reaches the
    // file.
    EXPECT_EQ(t.EnterText(1, 3, "2;", nullptr).result, EntryResult::Accepted);
}

TEST(ItemTableEntry, UnchangedTextIsNotCheckedOrMarked) {
    Analytes t;
    // An empty Containers cell left empty is no entry at all, so it is not refused.
    EXPECT_EQ(t.EnterText(4, 3, "", nullptr).result, EntryResult::Unchanged);
    EXPECT_EQ(t.NextFreeRow(), 1);
}

TEST(ItemTableMark, RisesWithEntriesAndPastesFallsOnlyThroughClearRows) {
    Samples t;
    t.EnterText(7, 1, "S7", nullptr);
    EXPECT_EQ(t.NextFreeRow(), 8);
    // An entry above the mark does not lower it.
    t.EnterText(3, 1, "S3", nullptr);  // above the mark: it stays
    EXPECT_EQ(t.NextFreeRow(), 8);
    // Clearing cells, even every row entered, leaves the mark at 8.
    t.ClearRange({1, 1, 10, 2});
    EXPECT_EQ(t.NextFreeRow(), 8);

    Samples p;
    for (int i = 0; i < 4; ++i) {
        p.AppendItem(CSample("S", "Soil"));
    }
    ASSERT_EQ(p.NextFreeRow(), 5);
    // Three lines of two tab-separated fields pasted at row 10 fill rows 10 to 12, so the mark
    // jumps from 5 to 13.
    ASSERT_TRUE(p.Paste({10, 1, 10, 1}, "a\tb\nc\td\ne\tf\n", nullptr).done);
    EXPECT_EQ(p.NextFreeRow(), 13);
    // The shift adds to the mark: 13 + 2 = 15.
    p.ShiftNextFreeRow(2);
    EXPECT_EQ(p.NextFreeRow(), 15);
    // Only ClearRows brings the mark back to 1, and it empties every row.
    p.ClearRows();
    EXPECT_EQ(p.NextFreeRow(), 1);
    EXPECT_EQ(p.Cell(10, 1), "");
}

TEST(ItemTableMark, InsertRowsMoveTheCellsAndShiftCounts) {
    Samples t;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        t.AppendItem(CSample(name, "Soil"));
    }
    // Insert Row(s) with rows 5 to 7 selected.
    t.InsertEmptyRows(5, 3);
    // Inserting does not move the mark itself: the explicit shift takes it from 8 to 11.
    t.ShiftNextFreeRow(3);
    EXPECT_EQ(t.RowTotal(), 103);
    EXPECT_EQ(t.Cell(4, 1), "D");
    EXPECT_EQ(t.Cell(5, 1), "");
    EXPECT_EQ(t.Cell(7, 1), "");
    EXPECT_EQ(t.Cell(8, 1), "E");
    EXPECT_EQ(t.Cell(10, 1), "G");
    EXPECT_EQ(t.NextFreeRow(), 11);
    // Without a selection: one row after the last.
    t.InsertEmptyRows(t.RowTotal() + 1, 1);
    EXPECT_EQ(t.RowTotal(), 104);
}

TEST(ItemTableAppend, FillsRowsInOrderAndReportsWhatDoesNotFit) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    Analytes t;
    std::vector<CAnalyte> many;
    for (int i = 1; i <= 101; ++i) {
        many.emplace_back("A" + std::to_string(i), "HCl", i);
    }
    // AppendItems returns how many records it placed: 100 of 101, with the one left over named in
    // a single message.
    EXPECT_EQ(t.AppendItems(many, true), 100);
    EXPECT_EQ(t.Cell(100, 1), "A100");
    // The count is written as text in the Containers cell.
    EXPECT_EQ(t.Cell(100, 3), "100");
    EXPECT_EQ(t.ContainerCount(42), 42);
    EXPECT_EQ(t.NextFreeRow(), 101);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              "Unable to add item 'A101'.\nPlease insert more rows and refresh page.");
    EXPECT_EQ(reporter.messages[0].caption, "Vintrel");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::None);

    // After Insert Row(s) and a refresh (clear and fill again) the 101st fits.
    t.InsertEmptyRows(t.RowTotal() + 1, 1);
    t.ShiftNextFreeRow(1);
    // Cleared so that only the second append's messages are counted.
    reporter.messages.clear();
    EXPECT_EQ(t.AppendItems(many, true), 101);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(t.NextFreeRow(), 102);
}

TEST(ItemTableAppend, AnOccupiedRowAtTheMarkStopsAppendsAndMarksEveryRowInUse) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    Samples t;
    // The mark goes to 3 and stays there when row 2 is cleared; row 3 is then filled without
    // moving it.
    t.EnterText(2, 1, "typed", nullptr);  // mark 3
    t.ClearRange({2, 1, 2, 2});
    t.FillRange({3, 1, 3, 1}, "in the way");
    std::vector<CSample> picked{CSample("P1", "Air"), CSample("P2", "Air")};
    // The occupied row at the mark stops the append at once: nothing is placed and the mark moves
    // past every row, to 101.
    EXPECT_EQ(t.AppendItems(picked, false), 0);
    ASSERT_EQ(reporter.messages.size(), 1u);  // one box for all that did not fit
    EXPECT_EQ(reporter.messages[0].text,
              "Unable to add 2 items: 'P1', 'P2'.\nPlease insert more rows and refresh page.");
    EXPECT_EQ(t.NextFreeRow(), 101);
    EXPECT_EQ(t.Cell(3, 1), "in the way");
    // Neither the name nor the matrix of the blocked row is overwritten.
    EXPECT_EQ(t.ItemSecondText(3), "");
}

TEST(ItemTableAppend, GrowForMakesRoomForEveryRecordAsInsertRowsWould) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    struct Case {
        int typedRow;  // a row typed into first (0: none)
        int records;
        int rowsAfter;
    } cases[] = {{0, 99, 100}, {0, 100, 100}, {0, 101, 101}, {0, 10000, 10000}, {60, 50, 110}};
    for (const Case& c : cases) {
        Samples t;
        if (c.typedRow > 0) {
            t.EnterText(c.typedRow, 1, "typed", nullptr);
        }
        std::vector<CSample> records;
        for (int i = 1; i <= c.records; ++i) {
            records.emplace_back("S" + std::to_string(i), "Soil");
        }
        t.GrowFor(c.records);
        EXPECT_EQ(t.RowTotal(), c.rowsAfter) << c.records;
        EXPECT_EQ(t.AppendItems(records, false), c.records);
        // The last record appended sits on the row just above the mark.
        EXPECT_EQ(t.ItemName(t.NextFreeRow() - 1), "S" + std::to_string(c.records));
        // One row more than the rows from the mark to the end is asked for, so exactly one row is
        // short.
        EXPECT_EQ(t.RowsShort(t.RowTotal() - t.NextFreeRow() + 2), 1);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(ItemTableAppend, OneMessageNamesTheRecordsThatDidNotFit) {
    struct Case {
        int left;
        std::string says;
    } cases[] = {
        {1, "Unable to add item 'X1'.\nPlease insert more rows and refresh page."},
        {3, "Unable to add 3 items: 'X1', 'X2', 'X3'.\nPlease insert more rows and refresh page."},
        {25, "', 'X20' and 5 more.\nPlease insert more rows and refresh page."},
    };
    for (const Case& c : cases) {
        CollectingReporter reporter;
        ScopedReporter scope(reporter);
        Samples t;
        // Every row is filled and the mark moved past the end, so no record fits.
        t.FillRange({1, 1, 100, 1}, "full");
        t.ShiftNextFreeRow(100);
        std::vector<CSample> records;
        for (int i = 1; i <= c.left; ++i) {
            records.emplace_back("X" + std::to_string(i), "Air");
        }
        EXPECT_EQ(t.AppendItems(records, false), 0);
        ASSERT_EQ(reporter.messages.size(), 1u) << c.left;
        const std::string& text = reporter.messages[0].text;
        // Only the tail is compared; with 25 records the message names up to X20 and counts the
        // other 5.
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.says.size())), c.says);
    }
}

}  // namespace
}  // namespace vintrel
