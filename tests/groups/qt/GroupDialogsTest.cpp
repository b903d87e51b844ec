// The group dialogs driven through their widgets, on real group files.

#include "groups/GroupLibrary.h"
#include "groups/qt/AnalyteDialog.h"
#include "groups/qt/EditAnalyteGroupDialog.h"
#include "groups/qt/EditSampleGroupDialog.h"
#include "groups/qt/GroupDialog.h"
#include "groups/qt/GroupText.h"
#include "groups/qt/SampleDialog.h"
#include "groups/qt/SelectAnalyteDialog.h"
#include "groups/qt/SelectSampleDialog.h"
#include "platform/Reporter.h"
#include "project/AppSettings.h"

#include "support/Files.h"
#include "support/ModalDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

using test::OnNextDialog;

// Shows a dialog and waits until it is laid out, so clicks land on its lines.
void Show(QWidget& dialog) {
    // qWaitForWindowExposed returns only once the window is mapped, so the isVisible checks in the
    // tests mean something. A failed ASSERT_TRUE inside this void helper returns only from Show,
    // and the calling test goes on.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// This is a real press and release at the button's center, so the slot runs through the same
// clicked signal a user triggers.
void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks a line of a list as a user would (in a multiple-selection list it toggles).
void ClickRow(QListWidget* list, int row) {
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport and not to
    // the list widget itself; ClickRow and the double-click below aim at the same center point.
    QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList Lines(const QListWidget* list) {
    // The list's texts, read top to bottom, so a comparison checks both the content and the shown
    // order; an empty list gives an empty QStringList.
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// A fixture with one temporary folder that serves as both the sample and the analyte folder. It
// holds two sample groups and one analyte group, loaded into a GroupLibrary that reports into
// messages. Members are built in declaration order, so settings exists before library takes it.
struct Library {
    test::TempDir dir;
    AppSettings settings;
    GroupLibrary library{settings};
    CollectingReporter messages;
    // Declared after messages, so it is built after the collector it is given and destroyed before
    // it, since members are destroyed in reverse order.
    ScopedReporter scope{messages};

    Library() {
        // Both kinds share one folder; the tests show the sample load listing only the .sid groups
        // (Borings, Wells) and the analyte load listing only the .anl ones.
        settings.SampleDir = dir.Path();
        settings.AnalyteDir = dir.Path();
        // A group file is CRLF text: a description line, then one line per item with fields ending
        // in semicolons; analyte lines carry a third field, the container count.
        test::Spit(dir.File("Wells.sid"), "Quarterly wells\r\nMW-1; Water;\r\nMW-2; Water;\r\n");
        test::Spit(dir.File("Borings.sid"), "Soil borings\r\nSB-1; Soil;\r\n");
        test::Spit(dir.File("Metals.anl"), "Site metals\r\nMetals; HNO3; 2;\r\n");
        // Loading reads what is on disk now; tests that write extra group files later call
        // LoadGroupLibrary again to see them.
        library.LoadGroupLibrary(GroupKind::SampleLibrary);
        library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    }
    // The folder's files, without the writers' lock files (".NAME.lock", left in place).
    std::set<std::string> Files() const {
        // directory_iterator gives no set order, so the names go into a std::set and can be
        // compared with set literals; any name that starts with '.' and ends with ".lock" is left
        // out.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            if (!(name[0] == '.' && name.ends_with(".lock"))) {
                names.insert(name);
            }
        }
        return names;
    }
};

// In Edit mode the dialog is filled from the record, and in Add mode it starts blank. The record
// changes only on an accept that goes through; reject and refused accepts leave it as it was.
TEST(SampleDialog, EditsTheRecordOnlyOnOkAndAsksAboutALongMatrix) {
    CollectingReporter messages;
    ScopedReporter scope(messages);
    CSample record("MW-1", "Water");
    SampleDialog edit(&record, SampleDialog::Edit);
    EXPECT_EQ(edit.windowTitle(), "Edit Sample");
    EXPECT_EQ(edit.NameField()->text(), "MW-1");
    EXPECT_EQ(edit.MatrixField()->currentText(), "Water");
    edit.NameField()->setText("MW-9");
    // Cancel after typing leaves the record on MW-1, because the field is copied back only on a
    // successful accept.
    edit.reject();
    EXPECT_EQ(record.GetName(), "MW-1");

    SampleDialog add(&record, SampleDialog::Add);
    EXPECT_EQ(add.windowTitle(), "Add Sample");
    EXPECT_EQ(add.NameField()->text(), "");
    EXPECT_EQ(add.MatrixField()->currentText(), "");
    add.NameField()->setText("MW-7");
    add.MatrixField()->setEditText("Sediment");
    // The hook is asked once for each accept that finds the 8-character "Sediment" over the
    // 5-character matrix limit. Here the first answer is false and the second is true.
    std::vector<bool> answers = {false, true};  // Edit first, then Truncate
    QStringList asked;
    // This replaces the question box, so the test answers without a modal window and can record
    // each question asked.
    add.SetTruncateFunction([&](QWidget*, const QString& message) {
        asked << message;
        bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    add.accept();
    EXPECT_EQ(add.MatrixField()->currentText(), "Sediment");  // Edit: untouched, still open
    add.accept();
    EXPECT_EQ(add.MatrixField()->currentText(), "Sedim");  // Truncate: cut, still open
    EXPECT_EQ(asked, QStringList({"Matrix must be 5 characters or less",
                                  "Matrix must be 5 characters or less"}));
    // A result of 0 means no accept has gone through yet: two refusals did not close the dialog or
    // touch the record.
    EXPECT_EQ(add.result(), 0);
    EXPECT_EQ(record.GetName(), "MW-1");
    // "Sedim" now fits the 5-character limit, so this accept passes, closes the dialog and copies
    // both name and matrix into the record.
    add.accept();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    EXPECT_EQ(record.GetName(), "MW-7");
    EXPECT_EQ(record.GetMatrix(), "Sedim");

    // A semicolon would split the line of the group file: refused, the dialog stays.
    SampleDialog bad(&record, SampleDialog::Edit);
    // The semicolon is refused on accept through the Reporter, which collects exactly one message,
    // and not through the truncate hook.
    bad.NameField()->setText("MW;8");
    bad.accept();
    EXPECT_EQ(bad.result(), 0);
    EXPECT_EQ(record.GetName(), "MW-7");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("semicolon"), std::string::npos);
}

// In Add mode Containers starts at 1 and the Up arrow adds one. The "x" is dropped by the field's
// filter, so typing "x5" after "2" yields "25".
TEST(AnalyteDialog, ContainersStartAtOneStepWithArrowsAndKeepWhatIsTyped) {
    CAnalyte record("Metals", "HNO3", 2);
    AnalyteDialog edit(&record, AnalyteDialog::Edit);
    EXPECT_EQ(edit.windowTitle(), "Edit Analysis");
    EXPECT_EQ(edit.ContainersField()->text(), "2");
    EXPECT_EQ(edit.PreservativeField()->text(), "HNO3");

    AnalyteDialog add(&record, AnalyteDialog::Add);
    EXPECT_EQ(add.windowTitle(), "Add Analysis");
    EXPECT_EQ(add.NameField()->text(), "");
    EXPECT_EQ(add.ContainersField()->text(), "1");
    QTest::keyClick(add.ContainersField(), Qt::Key_Up);
    EXPECT_EQ(add.ContainersField()->text(), "2");
    QTest::keyClicks(add.ContainersField(), "x5");  // digits only
    EXPECT_EQ(add.ContainersField()->text(), "25");

    // Zero containers or none would print no label: refused as the table refuses them.
    CollectingReporter messages;
    ScopedReporter scope(messages);
    // An empty field and "0" are both refused with the same message, and the target is left as it
    // was. "007" is accepted and stored as 7, and "150" shows that a three-digit count passes.
    struct Case {
        const char* typed;
        bool accepted;
        int stored;
    } cases[] = {{"", false, 0}, {"0", false, 0}, {"150", true, 150}, {"007", true, 7}};
    for (const Case& c : cases) {
        // Cleared per case, so the size check counts only the message from this accept.
        messages.messages.clear();
        // The target starts as Old/9, so a write on refusal or a missing write on acceptance shows
        // up; the untouched blank preservative must come back as "".
        CAnalyte target("Old", "", 9);
        AnalyteDialog dialog(&target, AnalyteDialog::Add);
        dialog.NameField()->setText("VOCs");
        dialog.ContainersField()->setText(c.typed);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(target.GetContainers(), c.stored) << c.typed;
            EXPECT_EQ(target.GetName(), "VOCs");
            EXPECT_EQ(target.GetPreservative(), "");
            EXPECT_TRUE(messages.messages.empty());
        } else {
            EXPECT_EQ(target.GetName(), "Old") << c.typed;
            ASSERT_EQ(messages.messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages.messages[0].text, "Please enter a valid number greater than zero");
        }
    }
}

TEST(ItemDialogs, AnOverLongStoredValueIsShownWholeAndRefusedNotCutInSilence) {
    // The stored values are over the limits: the name has 40 characters against 36, and the
    // preservative 35 against 32. Edit mode still loads them whole into the fields.
    const std::string longName(40, 'n'), longPreservative(35, 'p');
    CAnalyte analysis(longName, longPreservative, 2);
    AnalyteDialog dialog(&analysis, AnalyteDialog::Edit);
    EXPECT_EQ(dialog.NameField()->text().size(), 40);
    EXPECT_EQ(dialog.PreservativeField()->text().size(), 35);
    QStringList asked;
    // The hook always answers Truncate. Each accept deals with only the first over-long field, so
    // three accepts are needed: one cuts the name, one cuts the preservative, and the last closes
    // the dialog.
    dialog.SetTruncateFunction([&](QWidget*, const QString& message) {
        asked << message;
        return true;
    });
    // OK: the name is asked about and cut in its box, the record untouched; then the
    // preservative; the third OK writes what the user saw.
    dialog.accept();
    EXPECT_EQ(dialog.NameField()->text(), QString(36, 'n'));
    EXPECT_EQ(analysis.GetName(), longName);
    dialog.accept();
    EXPECT_EQ(dialog.PreservativeField()->text(), QString(32, 'p'));
    EXPECT_EQ(dialog.result(), 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(asked, QStringList({"Analysis must be 36 characters or less",
                                  "Preservative must be 32 characters or less"}));
    // The record gets the 36-character cut name, which is exactly what the box held at the final
    // accept.
    EXPECT_EQ(analysis.GetName(), std::string(36, 'n'));

    // Typing stops at the limit, as the table's does.
    CSample sample(std::string(39, 's'), "Water");
    SampleDialog edit(&sample, SampleDialog::Edit);
    EXPECT_EQ(edit.NameField()->text().size(), 39);
    // Answering Edit keeps all 39 characters in the box and in the record. The limit stops new
    // typing, but text that was set from the record stays.
    edit.SetTruncateFunction([](QWidget*, const QString&) { return false; });  // Edit
    edit.accept();
    EXPECT_EQ(edit.result(), 0);
    EXPECT_EQ(edit.NameField()->text().size(), 39);
    EXPECT_EQ(sample.GetName(), std::string(39, 's'));
    edit.NameField()->clear();
    edit.NameField()->setFocus();
    // Of the 45 keystrokes, only the first 38 land in the box.
    QTest::keyClicks(edit.NameField(), QString(45, 'x'));
    EXPECT_EQ(edit.NameField()->text(), QString(38, 'x'));
}

// The save options show only when adding, and allow-duplicates only when adding a sample group.
// Every variant starts on Replace with duplicates off.
TEST(GroupDialog, ShowsWhatEachUseNeeds) {
    struct Case {
        GroupKind kind;
        bool edit;
        const char* title;
        bool saveOptions;
        bool duplicates;
    } cases[] = {
        {GroupKind::SampleLibrary, false, "Add Sample Group", true, true},
        {GroupKind::SampleLibrary, true, "Edit Sample Group", false, false},
        {GroupKind::AnalyteLibrary, false, "Add Analysis Group", true, false},
        {GroupKind::AnalyteLibrary, true, "Edit Analysis Group", false, false},
    };
    for (const Case& c : cases) {
        GroupDialog dialog(c.kind, c.edit);
        // Show is needed because isVisible() is false for every child of a window that was never
        // shown.
        Show(dialog);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.SaveOptionsBox()->isVisible(), c.saveOptions) << c.title;
        EXPECT_EQ(dialog.AllowDuplicatesBox()->isVisible(), c.duplicates) << c.title;
        EXPECT_TRUE(dialog.ReplaceButton()->isChecked());
        EXPECT_FALSE(dialog.AllowDuplicatesBox()->isChecked());
    }
}

// SetDescription takes CRLF text and the box shows it with plain LF; Description() gives CRLF
// back, the form group files use.
TEST(GroupDialog, RefusesANameThatCannotBeAFileAndKeepsTheText) {
    CollectingReporter messages;
    ScopedReporter scope(messages);
    GroupDialog dialog(GroupKind::SampleLibrary, false);
    dialog.SetName("Wells");
    dialog.SetDescription("two\r\nlines");
    EXPECT_EQ(dialog.DescriptionField()->toPlainText(), "two\nlines");
    // An empty name, one with a "..", and one with a slash are each refused with one message, and
    // each stays in the field for the user to correct.
    for (const char* bad : {"", "../Wells", "a/b"}) {
        dialog.NameField()->setText(bad);
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0) << bad;
        EXPECT_EQ(dialog.NameField()->text(), bad);
    }
    EXPECT_EQ(messages.messages.size(), 3u);
    dialog.NameField()->setText("Wells 2");
    // The Append choice and duplicates allowed come back as Replace() false and AllowDuplicates()
    // true.
    dialog.AppendButton()->setChecked(true);
    dialog.AllowDuplicatesBox()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "Wells 2");
    EXPECT_EQ(dialog.Description(), "two\r\nlines");
    EXPECT_FALSE(dialog.Replace());
    EXPECT_TRUE(dialog.AllowDuplicates());
}

