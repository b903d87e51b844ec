// Edit > Undo and Redo in the real window: every change to the tables is one step that undoes
// to exactly the table and the document it started from; the Project tab's boxes and the
// label size are steps too; the modified flag follows the place where the project was saved;
// New and Open start an empty history; the keys reach the steps from a table and from a box
// with nothing of its own to undo. Edit > Delete Row(s) needs a selection on a table tab.

#include "grid/TableChange.h"
#include "grid/qt/CSampleGrid.h"
#include "grid/qt/GridImport.h"
#include "labels/qt/CLabelSizeDialog.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/CSampleDoc.h"
#include "shell/CommandIds.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/SampleGridPage.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using Names = std::vector<std::string>;

// Every test gets its own temporary folder, settings file and application. Members are destroyed
// in reverse order, so app_ goes before store_, which it was built from, and before dir_. Keep
// this declaration order.
class Undo : public ::testing::Test {
public:  // the cases' lambdas drive the window through these
    // The settings file is written empty first, so each test starts from the same blank settings
    // rather than from whatever an earlier run saved.
    void SetUp() override {
        test::Spit(dir_.File("Vintrel.ini"), "");
        store_ = std::make_unique<SettingsStore>(dir_.File("Vintrel.ini"));
        app_ = std::make_unique<CSampleApp>(*store_);
        // Answering No to the save prompt lets OnFileNew and OpenDocumentFile throw away unsaved
        // changes without a modal dialog, which would block the test.
        app_->GetPrompts().askSaveChanges = [](const QString&) { return QMessageBox::No; };
        ASSERT_EQ(app_->InitInstance({}), -1);
        // Key clicks, focus moves and QApplication::focusWidget() only behave as they do for a
        // user once the window is active, so the test waits for that here.
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
    void TearDown() override { app_->ExitInstance(); }

    CMainFrame& Frame() { return *app_->Frame(); }
    CSampleView& View() { return *app_->View(); }
    CSampleDoc& Doc() { return app_->Doc(); }
    CSampleGrid& Grid() { return View().SamplesPage()->Grid(); }
    // The cast is unchecked, so it relies on sheet page 1 being the Project tab. Page numbers here
    // are 1-based, and SwitchTo subtracts one to get the tab index.
    ProjectPage& Project() { return static_cast<ProjectPage&>(*View().Sheet()->Page(1)); }
    void SwitchTo(int page) { View().Sheet()->setCurrentIndex(page - 1); }
    // Enabled states are refreshed first, because QAction::trigger() does nothing on a disabled
    // action. The assert makes a disabled command fail loudly, naming its id, instead of silently
    // skipping the step.
    void Trigger(int command) {
        QAction* action = Frame().Action(command);
        Frame().UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
    // Rows and columns are 1-based, like the grid's own numbering. For example, Select(1, 1, 1, 2)
    // makes model cell (0,0) current and selects (0,0) through (0,1), replacing any earlier
    // selection.
    void Select(int top, int left, int bottom, int right) {
        Grid().setCurrentIndex(Grid().model()->index(top - 1, left - 1));
        Grid().selectionModel()->select(
            QItemSelection(Grid().model()->index(top - 1, left - 1),
                           Grid().model()->index(bottom - 1, right - 1)),
            QItemSelectionModel::ClearAndSelect);
    }
    // Pasting goes through the clipboard and Edit > Paste, anchored at column 1 of the given row.
    // In the text, tabs separate columns and newlines separate rows.
    void Paste(int row, const QString& text) {
        Select(row, 1, row, 1);
        QApplication::clipboard()->setText(text);
        Trigger(cmd::kEditPaste);
    }
    // The document is read, not the grid, so the checks prove that a table change reached the
    // project's samples. Each sample becomes "name/matrix".
    Names DocSamples() {
        Names names;
        for (const auto& s : Doc().Samples) {
            names.push_back(s->GetName() + "/" + s->GetMatrix());
        }
        return names;
    }
    QString UndoText() { return Frame().Action(cmd::kEditUndo)->text(); }
    QString RedoText() { return Frame().Action(cmd::kEditRedo)->text(); }

    test::TempDir dir_;
    CollectingReporter messages_;
    ScopedReporter scoped_{messages_};
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<CSampleApp> app_;
};

// Each case runs from a new project holding two pasted rows. It must change the table with exactly
// one undo step whose name is the case's step string.
TEST_F(Undo, EveryChangeToATableIsOneStep) {
    struct Case {
        const char* step;
        std::function<void(Undo&)> act;
    };
    const std::string list = dir_.File("wells.csv");
    test::Spit(list, "MW-7,Water\nMW-8,Soil\n");
    const Case cases[] = {
        {"Typing",
         [](Undo& t) {
             // Model row 2 is grid row 3, the first row left empty by the two pasted rows. Typing
             // "M" opens the editor, and its text is then replaced and committed with Return.
             t.Grid().setCurrentIndex(t.Grid().model()->index(2, 0));
             QTest::keyClicks(&t.Grid(), "M");
             auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             ASSERT_NE(editor, nullptr);
             editor->setText("MW-3");
             QTest::keyClick(editor, Qt::Key_Return);
         }},
        // Fifty cells, one step.
        {"Paste",
         [](Undo& t) {
             QString block;
             // Twenty-five lines of two columns each make the fifty cells. They go below the two
             // existing rows.
             for (int i = 0; i < 25; ++i) {
                 block += QString("P-%1\tAir\n").arg(i);
             }
             t.Paste(3, block);
         }},
        {"Cut",
         [](Undo& t) {
             t.Select(1, 1, 1, 2);
             t.Trigger(cmd::kEditCut);
         }},
        {"Clear",
         [](Undo& t) {
             // The Delete key on a selected cell clears it without a menu command.
             t.Select(2, 1, 2, 1);
             QTest::keyClick(&t.Grid(), Qt::Key_Delete);
         }},
        {"Insert Rows",
         [](Undo& t) {
             t.Select(1, 1, 2, 1);
             t.Trigger(cmd::kInsertRows);
         }},
        {"Delete Rows",
         [](Undo& t) {
             t.Select(1, 1, 1, 2);
             t.Trigger(cmd::kDeleteRows);
         }},
        {"Replace All",
         [](Undo& t) {
             // The Replace All request is emitted directly rather than clicked. Every "MW" in the
             // names becomes "Well ".
             t.Grid().OpenFindReplace(false);
             FindReplaceDialog* find = t.Grid().FindDialog();
             find->SetFindText("MW");
             find->ReplaceField()->setText("Well ");
             emit find->replaceAllRequested();
             find->close();
         }},
        {"Import", [&list](Undo& t) { ImportIntoGrid(t.Grid(), QString::fromStdString(list)); }},
        {"Select From Group",
         [](Undo& t) { t.View().SamplesPage()->AppendFromGroup({CSample("G-1", "Sedim")}); }},
    };
    // Cases share one window. OnFileNew, with the prompt answered No, drops the previous case's
    // changes and history.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(app_->OnFileNew());
        EXPECT_FALSE(View().UndoStack().canUndo()) << "New starts an empty history";
        SwitchTo(2);
        Paste(1, "MW-1\tWater\nMW-2\tSoil\n");
        // The baseline is taken after the setup paste, so the step count and state compare only
        // the case's own action.
        const TableState before = Grid().Table().State();
        const Names docBefore = DocSamples();
        const int steps = View().UndoStack().count();

        c.act(*this);
        // Queued events from the action are handled before the state is read.
        QCoreApplication::processEvents();
        const TableState after = Grid().Table().State();
        const Names docAfter = DocSamples();
        // A case that changes nothing would pass every undo check trivially, so that case fails
        // here instead.
        ASSERT_NE(after, before);
        EXPECT_EQ(View().UndoStack().count(), steps + 1);
        EXPECT_EQ(UndoText(), QString("&Undo %1").arg(c.step));

        // The width is recorded before undoing. Restoring the table must not reset its column
        // layout.
        const int width = Grid().columnWidth(0);
        Trigger(cmd::kEditUndo);
        EXPECT_EQ(Grid().Table().State(), before);
        EXPECT_EQ(DocSamples(), docBefore);
        EXPECT_EQ(Grid().columnWidth(0), width) << "the table keeps its columns";
        EXPECT_EQ(RedoText(), QString("&Redo %1").arg(c.step));
        Trigger(cmd::kEditRedo);
        EXPECT_EQ(Grid().Table().State(), after);
        EXPECT_EQ(DocSamples(), docAfter);
    }
}

TEST_F(Undo, UndoingToTheSavedPlaceClearsTheModifiedFlag) {
    SwitchTo(2);
    Paste(1, "MW-1\tWater\n");
    const QString path = QString::fromStdString(dir_.File("site.prj"));
    // Saving marks this point of the history as the one the file matches.
    ASSERT_TRUE(app_->DoSave(path));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(Frame().isWindowModified());

    Paste(2, "MW-2\tSoil\n");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Frame().isWindowModified());
    Trigger(cmd::kEditUndo);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(Frame().isWindowModified());
    EXPECT_EQ(DocSamples(), (Names{"MW-1/Water"}));
    Trigger(cmd::kEditRedo);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Frame().isWindowModified());

    // Before the saved place, too: the project differs from the file.
    Trigger(cmd::kEditUndo);
    Trigger(cmd::kEditUndo);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(DocSamples().empty());
    Trigger(cmd::kEditRedo);
    EXPECT_FALSE(Doc().IsModified());

    // Rows inserted change no record: a step, but nothing to save.
    Select(1, 1, 1, 1);
    Trigger(cmd::kInsertRows);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Frame().Action(cmd::kEditUndo)->isEnabled());

    // Opening a project starts an empty history.
    ASSERT_TRUE(app_->OpenDocumentFile(path));
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().Action(cmd::kEditUndo)->isEnabled());
    EXPECT_FALSE(Frame().Action(cmd::kEditRedo)->isEnabled());
    // With no step to undo, the menu text has no step name.
    EXPECT_EQ(UndoText(), "&Undo");
}

