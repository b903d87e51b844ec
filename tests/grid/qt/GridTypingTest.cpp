// Typing into the two tables: limits with Truncate/Edit, the defaults, the Containers
// check, refused characters, the mark and the store request after every accepted entry.

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "grid/qt/GridTestSupport.h"
#include "platform/Reporter.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using test::Cell;
using test::RecordingDecider;
using test::TypeInto;
using test::WaitFor;

TEST(GridTyping, SampleTableSetUpShowsTitlesWidthsAndRows) {
    CSampleGrid grid;
    grid.SetUpColumns();
    EXPECT_EQ(grid.RowTotal(), 100);
    EXPECT_EQ(grid.ColumnTotal(), 2);
    // CellText counts rows from 1, so row 0 reads the column title, while the model's headerData
    // counts from 0, which is why section 99 carries the label of row 100.
    EXPECT_EQ(grid.CellText(0, 1), "Sample");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Matrix");
    EXPECT_EQ(grid.model()->headerData(99, Qt::Vertical).toString(), "100");
    // These are the widths FitColumnWidths gives the Sample layout at its own total of 414, split
    // 314 and 100.
    EXPECT_EQ(grid.columnWidth(0), 314);
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.verticalHeader()->width(), 30);
    // With every row empty the first free row is 1; later tests show it is one past the last row
    // in use, not a count of filled rows.
    EXPECT_EQ(grid.NextFreeRow(), 1);
}

TEST(GridTyping, SampleNameTakesDefaultMatrixMarksRowAndAsksForStore) {
    CSampleGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);
    // The default is set after setup and applies to names typed from here on; a matrix already in
    // a row is not replaced.
    grid.SetDefaultMatrix("Soil");

    TypeInto(grid, 7, 1, "MW-7");
    // The check waits for the cell instead of reading it at once, because the cell is filled only
    // when the entry's commit has run.
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 7, 1) == "MW-7"; }));
    EXPECT_EQ(Cell(grid, 7, 2), "Soil");
    EXPECT_EQ(grid.NextFreeRow(), 8);
    // One accepted entry gives one store request, although it filled two cells: the name and the
    // default matrix.
    EXPECT_EQ(stores.count(), 1);
    EXPECT_EQ(grid.model()->data(test::Index(grid, 7, 2)).toString(), "Soil");

    // A matrix already there stays; no default gives an empty matrix.
    TypeInto(grid, 2, 2, "Water");
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 2, 2) == "Water"; }));
    TypeInto(grid, 2, 1, "MW-2");
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 2, 1) == "MW-2"; }));
    EXPECT_EQ(Cell(grid, 2, 2), "Water");
    // An empty default means a name typed after this leaves the Matrix cell empty.
    grid.SetDefaultMatrix("");
    TypeInto(grid, 3, 1, "MW-3");
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 3, 1) == "MW-3"; }));
    EXPECT_EQ(Cell(grid, 3, 2), "");
    // Rows 2 and 3 lie above row 7, so the first free row stays 8.
    EXPECT_EQ(grid.NextFreeRow(), 8);
    // Four accepted entries (MW-7, Water, MW-2, MW-3) give four store requests; a Matrix typed
    // alone asks for one too.
    EXPECT_EQ(stores.count(), 4);
}