TEST(EditSampleGroupDialog, AddsEditsAndRemovesItemsThenWritesOnOk) {
    Library lib;
    EditSampleGroupDialog dialog(lib.library);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Edit Sample Group");
    EXPECT_EQ(Lines(dialog.GroupList()), QStringList({"Borings", "Wells"}));
    // The first group is selected at once.
    EXPECT_EQ(dialog.DescriptionValue()->text(), "Soil borings");
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"SB-1"}));
    EXPECT_TRUE(dialog.AddButton()->isEnabled());

    // A click on the second group swaps the item list for its items, in file order.
    ClickRow(dialog.GroupList(), 1);
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"MW-1", "MW-2"}));

    // Add MW-3 through the item dialog.
    OnNextDialog(
        [](QDialog* d) {
            auto* item = qobject_cast<SampleDialog*>(d);
            // An ASSERT inside a lambda returns only from the lambda, so a dialog of the wrong
            // type is left unanswered, and the expectations that follow then fail.
            ASSERT_TRUE(item);
            EXPECT_EQ(item->windowTitle(), "Add Sample");
            item->NameField()->setText("MW-3");
            item->MatrixField()->setEditText("Water");
            item->accept();
        },
        &dialog);
    Click(dialog.AddButton());
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"MW-1", "MW-2", "MW-3"}));
    // The new item is added at the end and becomes current, so its matrix shows at once.
    EXPECT_EQ(dialog.ItemList()->currentRow(), 2);
    EXPECT_EQ(dialog.SecondTextValue()->text(), "Water");

    // A cancelled add changes nothing.
    OnNextDialog([](QDialog* d) { d->reject(); }, &dialog);
    Click(dialog.AddButton());
    EXPECT_EQ(dialog.ItemList()->count(), 3);

    // Edit MW-1 (double-click) into MW-1A, Soil.
    ClickRow(dialog.ItemList(), 0);
    EXPECT_EQ(dialog.SecondTextValue()->text(), "Water");
    OnNextDialog(
        [](QDialog* d) {
            auto* item = qobject_cast<SampleDialog*>(d);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->NameField()->text(), "MW-1");
            item->NameField()->setText("MW-1A");
            item->MatrixField()->setEditText("Soil");
            item->accept();
        },
        &dialog);
    QRect first = dialog.ItemList()->visualItemRect(dialog.ItemList()->item(0));
    // A double-click at the row's center in viewport coordinates opens the Edit item dialog for
    // that row.
    QTest::mouseDClick(dialog.ItemList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"MW-1A", "MW-2", "MW-3"}));
    EXPECT_EQ(dialog.SecondTextValue()->text(), "Soil");

    // Remove MW-2: the line at the same place (MW-3) is selected next.
    ClickRow(dialog.ItemList(), 1);
    Click(dialog.RemoveButton());
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"MW-1A", "MW-3"}));
    EXPECT_EQ(dialog.ItemList()->currentRow(), 1);

    // Nothing is written before OK.
    EXPECT_EQ(test::Slurp(lib.dir.File("Wells.sid")),
              "Quarterly wells\r\nMW-1; Water;\r\nMW-2; Water;\r\n");
    // OK writes Wells back with CRLF lines in list order and leaves the untouched Borings file
    // byte for byte the same. The library's Wells group now holds 2 items.
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::Slurp(lib.dir.File("Wells.sid")),
              "Quarterly wells\r\nMW-1A; Soil;\r\nMW-3; Water;\r\n");
    EXPECT_EQ(test::Slurp(lib.dir.File("Borings.sid")), "Soil borings\r\nSB-1; Soil;\r\n");
    EXPECT_EQ(lib.library.FindSampleGroup("Wells")->Items().size(), 2u);
}