TEST_F(Undo, ProjectTabBoxesAndTheLabelSizeAreSteps) {
    ProjectPage& project = Project();
    const std::string line1 = Doc().GetLine1();
    project.LineBox(0).setText("Acme Site 4");
    // QLineEdit::setText does not emit editingFinished, so the commit that makes the step is
    // emitted by hand.
    emit project.LineBox(0).editingFinished();
    EXPECT_EQ(UndoText(), "&Undo Line 1");
    project.DateCheck().click();
    EXPECT_EQ(UndoText(), "&Undo Date");
    // The value is read after the click, so it is the toggled state that undo must reverse.
    const bool dateOn = Doc().GetDateOn() != 0;

    // Undone from another tab: the Project tab comes back with the box as it was.
    SwitchTo(2);
    // Undoing while on tab 2 brings back tab 1, the page that owns the step.
    Trigger(cmd::kEditUndo);
    EXPECT_EQ(View().ActivePage(), 1);
    EXPECT_EQ(Doc().GetDateOn() != 0, !dateOn);
    EXPECT_EQ(project.DateCheck().isChecked(), !dateOn);
    Trigger(cmd::kEditUndo);
    EXPECT_EQ(project.LineBox(0).text().toStdString(), line1);
    EXPECT_EQ(Doc().GetLine1(), line1);
    // No save happened, so undoing both steps returns the project to its unmodified start.
    EXPECT_FALSE(Doc().IsModified());
    Trigger(cmd::kEditRedo);
    EXPECT_EQ(Doc().GetLine1(), "Acme Site 4");

    // A label size picked on the Preview tab.
    SwitchTo(4);
    // The cast is unchecked, relying on page 4 being the Preview tab.
    auto& preview = static_cast<PreviewPage&>(*View().Sheet()->Page(4));
    const int32_t type = Doc().GetLabelType();
    QListWidget* list = preview.Chooser().List();
    // A row other than the current one is chosen, so the label type always changes. Changing the
    // row alone records the step.
    const int row = list->currentRow() == 0 ? 1 : 0;
    list->setCurrentRow(row);
    ASSERT_NE(Doc().GetLabelType(), type);
    EXPECT_EQ(UndoText(), "&Undo Label Size");
    Trigger(cmd::kEditUndo);
    EXPECT_EQ(Doc().GetLabelType(), type);
    EXPECT_EQ(preview.LabelType(), type);
}