TEST(GridTyping, OverLongSampleNameTruncateOrEdit) {
    CSampleGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    RecordingDecider decider;
    grid.SetTruncateDecider(decider.Fn());
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);
    grid.SetDefaultMatrix("Air");
    // The Sample column takes 38 characters: exact sits on the limit, and longer is 40, two past
    // it.
    const QString exact(38, 'a');
    const QString longer = QString(38, 'b') + "XY";

    TypeInto(grid, 1, 1, exact);
    ASSERT_TRUE(WaitFor([&] { return grid.NextFreeRow() == 2; }));
    // At exactly 38 characters the decider is never asked.
    EXPECT_TRUE(decider.asked.empty());

    // Edit: the cell stays in editing with the full text; nothing else changes.
    decider.truncate = false;
    QLineEdit* editor = TypeInto(grid, 4, 1, longer);
    ASSERT_TRUE(WaitFor([&] { return decider.asked.size() == 1; }));
    EXPECT_EQ(decider.asked[0], "Sample must be 38 characters or less");
    // A short fixed pause gives a queued commit time to run, so the checks below would see a wrong
    // one.
    QTest::qWait(50);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditorText(), longer);
    // Answering Edit writes nothing: no name and no default matrix in row 4, and the free row
    // stays 2.
    EXPECT_EQ(Cell(grid, 4, 1), "");
    EXPECT_EQ(Cell(grid, 4, 2), "");
    EXPECT_EQ(grid.NextFreeRow(), 2);

    // Return again, now with Truncate: the first 38 characters.
    decider.truncate = true;
    // The same editor is still open; Return asks the decider again, and this time it answers
    // Truncate.
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !Cell(grid, 4, 1).empty(); }));
    // The 40 characters are cut to the first 38, so the trailing XY is dropped.
    EXPECT_EQ(Cell(grid, 4, 1), std::string(38, 'b'));
    EXPECT_EQ(Cell(grid, 4, 2), "Air");
    EXPECT_EQ(grid.NextFreeRow(), 5);
    // Two stores: the exact entry and the truncated one; the Edit answer asked for none.
    EXPECT_EQ(stores.count(), 2);
    EXPECT_TRUE(WaitFor([&] { return !grid.IsEditing(); }));
}

TEST(GridTyping, ContainersRefusedKeepsEditingAcceptedFillsNothingElse) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CAnalyteGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);

    TypeInto(grid, 1, 1, "Metals");
    // Typing an Analysis name fills Containers with 1 in that row, and typing a Preservative does
    // the same in row 2.
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 1, 3) == "1"; }));
    TypeInto(grid, 2, 2, "HNO3");
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 2, 3) == "1"; }));

    // A count of 0 is refused with a reporter message and the editor stays open in row 3.
    QLineEdit* editor = TypeInto(grid, 3, 3, "0");
    ASSERT_TRUE(WaitFor([&] { return reporter.messages.size() == 1; }));
    EXPECT_EQ(reporter.messages[0].text, "Please enter a valid number greater than zero");
    QTest::qWait(50);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.NextFreeRow(), 3);
    // The cell keeps "2 jars" as typed, while ContainerCount reads 2 from it.
    editor->setText("2 jars");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 3, 3) == "2 jars"; }));
    EXPECT_EQ(grid.ContainerCount(3), 2);
    // A count typed alone fills neither the name nor the preservative.
    EXPECT_EQ(Cell(grid, 3, 1), "");
    EXPECT_EQ(Cell(grid, 3, 2), "");
    EXPECT_EQ(grid.NextFreeRow(), 4);
    // Three stores: Metals, HNO3 and "2 jars"; the refused 0 asked for none.
    EXPECT_EQ(stores.count(), 3);
}

TEST(GridTyping, RefusesSemicolonAndCharactersWindows1252CannotHold) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CAnalyteGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);

    // The semicolon is refused; the editor stays open, so the next texts go into the same editor.
    QLineEdit* editor = TypeInto(grid, 1, 2, "HNO3;HCl");
    ASSERT_TRUE(WaitFor([&] { return reporter.messages.size() == 1; }));
    EXPECT_EQ(reporter.messages[0].text,
              "Preservative cannot contain a semicolon, a line break or other control "
              "characters.");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Warning);
    // U+2082 has no Windows-1252 byte, so it gets a message of its own naming the code point.
    editor->setText(QString::fromUtf8("Na\u2082S"));  // subscript two
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return reporter.messages.size() == 2; }));
    EXPECT_EQ(reporter.messages[1].text,
              "Preservative cannot contain the character U+2082: project files hold "
              "Windows-1252 text only.");
    // Windows-1252 letters are fine, and the cell shows them as typed.
    editor->setText(QString::fromUtf8("Zn-Acétat"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !Cell(grid, 1, 2).empty(); }));
    // Cell gives the stored Windows-1252 bytes, where the e acute is the single byte 0xE9; the
    // model gives the Unicode text back.
    EXPECT_EQ(Cell(grid, 1, 2), "Zn-Ac\xE9tat");
    EXPECT_EQ(grid.model()->data(test::Index(grid, 1, 2)).toString(),
              QString::fromUtf8("Zn-Acétat"));
    // Only the last entry is stored; the two refused texts asked for nothing.
    EXPECT_EQ(stores.count(), 1);
}