// Two renames in one session reach disk only on OK, and only the last name does. The old file is
// gone afterwards, and no copy of it is left beside the new one.
TEST(EditAnalyteGroupDialog, RenameTwiceThenOkWritesTheLastNameOnly) {
    Library lib;
    EditAnalyteGroupDialog dialog(lib.library);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Edit Analysis Group");
    // An item is selected first, so the test can show that the group click below clears it.
    ClickRow(dialog.ItemList(), 0);
    EXPECT_EQ(dialog.SecondTextValue()->text(), "HNO3");
    EXPECT_EQ(dialog.ContainersValue()->text(), "2");
    // A click on the group drops the item selection: Edit is about the group now.
    ClickRow(dialog.GroupList(), 0);
    for (const char* name : {"Metals A", "Metals B"}) {
        OnNextDialog(
            [name](QDialog* d) {
                auto* group = qobject_cast<GroupDialog*>(d);
                ASSERT_TRUE(group);
                EXPECT_EQ(group->windowTitle(), "Edit Analysis Group");
                group->NameField()->setText(name);
                group->DescriptionField()->setPlainText("renamed");
                group->accept();
            },
            &dialog);
        // With no item selected, Edit opens the group dialog; each accept renames the line in the
        // list at once.
        Click(dialog.EditButton());
        EXPECT_EQ(Lines(dialog.GroupList()), QStringList({name}));
    }
    EXPECT_EQ(dialog.DescriptionValue()->text(), "renamed");
    // Before OK the folder still holds Metals.anl, because the renames so far exist only in the
    // dialog.
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Borings.sid", "Metals.anl", "Wells.sid"}));
    Click(dialog.OkButton());
    EXPECT_EQ(lib.Files(), (std::set<std::string>{"Borings.sid", "Metals B.anl", "Wells.sid"}));
    EXPECT_EQ(test::Slurp(lib.dir.File("Metals B.anl")), "renamed\r\nMetals; HNO3; 2;\r\n");
    // The library still has one analyte group, now renamed; no second group was added.
    ASSERT_EQ(lib.library.AnalyteGroups.size(), 1u);
    EXPECT_EQ(lib.library.AnalyteGroups[0]->GetName(), "Metals B");
}