TEST_F(Undo, KeysReachTheStepsFromATableAndFromABoxLeft) {
    SwitchTo(2);
    Grid().setFocus();
    Select(1, 1, 1, 1);
    QApplication::clipboard()->setText("MW-1\tWater\n");
    // The shortcuts are sent to the grid itself, so they must reach the window's commands while a
    // table has focus.
    QTest::keySequence(&Grid(), QKeySequence(Qt::CTRL | Qt::Key_V));
    ASSERT_EQ(DocSamples(), (Names{"MW-1/Water"}));
    QTest::keySequence(&Grid(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(DocSamples().empty());
    QTest::keySequence(&Grid(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(DocSamples(), (Names{"MW-1/Water"}));
    // Ctrl+Shift+Z redoes the step just as Ctrl+Y did.
    QTest::keySequence(&Grid(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(&Grid(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(DocSamples(), (Names{"MW-1/Water"}));

    // Line 1 typed and left with Tab: in Line 2, which has nothing of its own to undo,
    // Ctrl+Z takes Line 1 back. A box with typing of its own undoes that first.
    SwitchTo(1);
    ProjectPage& project = Project();
    project.LineBox(0).setFocus();
    QTest::keyClick(&project.LineBox(0), Qt::Key_End);
    QTest::keyClicks(&project.LineBox(0), "X");
    QTest::keyClick(&project.LineBox(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &project.LineBox(1));
    ASSERT_EQ(UndoText(), "&Undo Line 1");
    QTest::keyClick(&project.LineBox(1), Qt::Key_End);
    QTest::keyClicks(&project.LineBox(1), "Y");
    QTest::keySequence(&project.LineBox(1), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(project.LineBox(1).text(), "Line 2");
    EXPECT_EQ(project.LineBox(0).text(), "Line 1X");
    QTest::keySequence(&project.LineBox(1), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(project.LineBox(0).text(), "Line 1");
    EXPECT_EQ(Doc().GetLine1(), "Line 1");
}

TEST_F(Undo, DeleteRowsNeedsASelectionOnATableTab) {
    // Tab 1, the Project tab, is showing, so there is no table selection.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().Action(cmd::kDeleteRows)->isEnabled());
    SwitchTo(2);
    Paste(1, "MW-1\tWater\nMW-2\tSoil\nMW-3\tAir\n");
    Grid().clearSelection();
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().Action(cmd::kDeleteRows)->isEnabled());
    Select(1, 2, 2, 2);  // any cell of a row takes the whole row
    // No UpdateCommandStates call comes before this check, so the action's state must update on
    // the selection change by itself.
    EXPECT_TRUE(Frame().Action(cmd::kDeleteRows)->isEnabled()) << "follows the selection";
    // Deleting keeps the grid's total row count. The remaining row moves up to row 1, so row 2
    // becomes the next free one.
    const int rows = Grid().RowTotal();
    Trigger(cmd::kDeleteRows);
    EXPECT_EQ(DocSamples(), (Names{"MW-3/Air"}));
    EXPECT_EQ(Grid().ItemName(1), "MW-3");
    EXPECT_EQ(Grid().NextFreeRow(), 2);
    EXPECT_EQ(Grid().RowTotal(), rows);
    Trigger(cmd::kEditUndo);
    EXPECT_EQ(DocSamples(), (Names{"MW-1/Water", "MW-2/Soil", "MW-3/Air"}));
    // Undo shows what came back selected.
    EXPECT_TRUE(Grid().selectionModel()->isSelected(Grid().model()->index(0, 0)));
}

TEST_F(Undo, EditMenuInItsOrder) {
    // The second top-level menu is taken as Edit. QList::value returns null past the end, which
    // the assert catches.
    QMenu* edit = Frame().menuBar()->actions().value(1)->menu();
    ASSERT_NE(edit, nullptr);
    QStringList items;
    for (QAction* a : edit->actions()) {
        // Separators are recorded as "|" so the expected list shows where the groups break.
        items << (a->isSeparator() ? "|" : a->text());
    }
    EXPECT_EQ(items,
              (QStringList{"&Undo", "&Redo", "|", "Cu&t", "&Copy", "&Paste", "|", "&Insert Row(s)",
                           "&Delete Row(s)", "|", "&Find...", "R&eplace...", "Find &again"}));
    // Undo keeps the platform's standard key, while Redo must answer to both Ctrl+Y and
    // Ctrl+Shift+Z.
    EXPECT_TRUE(Frame().Action(cmd::kEditUndo)->shortcuts().contains(QKeySequence::Undo));
    const QList<QKeySequence> redo = Frame().Action(cmd::kEditRedo)->shortcuts();
    EXPECT_TRUE(redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(redo.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

}  // namespace
}  // namespace vintrel