TEST(GridTyping, EscapeCancelsWithoutStore) {
    CSampleGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);
    // Nothing is expected to change, so a fixed pause replaces WaitFor and gives any queued commit
    // time to show.
    TypeInto(grid, 5, 1, "never", Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(Cell(grid, 5, 1), "");
    EXPECT_EQ(grid.NextFreeRow(), 1);
    EXPECT_EQ(stores.count(), 0);
}

TEST(GridKeys, EnterMovesToTheNextRowSoTwoNamesTypedWithEnterAreBothKept) {
    CSampleGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    grid.setCurrentIndex(test::Index(grid, 1, 1));
    // The first key goes to the grid and opens the editor; the following keys must go to the
    // editor itself.
    QTest::keyClicks(&grid, "A");
    QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "BC");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !grid.IsEditing(); }));
    // Typing D at the grid only reaches row 2 if Return both committed ABC and moved the current
    // cell down; otherwise DEF would overwrite row 1.
    QTest::keyClicks(&grid, "D");
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "EF");
    // Keypad Enter ends the entry and moves down just as Return does.
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(grid, 2, 1) == "DEF"; }));
    EXPECT_EQ(Cell(grid, 1, 1), "ABC");
    EXPECT_EQ(grid.currentIndex(), test::Index(grid, 3, 1));
}

TEST(GridKeys, EnterTabAndArrowsEndTheEntryAndMoveAlikeARefusedEntryStays) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CAnalyteGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    struct Case {
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        int toRow, toColumn;  // where the current cell goes; the cell itself when refused
        bool stored;
    };
    // Tab in the last column wraps to column 1 of the next row, Backtab and Shift+Return go back,
    // and Return in row 100 stays, as NextCell does at the table's edge.
    const Case cases[] = {
        {5, 1, Qt::Key_Return, {}, "Metals", 6, 1, true},
        {5, 2, Qt::Key_Tab, {}, "HNO3", 5, 3, true},
        {5, 3, Qt::Key_Tab, {}, "2", 6, 1, true},
        {6, 2, Qt::Key_Backtab, Qt::ShiftModifier, "HCl", 6, 1, true},
        {6, 1, Qt::Key_Down, {}, "VOCs", 7, 1, true},
        {7, 1, Qt::Key_Up, {}, "pH", 6, 1, true},
        {8, 2, Qt::Key_Return, Qt::ShiftModifier, "None", 7, 2, true},
        {100, 1, Qt::Key_Return, {}, "Last", 100, 1, true},
        // Refused (0 containers): every key leaves the cell in editing where it is.
        {9, 3, Qt::Key_Return, {}, "0", 9, 3, false},
        {9, 3, Qt::Key_Tab, {}, "0", 9, 3, false},
        {9, 3, Qt::Key_Down, {}, "0", 9, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " key " + std::to_string(c.key));
        // A refused case leaves its editor open; Escape closes it so each case opens a fresh
        // editor with F2.
        if (grid.IsEditing()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(WaitFor([&] { return !grid.IsEditing(); }));
        }
        // Cleared so that each case counts only its own messages.
        reporter.messages.clear();
        grid.setFocus();
        grid.setCurrentIndex(test::Index(grid, c.row, c.column));
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(c.text);
        QTest::keyClick(editor, c.key, c.mods);
        // Refused cases expect nothing to move, so a fixed pause is used instead of waiting for a
        // change.
        QTest::qWait(20);
        EXPECT_EQ(grid.currentIndex(), test::Index(grid, c.toRow, c.toColumn));
        // The cell must hold the typed text exactly when stored, and must not hold the refused 0.
        EXPECT_EQ(Cell(grid, c.row, c.column) == c.text.toStdString(), c.stored);
        EXPECT_EQ(grid.IsEditing(), !c.stored);
        EXPECT_EQ(reporter.messages.size(), c.stored ? 0u : 1u);
    }
}

TEST(GridKeys, WithoutAnEditorEnterAndTabMoveTheSameWay) {
    CSampleGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    grid.setCurrentIndex(test::Index(grid, 3, 2));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), test::Index(grid, 4, 2));
    // The sample table has two columns, so Tab from column 2 wraps to row 5, column 1.
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.currentIndex(), test::Index(grid, 5, 1));
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid.currentIndex(), test::Index(grid, 4, 1));
    EXPECT_FALSE(grid.IsEditing());
}