TEST(EditSampleGroupDialog, RenameToAnotherGroupsNameIsRefusedInTheNameDialog) {
    Library lib;
    EditSampleGroupDialog dialog(lib.library);
    Show(dialog);
    bool refused = false;
    OnNextDialog(
        [&](QDialog* d) {
            auto* group = qobject_cast<GroupDialog*>(d);
            ASSERT_TRUE(group);
            group->NameField()->setText("Wells");
            group->accept();
            // Visibility is read right after accept, because a refused accept leaves the dialog
            // up; reject then ends it with the rename dropped.
            refused = group->isVisible();
            group->reject();
        },
        &dialog);
    Click(dialog.EditButton());  // Borings is selected
    EXPECT_TRUE(refused);
    // The refusal is reported once through the fixture's reporter, and both group names stay in
    // the list unchanged.
    ASSERT_EQ(lib.messages.messages.size(), 1u);
    EXPECT_EQ(lib.messages.messages[0].text,
              "There is already a group named 'Wells'. Please choose another name.");
    EXPECT_EQ(Lines(dialog.GroupList()), QStringList({"Borings", "Wells"}));
}

TEST(EditSampleGroupDialog, RemoveThenCancelDeletesNoFile) {
    Library lib;
    std::set<std::string> before = lib.Files();
    EditSampleGroupDialog dialog(lib.library);
    Show(dialog);
    QString asked;
    // The hook replaces the yes/no box: it records the caption and the text joined by "|" and
    // always says yes.
    dialog.SetConfirmFunction([&](QWidget*, const QString& caption, const QString& text) {
        asked = caption + "|" + text;
        return true;
    });
    // No item is selected, so Remove acts on Borings, the group selected at open. Wells then
    // becomes current and its items show.
    Click(dialog.RemoveButton());
    EXPECT_EQ(asked, "Remove Group|Are you sure you want to delete the 'Borings' group?");
    EXPECT_EQ(Lines(dialog.GroupList()), QStringList({"Wells"}));
    EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"MW-1", "MW-2"}));
    Click(dialog.RemoveButton());  // the group, since no item is selected
    EXPECT_EQ(dialog.GroupList()->count(), 0);
    // With no group left, Add is disabled, since there is no group to add an item to.
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Escape rejects the dialog. The folder holds the same file names as before, and every loaded
    // group is still Unchanged, so the removals were never applied.
    EXPECT_EQ(lib.Files(), before);
    ASSERT_EQ(lib.library.SampleGroups.size(), 2u);
    for (const auto& g : lib.library.SampleGroups) {
        EXPECT_EQ(g->GetState(), GroupState::Unchanged);
    }
}

