// Undo steps of the tables: every kind of user action recorded as a change, undone and redone
// back to exactly the table it started from (rows that came or went included), a tab's reload
// between steps, and Delete Row(s).

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "grid/TableChange.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

const TruncateDecision kTruncate = [](const std::string&) { return true; };

struct Samples : SampleTable {
    Samples() { SetUp(); }
};

// Rows 1 to 3 in use, one of them with a matrix of its own.
void FillThree(SampleTable& t) {
    t.SetDefaultMatrix("Water");
    t.EnterText(1, 1, "MW-1", kTruncate);
    t.EnterText(2, 1, "MW-2", kTruncate);
    t.EnterText(2, 2, "Soil", kTruncate);
    t.EnterText(3, 1, "MW-3", kTruncate);
}

std::string FiftyCells() {
    std::string text;
    for (int r = 0; r < 25; ++r) {
        text += "P-" + std::to_string(r) + "\tAir\n";
    }
    return text;
}

struct ActionCase {
    const char* name;
    std::function<void(SampleTable&)> act;
};

class TableSteps : public ::testing::TestWithParam<ActionCase> {};

TEST_P(TableSteps, UndoAndRedoRestoreTheTableExactly) {
    Samples t;
    FillThree(t);
    TableRecorder recorder(t);
    const TableState before = t.State();

    GetParam().act(t);
    const TableState after = t.State();
    ASSERT_NE(before, after) << "the action changed nothing";
    const TableChange change = recorder.Take();
    EXPECT_FALSE(change.Empty());
    EXPECT_TRUE(recorder.Take().Empty()) << "a second take finds nothing new";

    ASSERT_TRUE(recorder.Apply(change, false));
    EXPECT_EQ(t.State(), before);
    EXPECT_EQ(t.RowTotal(), int(before.rows.size()));
    ASSERT_TRUE(recorder.Apply(change, true));
    EXPECT_EQ(t.State(), after);
    // Undone twice in a row is refused: the table no longer holds what the step left.
    ASSERT_TRUE(recorder.Apply(change, false));
    EXPECT_FALSE(recorder.Apply(change, false));
    EXPECT_EQ(t.State(), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, TableSteps,
    ::testing::Values(
        ActionCase{"TypeACell", [](SampleTable& t) { t.EnterText(5, 1, "MW-5", kTruncate); }},
        ActionCase{"OverwriteAName",
                   [](SampleTable& t) { t.EnterText(2, 1, "MW-2 dup", kTruncate); }},
        ActionCase{"PasteFiftyCells",
                   [](SampleTable& t) {
                       t.Paste({10, 1, 10, 1}, FiftyCells(), kTruncate);
                   }},
        ActionCase{"Cut",
                   [](SampleTable& t) {
                       t.ClearRange({1, 1, 2, 2});
                   }},
        ActionCase{"InsertRowsInTheMiddle",
                   [](SampleTable& t) {
                       t.InsertEmptyRows(2, 3);
                       t.ShiftNextFreeRow(3);
                   }},
        ActionCase{"InsertRowsAtTheEnd", [](SampleTable& t) { t.InsertEmptyRows(101, 2); }},
        ActionCase{"ImportGrowsTheTable",
                   [](SampleTable& t) {
                       std::vector<CSample> rows;
                       for (int i = 0; i < 120; ++i) {
                           rows.emplace_back("S-" + std::to_string(i), "Soil");
                       }
                       t.GrowFor(int(rows.size()));
                       t.AppendItems(rows, false);
                   }},
        ActionCase{"ReplaceAll",
                   [](SampleTable& t) { t.ReplaceAll("MW", "Well ", true, kTruncate); }},
        ActionCase{"DeleteRows", [](SampleTable& t) { t.DeleteRows(1, 2); }},
        ActionCase{"ClearEverything", [](SampleTable& t) { t.ClearRows(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableRecorder, StepsUndoneAndRedoneInOrder) {
    Samples t;
    TableRecorder recorder(t);
    std::vector<TableState> states{t.State()};
    std::vector<TableChange> steps;
    auto step = [&](const std::function<void()>& act) {
        act();
        steps.push_back(recorder.Take());
        states.push_back(t.State());
    };
    step([&] { t.EnterText(1, 1, "A", kTruncate); });
    step([&] { t.EnterText(2, 1, "B", kTruncate); });
    step([&] { t.InsertEmptyRows(1, 1); });
    step([&] { t.Paste({1, 1, 1, 1}, "X\tSoil\nY\tAir", kTruncate); });
    step([&] { t.DeleteRows(2, 1); });
    for (size_t i = steps.size(); i-- > 0;) {
        ASSERT_TRUE(recorder.Apply(steps[i], false)) << i;
        EXPECT_EQ(t.State(), states[i]) << i;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_TRUE(recorder.Apply(steps[i], true)) << i;
        EXPECT_EQ(t.State(), states[i + 1]) << i;
    }
}

// A tab that loads from the document drops the gap between rows 1 and 3; the steps before and
// after the load still undo to exactly what the table held.
TEST(TableRecorder, ALoadBetweenStepsIsFoldedIntoTheNext) {
    Samples t;
    TableRecorder recorder(t);
    const TableState empty = t.State();
    t.EnterText(1, 1, "A", kTruncate);
    TableChange typedA = recorder.Take();
    t.EnterText(3, 1, "B", kTruncate);
    TableChange typedB = recorder.Take();
    const TableState withGap = t.State();

    std::vector<CSample> records{{"A", ""}, {"B", ""}};
    t.AppendItems(records, true);  // the reload
    ASSERT_EQ(t.Cell(2, 1), "B");

    // Undo straight after the load: back to A alone.
    ASSERT_TRUE(recorder.Apply(typedB, false));
    EXPECT_EQ(t.Cell(1, 1), "A");
    EXPECT_EQ(t.Cell(2, 1), "");
    EXPECT_EQ(t.Cell(3, 1), "");
    ASSERT_TRUE(recorder.Apply(typedB, true));
    EXPECT_EQ(t.State(), withGap);

    // A step after another load carries the load with it.
    t.AppendItems(records, true);
    t.EnterText(3, 1, "C", kTruncate);
    TableChange typedC = recorder.Take();
    ASSERT_TRUE(recorder.Apply(typedC, false));
    EXPECT_EQ(t.State(), withGap);
    ASSERT_TRUE(recorder.Apply(typedB, false));
    ASSERT_TRUE(recorder.Apply(typedA, false));
    EXPECT_EQ(t.State(), empty);
}

TEST(TableRecorder, ANewlyFilledTableIsTheStart) {
    Samples t;
    TableRecorder recorder(t);
    std::vector<CSample> records{{"A", "Soil"}};
    t.AppendItems(records, true);  // a project's first load
    recorder.Rebase();
    EXPECT_TRUE(recorder.Take().Empty());
}

TEST(TableChange, TouchedCells) {
    Samples t;
    FillThree(t);
    TableState before = t.State();
    t.EnterText(2, 2, "Air", kTruncate);
    TableChange typed = DiffTables(before, t.State());
    EXPECT_EQ(typed.firstRow, 2);
    EXPECT_EQ(typed.Touched(false), (CellRange{2, 2, 2, 2}));

    before = t.State();
    t.DeleteRows(1, 2);
    TableChange deleted = DiffTables(before, t.State());
    // The rows below moved up: every row from 1 to the end differs, every column counts.
    EXPECT_EQ(deleted.Touched(false).top, 1);
    EXPECT_EQ(deleted.Touched(false).left, 1);
    EXPECT_EQ(deleted.Touched(false).right, 2);

    before = t.State();
    t.InsertEmptyRows(101, 3);
    TableChange grown = DiffTables(before, t.State());
    EXPECT_EQ(grown.firstRow, 101);
    EXPECT_TRUE(grown.before.empty());
    EXPECT_EQ(grown.after.size(), 3u);
    EXPECT_EQ(grown.Touched(true), (CellRange{101, 1, 103, 2}));
}

TEST(ItemTableDeleteRows, RowsMoveUpAndTheTableKeepsItsSize) {
    struct Case {
        int first, count;
        std::vector<std::string> names;  // rows 1 to 4 after the delete
        int nextFree;
        bool done;
    };
    const Case cases[] = {
        {2, 1, {"MW-1", "MW-3", "", ""}, 3, true},
        {1, 3, {"", "", "", ""}, 1, true},
        {3, 2, {"MW-1", "MW-2", "", ""}, 3, true},  // row 4 was not in use
        {5, 10, {"MW-1", "MW-2", "MW-3", ""}, 4, true},
        {100, 2, {"MW-1", "MW-2", "MW-3", ""}, 4, false},
        {0, 1, {"MW-1", "MW-2", "MW-3", ""}, 4, false},
    };
    for (const Case& c : cases) {
        Samples t;
        FillThree(t);
        EXPECT_EQ(t.DeleteRows(c.first, c.count), c.done) << c.first << "+" << c.count;
        EXPECT_EQ(t.RowTotal(), 100);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(t.Cell(r, 1), c.names[r - 1]) << c.first << "+" << c.count << " row " << r;
        }
        EXPECT_EQ(t.NextFreeRow(), c.nextFree) << c.first << "+" << c.count;
    }
    // The moved row keeps its own matrix.
    Samples t;
    FillThree(t);
    t.DeleteRows(1, 1);
    EXPECT_EQ(t.Cell(1, 2), "Soil");
}

TEST(ItemTableState, RestoreFitsTheTable) {
    AnalyteTable t;
    t.SetUp();
    TableState state{{{"Metals", "HNO3", "2"}, {"VOCs"}}, 9};
    t.Restore(state);
    EXPECT_EQ(t.RowTotal(), 2);
    EXPECT_EQ(t.Cell(2, 1), "VOCs");
    EXPECT_EQ(t.Cell(2, 3), "");
    EXPECT_EQ(t.NextFreeRow(), 3);  // never past the last row + 1
}

}  // namespace
}  // namespace vintrel