TEST(GridLook, ZeroContainersFromAFileAreMarkedAndCutTextShowsWholeAsATooltip) {
    CAnalyteGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    const std::string longName(36, 'M');
    grid.AppendItems(std::vector<CAnalyte>{{"Mercury 7470A", "HNO3", 0}, {longName, "HCl", 2}},
                     true);
    QAbstractItemModel* model = grid.model();
    // A container count of 0 loaded from a file gets a background; a count of 2, or the name
    // column, gets none.
    EXPECT_TRUE(model->data(test::Index(grid, 1, 3), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(test::Index(grid, 2, 3), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(test::Index(grid, 1, 1), Qt::BackgroundRole).isValid());

    // Sends a tooltip help event to the centre of the cell and returns the text shown, or an empty
    // string when no tooltip appears.
    auto tooltipAt = [&](int row, int column) {
        QToolTip::hideText();  // fades out: wait for it to go
        EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
        const QRect cell = grid.visualRect(test::Index(grid, row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_NE(tooltipAt(1, 3).indexOf("No containers"), -1);
    EXPECT_EQ(tooltipAt(2, 2), "");  // fits: no tooltip
    // At 60 pixels the 36-character name no longer fits, so its tooltip shows the whole name.
    grid.setColumnWidth(0, 60);
    EXPECT_EQ(tooltipAt(2, 1), QString::fromStdString(longName));
    QToolTip::hideText();
}

TEST(GridLook, ColumnsFillTheTableAsItIsResized) {
    CAnalyteGrid grid;
    grid.SetUpColumns();
    test::ShowGrid(grid);
    auto columnsWidth = [&] {
        return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2);
    };
    for (int width : {520, 900, 700}) {
        grid.resize(width, 360);
        // Columns are refitted after the resize is laid out, so this waits until their sum matches
        // the viewport.
        ASSERT_TRUE(WaitFor([&] { return columnsWidth() == grid.viewport()->width(); }))
            << width << ": " << columnsWidth() << " in " << grid.viewport()->width();
        EXPECT_EQ(grid.columnWidth(0), grid.columnWidth(1));  // the layout's proportions
        // These are the Analyte layout's proportions, which FitColumnWidths gives as 332, 332 and
        // 148 at 812.
        EXPECT_GT(grid.columnWidth(0), 2 * grid.columnWidth(2));
    }
}

TEST(GridAppend, LoadsRecordsAndReportsThoseThatDoNotFit) {
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CAnalyteGrid grid;
    grid.SetUpColumns();
    QSignalSpy stores(&grid, &CItemGrid::storeRequested);
    std::vector<std::unique_ptr<CAnalyte>> analyses;
    for (int i = 1; i <= 101; ++i) {
        analyses.push_back(std::make_unique<CAnalyte>("A" + std::to_string(i), "HCl", 3));
    }
    // AppendItems returns how many records it placed: 100 of the 101, one for each row.
    EXPECT_EQ(grid.AppendItems(analyses, true), 100);
    EXPECT_EQ(grid.ItemName(100), "A100");
    EXPECT_EQ(grid.ItemSecondText(1), "HCl");
    EXPECT_EQ(grid.ContainerCount(1), 3);
    EXPECT_EQ(grid.model()->data(test::Index(grid, 100, 1)).toString(), "A100");
    EXPECT_EQ(grid.NextFreeRow(), 101);
    // One message for A101, the record with no row left.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              "Unable to add item 'A101'.\nPlease insert more rows and refresh page.");
    // Unlike typed entries, loading records asks for no store.
    EXPECT_EQ(stores.count(), 0);

    // Loading again replaces everything.
    std::vector<std::unique_ptr<CAnalyte>> one;
    one.push_back(std::make_unique<CAnalyte>("VOC", "None", 2));
    // A second call with true replaces the table, so row 2 is empty again and the first free row
    // is 2.
    grid.AppendItems(one, true);
    EXPECT_EQ(grid.ItemName(1), "VOC");
    EXPECT_EQ(grid.ItemName(2), "");
    EXPECT_EQ(grid.NextFreeRow(), 2);
}

}  // namespace
}  // namespace vintrel