// Removing SB-1 leaves Borings empty. The folder put where its file was makes the write on OK
// fail.
TEST(EditSampleGroupDialog, AFileThatCannotBeWrittenKeepsTheDialogAndItsEdits) {
    Library lib;
    EditSampleGroupDialog dialog(lib.library);
    // The folder that takes the file's place is a change on disk: write over it.
    dialog.SetChangedGroupFunction(
        [](QWidget*, const QString&, ChangedGroupUse) { return ChangedGroupAnswer::Overwrite; });
    Show(dialog);
    ClickRow(dialog.ItemList(), 0);  // SB-1 of Borings
    Click(dialog.RemoveButton());
    fs::remove(lib.dir.File("Borings.sid"));
    fs::create_directory(lib.dir.File("Borings.sid"));  // not writable as a file
    // The failed write shows a "Can't Open!" message and keeps the dialog open with the removal
    // still in place. Once the folder is gone, the next OK writes the file.
    Click(dialog.OkButton());
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(lib.messages.messages.empty());
    EXPECT_EQ(lib.messages.messages.back().caption, "Can't Open!");
    EXPECT_EQ(dialog.ItemList()->count(), 0);  // the edit is still there
    fs::remove(lib.dir.File("Borings.sid"));
    Click(dialog.OkButton());
    EXPECT_FALSE(dialog.isVisible());
    // An empty group is stored as just its description line.
    EXPECT_EQ(test::Slurp(lib.dir.File("Borings.sid")), "Soil borings\r\n");
}

// Another program rewrites Borings between the edit and OK. Cancel keeps the dialog open and the
// outside file as it was; Reload drops the edit and shows the file's two items; Overwrite writes
// the edited group and closes.
TEST(EditSampleGroupDialog, AGroupAnotherProgramChangedIsAskedAboutOnOk) {
    struct Case {
        ChangedGroupAnswer answer;
        bool closes;
        const char* file;   // Borings.sid afterwards
        QStringList shown;  // Borings' items in the dialog afterwards
    } cases[] = {
        {ChangedGroupAnswer::Cancel, false, "Soil borings\r\nSB-1; Soil;\r\nSB-2; Soil;\r\n", {}},
        {ChangedGroupAnswer::Reload,
         false,
         "Soil borings\r\nSB-1; Soil;\r\nSB-2; Soil;\r\n",
         {"SB-1", "SB-2"}},
        {ChangedGroupAnswer::Overwrite, true, "Soil borings\r\n", {}},
    };
    for (const Case& c : cases) {
        Library lib;
        EditSampleGroupDialog dialog(lib.library);
        QStringList asked;
        dialog.SetChangedGroupFunction([&](QWidget*, const QString& name, ChangedGroupUse use) {
            asked << name;
            EXPECT_EQ(use, ChangedGroupUse::Write);
            return c.answer;
        });
        Show(dialog);
        ClickRow(dialog.ItemList(), 0);  // SB-1 of Borings
        Click(dialog.RemoveButton());
        // A colleague adds a boring to the same group meanwhile.
        test::Spit(lib.dir.File("Borings.sid"), "Soil borings\r\nSB-1; Soil;\r\nSB-2; Soil;\r\n");
        // The changed file is noticed on OK, and the hook is asked once, by group name, with the
        // Write use.
        Click(dialog.OkButton());
        EXPECT_EQ(asked, QStringList({"Borings"}));
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(test::Slurp(lib.dir.File("Borings.sid")), c.file);
        if (!c.closes) {
            EXPECT_EQ(Lines(dialog.GroupList()), QStringList({"Borings", "Wells"}));
            if (!c.shown.isEmpty()) {
                // setCurrentRow selects Borings without a click, so its reloaded items show.
                dialog.GroupList()->setCurrentRow(0);
                EXPECT_EQ(Lines(dialog.ItemList()), c.shown);
                // Nothing changed since the reload: OK asks nothing more.
                Click(dialog.OkButton());
                // asked stays at one name: after the reload the file and the group agree, so OK
                // has nothing to ask about.
                EXPECT_EQ(asked.size(), 1);
                EXPECT_FALSE(dialog.isVisible());
            } else {
                dialog.reject();
            }
        }
    }
}

// A group removed in the dialog whose file changed outside is asked about on OK with the Remove
// use. Cancel keeps the file and the removal in the dialog, Reload brings the group back as the
// file now stands, and the Remove answer deletes the file and closes.
TEST(EditSampleGroupDialog, ARemovedGroupAnotherProgramChangedIsAskedAboutBeforeItsFileGoes) {
    const std::string changed = "Soil borings\r\nSB-1; Soil;\r\nSB-2; Soil;\r\n";
    struct Case {
        ChangedGroupAnswer answer;
        bool closes;
        bool fileKept;
        QStringList shown;  // the groups in the dialog afterwards
    } cases[] = {
        {ChangedGroupAnswer::Cancel, false, true, {"Wells"}},
        {ChangedGroupAnswer::Reload, false, true, {"Borings", "Wells"}},
        {ChangedGroupAnswer::Overwrite, true, false, {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure in this pass with the case's answer as a number.
        SCOPED_TRACE(int(c.answer));
        Library lib;
        EditSampleGroupDialog dialog(lib.library);
        // The confirm hook always says yes, so the group removal goes ahead without a box.
        dialog.SetConfirmFunction([](QWidget*, const QString&, const QString&) { return true; });
        QStringList asked;
        dialog.SetChangedGroupFunction([&](QWidget*, const QString& name, ChangedGroupUse use) {
            asked << name;
            EXPECT_EQ(use, ChangedGroupUse::Remove);
            return c.answer;
        });
        Show(dialog);
        Click(dialog.RemoveButton());  // Borings, the group selected
        ASSERT_EQ(Lines(dialog.GroupList()), QStringList({"Wells"}));
        // A colleague adds a boring to it meanwhile.
        test::Spit(lib.dir.File("Borings.sid"), changed);
        Click(dialog.OkButton());
        EXPECT_EQ(asked, QStringList({"Borings"}));
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(fs::exists(lib.dir.File("Borings.sid")), c.fileKept);
        if (c.closes) {
            continue;
        }
        EXPECT_EQ(test::Slurp(lib.dir.File("Borings.sid")), changed);
        EXPECT_EQ(Lines(dialog.GroupList()), c.shown);
        if (c.answer == ChangedGroupAnswer::Reload) {
            // Back as the colleague left it; OK now asks nothing and keeps the file.
            dialog.GroupList()->setCurrentRow(0);
            EXPECT_EQ(Lines(dialog.ItemList()), QStringList({"SB-1", "SB-2"}));
            Click(dialog.OkButton());
            EXPECT_EQ(asked.size(), 1);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(test::Slurp(lib.dir.File("Borings.sid")), changed);
            EXPECT_NE(lib.library.FindSampleGroup("Borings"), nullptr);
        } else {
            dialog.reject();
            // After Cancel and reject, the library still holds Borings; the removal lived only in
            // the dialog.
            EXPECT_NE(lib.library.FindSampleGroup("Borings"), nullptr);
        }
    }
    // A removed group nobody touched goes without a question.
    Library lib;
    EditSampleGroupDialog dialog(lib.library);
    dialog.SetConfirmFunction([](QWidget*, const QString&, const QString&) { return true; });
    int asked = 0;
    dialog.SetChangedGroupFunction([&](QWidget*, const QString&, ChangedGroupUse) {
        ++asked;
        return ChangedGroupAnswer::Cancel;
    });
    Show(dialog);
    Click(dialog.RemoveButton());
    Click(dialog.OkButton());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(fs::exists(lib.dir.File("Borings.sid")));
}

// AskChangedGroup runs for real here. WhenShown catches the message box once it appears, records
// its title, informative text, button labels and default button, and rejects it, which must come
// back as Cancel.
TEST(EditGroupDialogs, TheGroupChangedQuestionSaysWhatEachAnswerDoes) {
    // When this environment variable names a folder, the box is saved there as a PNG; when it is
    // unset, no picture is taken.
    const char* shots = std::getenv("VINTREL_SCREENSHOTS");
    struct Case {
        ChangedGroupUse use;
        QString says;  // in the box's informative text
        QStringList buttons;
        const char* picture;
    } cases[] = {
        {ChangedGroupUse::Write,
         "Overwrite saves your version",
         {"&Reload", "&Overwrite", "Cancel"},
         "group-changed-edit.png"},
        {ChangedGroupUse::Remove,
         "Remove deletes it",
         {"&Reload", "Re&move", "Cancel"},
         "group-changed-remove.png"},
    };
    for (const Case& c : cases) {
        QString title, informative, defaultButton;
        QStringList buttons;
        test::WhenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            informative = box->informativeText();
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
            }
            // defaultButton() can be null; an empty string then fails the Cancel check below
            // instead of dereferencing null.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (shots) {
                QDir().mkpath(shots);
                // The short wait comes before the grab, so the saved picture is of the box as it
                // was painted.
                QTest::qWait(200);
                box->grab().save(QDir(shots).filePath(c.picture));
            }
            box->reject();
        });
        EXPECT_EQ(AskChangedGroup(nullptr, "Soil borings", c.use), ChangedGroupAnswer::Cancel);
        EXPECT_EQ(title, "Group Changed");
        EXPECT_TRUE(informative.contains(c.says)) << informative.toStdString();
        // A QMessageBox orders its buttons by the platform's layout, so both lists are sorted
        // before they are compared.
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultButton, "Cancel");
    }
}

// A hand-edited file can hold values longer than the table allows: Sediment is 8 characters
// against a limit of 5, and the preservative 33 against 32. Selecting such an item shows it whole
// and reports once, while OK leaves the file untouched.
TEST(EditGroupDialogs, AValueLongerThanTheTableTakesIsSaidAndKept) {
    Library lib;
    // Only a hand-edited group file holds these.
    test::Spit(lib.dir.File("Odd.sid"), "Edited by hand\r\nSD-1; Sediment;\r\nMW-1; Water;\r\n");
    test::Spit(lib.dir.File("Odd.anl"),
               "Edited by hand\r\nVOCs; " + std::string(33, 'P') + "; 3;\r\npH; None; 1;\r\n");
    lib.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    lib.library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    {
        EditSampleGroupDialog dialog(lib.library);
        Show(dialog);
        ClickRow(dialog.GroupList(), Lines(dialog.GroupList()).indexOf("Odd"));
        // Cleared after the group click, so the count below covers only the item click.
        lib.messages.messages.clear();
        ClickRow(dialog.ItemList(), 0);
        EXPECT_EQ(dialog.SecondTextValue()->text(), "Sediment");  // shown whole
        ASSERT_EQ(lib.messages.messages.size(), 1u);
        EXPECT_EQ(lib.messages.messages[0].text, "Matrix must be 5 characters or less");
        // MW-1's Water fits the limit, so this click adds no message.
        ClickRow(dialog.ItemList(), 1);
        EXPECT_EQ(lib.messages.messages.size(), 1u);
        // The dialog goes on: OK closes it and writes nothing that was not changed.
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(test::Slurp(lib.dir.File("Odd.sid")),
                  "Edited by hand\r\nSD-1; Sediment;\r\nMW-1; Water;\r\n");
    }
    EditAnalyteGroupDialog dialog(lib.library);
    Show(dialog);
    ClickRow(dialog.GroupList(), Lines(dialog.GroupList()).indexOf("Odd"));
    lib.messages.messages.clear();
    ClickRow(dialog.ItemList(), 0);
    ASSERT_EQ(lib.messages.messages.size(), 1u);
    EXPECT_EQ(lib.messages.messages[0].text, "Preservative must be 32 characters or less");
    // The containers of the over-long item still show.
    EXPECT_EQ(dialog.ContainersValue()->text(), "3");
}

// Rows toggle in this multiple-selection list. The picks come back in group order, not in click
// order: clicking rows 2, 0 and 1 gives S1, S2, S3.
TEST(SelectSampleDialog, ReturnsPicksInTheGroupsOrder) {
    Library lib;
    test::Spit(lib.dir.File("Five.sid"),
               "five\r\nS1; Water;\r\nS2; Soil;\r\nS3; Air;\r\nS4; Water;\r\nS5; Water;\r\n");
    lib.library.LoadGroupLibrary(GroupKind::SampleLibrary);
    SelectSampleDialog dialog(lib.library);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Select Sample");
    // Row 1 is Five, between Borings and Wells.
    ClickRow(dialog.GroupList(), 1);  // Five
    EXPECT_EQ(dialog.DescriptionValue()->text(), "five");
    ClickRow(dialog.ItemList(), 2);
    EXPECT_EQ(dialog.SecondTextValue()->text(), "Air");
    ClickRow(dialog.ItemList(), 0);
    EXPECT_EQ(dialog.SecondTextValue()->text(), "");  // two picked: no details
    ClickRow(dialog.ItemList(), 1);
    dialog.accept();
    std::vector<std::string> names;
    for (const CSample& s : dialog.Result()) {
        names.push_back(s.GetName() + "/" + s.GetMatrix());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"S1/Water", "S2/Soil", "S3/Air"}));
}

// Organics has an empty description line. Select All selects every item unless all are already
// selected, in which case it clears them all; the third press selects both again.
TEST(SelectAnalyteDialog, SelectAllTogglesAndSwitchingGroupsDropsPicks) {
    Library lib;
    test::Spit(lib.dir.File("Organics.anl"), "\r\nVOCs; HCl; 3;\r\nSVOCs; None; 2;\r\n");
    lib.library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    SelectAnalyteDialog dialog(lib.library);
    Show(dialog);
    EXPECT_EQ(Lines(dialog.GroupList()), QStringList({"Metals", "Organics"}));
    // A click on Metals' only item shows its container count of 2.
    ClickRow(dialog.ItemList(), 0);
    EXPECT_EQ(dialog.ContainersValue()->text(), "2");
    // Switching to Organics drops the Metals pick, so the result holds only Organics items.
    ClickRow(dialog.GroupList(), 1);
    Click(dialog.SelectAllButton());
    EXPECT_EQ(dialog.ItemList()->selectedItems().size(), 2);
    Click(dialog.SelectAllButton());
    EXPECT_EQ(dialog.ItemList()->selectedItems().size(), 0);
    Click(dialog.SelectAllButton());
    dialog.accept();
    // The result is in file order, VOCs then SVOCs, and the container count (3) comes through with
    // each item.
    ASSERT_EQ(dialog.Result().size(), 2u);
    EXPECT_EQ(dialog.Result()[0].GetName(), "VOCs");
    EXPECT_EQ(dialog.Result()[0].GetContainers(), 3);
    EXPECT_EQ(dialog.Result()[1].GetName(), "SVOCs");
}

// A library over an empty folder, with no load call: there is no group to list, Select All has no
// items to act on, and accept returns nothing.
TEST(SelectSampleDialog, EmptyLibraryReturnsNothing) {
    test::TempDir empty;
    AppSettings settings;
    settings.SampleDir = empty.Path();
    GroupLibrary library(settings);
    SelectSampleDialog dialog(library);
    Show(dialog);
    EXPECT_EQ(dialog.GroupList()->count(), 0);
    Click(dialog.SelectAllButton());
    dialog.accept();
    EXPECT_TRUE(dialog.Result().empty());
}

}  // namespace
