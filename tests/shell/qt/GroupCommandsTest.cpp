// The Sample and Analysis pages' group buttons and the Tools menu's group commands, through
// the dialogs they open, on real group files.

#include "grid/GridMessages.h"
#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "groups/GroupLibrary.h"
#include "groups/qt/EditSampleGroupDialog.h"
#include "groups/qt/GroupDialog.h"
#include "groups/qt/SelectAnalyteDialog.h"
#include "groups/qt/SelectSampleDialog.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/DirectoriesPage.h"
#include "shell/qt/GroupCommands.h"
#include "shell/qt/OptionsSheet.h"
#include "shell/qt/SampleGridPage.h"
#include "shell/qt/DefaultProjectPage.h"

#include "support/Files.h"
#include "support/ModalDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

using test::OnNextDialog;

// Group folders a and b in a temporary directory, with every group folder setting pointing at a.
// Each group file holds a description line and then one "name; field;" line per item, all ending
// in CRLF; the library is loaded only after the files exist, so it knows all three groups. Reports
// are collected for the fixture's life.
struct Env {
    test::TempDir dir;
    AppSettings settings;
    GroupLibrary library{settings};
    CollectingReporter messages;
    ScopedReporter scope{messages};

    Env() {
        fs::create_directory(dir.File("a"));
        fs::create_directory(dir.File("b"));
        settings.SampleDir = settings.AnalyteDir = settings.ProjectDir = dir.File("a");
        test::Spit(dir.File("a/Wells.sid"), "wells\r\nMW-1; Water;\r\nMW-2; Water;\r\n");
        test::Spit(dir.File("a/Five.sid"),
                   "\r\nS1; Water;\r\nS2; Water;\r\nS3; Soil;\r\nS4; Air;\r\nS5; Air;\r\n");
        test::Spit(dir.File("a/Metals.anl"), "m\r\nMetals; HNO3; 2;\r\n");
        library.LoadGroupLibrary(GroupKind::SampleLibrary);
        library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    }
};

// Columns are set up only on a grid with no rows yet, so a page whose grid already has rows is
// left as it is.
template <class Page>
void SetUpGrid(Page& page) {
    if (page.Grid().RowTotal() == 0) {
        page.Grid().SetUpColumns();
    }
}

// Appended to Wells (MW-1 Water, MW-2 Water): MW-2 Water and the second MW-3 are dropped, while
// MW-1 Soil stays, as it differs in matrix; the description is replaced by the typed one.
TEST(GroupCommands, CreateGroupAppendsThePagesRowsWithoutDuplicates) {
    Env env;
    SampleGridPage page;
    SetUpGrid(page);
    GroupCommands::Connect(page, env.library);
    page.Grid().AppendItems(
        std::vector<CSample>{
            {"MW-2", "Water"}, {"MW-3", "Water"}, {"MW-3", "Water"}, {"MW-1", "Soil"}},
        false);
    // The handler has to be set before the signal, whose slot opens the dialog.
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<GroupDialog*>(d);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Add Sample Group");
        dialog->NameField()->setText("Wells");
        dialog->DescriptionField()->setPlainText("wells, all");
        dialog->AppendButton()->setChecked(true);
        dialog->accept();
    });
    emit page.CreateGroupRequested();
    EXPECT_EQ(test::Slurp(env.dir.File("a/Wells.sid")),
              "wells, all\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-3; Water;\r\nMW-1; Soil;\r\n");
    // The page remembers the library's own group object, not a copy found by name.
    ASSERT_NE(page.RememberedGroup(), nullptr);
    EXPECT_EQ(page.RememberedGroup(), env.library.FindSampleGroup("Wells"));

    // The next Create Group starts from the remembered group.
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<GroupDialog*>(d);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->NameField()->text(), "Wells");
        EXPECT_EQ(dialog->DescriptionField()->toPlainText(), "wells, all");
        dialog->reject();
    });
    emit page.CreateGroupRequested();
}

// A colleague made Fresh (C-1, C-2) after this window read the library: Create Group
// "fresh" (Replace, the default) asks "Group Changed" first, naming the group as it is
// spelled on disk; Cancel and Reload leave the colleague's file, Overwrite writes it.
TEST(GroupCommands, CreateGroupAsksBeforeWritingOverAGroupAnotherProgramMade) {
    Env env;
    SampleGridPage page;
    SetUpGrid(page);
    GroupCommands::Connect(page, env.library);
    page.Grid().AppendItems(std::vector<CSample>{{"MW-9", "Water"}}, false);
    const std::string fresh = env.dir.File("a/Fresh.sid");
    const std::string theirs = "theirs\r\nC-1; Water;\r\nC-2; Water;\r\n";
    // Written after the library was loaded, so the library does not know this group.
    test::Spit(fresh, theirs);
    std::vector<QString> asked;
    ChangedGroupAnswer answer = ChangedGroupAnswer::Cancel;
    // AskChanged() gives a replaceable function by reference; it is saved here and put back at the
    // end, so later tests get the usual question.
    ChangedGroupFunction original = GroupCommands::AskChanged();
    GroupCommands::AskChanged() = [&](QWidget*, const QString& name, ChangedGroupUse use) {
        EXPECT_EQ(use, ChangedGroupUse::Write);
        asked.push_back(name);
        return answer;
    };
    // Cancel and Reload leave the file alone; after Reload the test changes the file again, which
    // is why the Overwrite round asks too, making three questions.
    for (ChangedGroupAnswer a :
         {ChangedGroupAnswer::Cancel, ChangedGroupAnswer::Reload, ChangedGroupAnswer::Overwrite}) {
        answer = a;
        OnNextDialog([](QDialog* d) {
            auto* dialog = qobject_cast<GroupDialog*>(d);
            ASSERT_TRUE(dialog);
            dialog->NameField()->setText("fresh");
            dialog->accept();
        });
        emit page.CreateGroupRequested();
        if (a != ChangedGroupAnswer::Overwrite) {
            EXPECT_EQ(test::Slurp(fresh), theirs);
        }
        if (a == ChangedGroupAnswer::Reload) {
            // The library now holds the colleague's group; the next Create asks no more.
            ASSERT_NE(env.library.FindSampleGroup("Fresh"), nullptr);
            EXPECT_EQ(env.library.FindSampleGroup("Fresh")->Items().size(), 2u);
            test::Spit(fresh, theirs + "C-3; Water;\r\n");  // and changes it again
        }
    }
    GroupCommands::AskChanged() = original;
    // The group is named as spelled on disk, with the typed name in parentheses.
    EXPECT_EQ(asked, (std::vector<QString>{"Fresh (the same group as fresh)",
                                           "Fresh (the same group as fresh)",
                                           "Fresh (the same group as fresh)"}));
    // Overwrite writes the page's single row with an empty description into the file of the disk's
    // spelling; no file of the typed spelling appears.
    EXPECT_EQ(test::Slurp(fresh), "\r\nMW-9; Water;\r\n");
    EXPECT_FALSE(fs::exists(env.dir.File("a/fresh.sid")));
    EXPECT_TRUE(env.messages.messages.empty());
}

TEST(GroupCommands, CreateGroupOnAnEmptyTableOnlyWarns) {
    Env env;
    AnalytePage page;
    SetUpGrid(page);
    GroupCommands::CreateGroup(page, env.library);
    ASSERT_EQ(env.messages.messages.size(), 1u);
    EXPECT_EQ(
        env.messages.messages[0],
        (Message{"Create Analyte Group", "Please add analytes before creating an analyte group",
                 MessageIcon::Warning}));
}

TEST(GroupCommands, SelectFromGroupFillsTheFreeRowsAndReportsTheRest) {
    Env env;
    SampleGridPage page;
    SetUpGrid(page);
    std::vector<CSample> filler;
    // RowTotal() - 2 filler rows leave exactly two free rows.
    for (int i = 1; i <= page.Grid().RowTotal() - 2; ++i) {
        filler.emplace_back("X" + std::to_string(i), "Water");
    }
    page.Grid().AppendItems(filler, false);
    QSignalSpy notified(&page, &SamplePage::PageNotify);
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<SelectSampleDialog*>(d);
        ASSERT_TRUE(dialog);
        // Five is listed before Wells; items S3, S1 and S2 are selected in that order.
        dialog->GroupList()->setCurrentRow(0);  // Five
        for (int row : {2, 0, 1}) {
            dialog->ItemList()->item(row)->setSelected(true);
        }
        dialog->accept();
    });
    GroupCommands::SelectFromGroup(page, env.library);
    int last = page.Grid().RowTotal();
    // S1 and S2 fill the two free rows in the group's order, not the order selected; S3 is
    // reported as not added.
    EXPECT_EQ(page.Grid().ItemName(last - 1), "S1");
    EXPECT_EQ(page.Grid().ItemName(last), "S2");
    ASSERT_EQ(env.messages.messages.size(), 1u);
    EXPECT_EQ(env.messages.messages[0].text, UnableToAddMessage("S3"));
    ASSERT_EQ(notified.count(), 1);
    EXPECT_EQ(notified[0], (QList<QVariant>{0, 1}));
}

TEST(GroupCommands, EditGroupLooksTheRememberedGroupUpAgain) {
    Env env;
    SampleGridPage page;
    GroupCommands::Connect(page, env.library);
    // The page starts out remembering the library's Wells.
    page.SetRememberedGroup(env.library.FindSampleGroup("Wells"));

    // Confirmed without changes: the same name, a new object.
    OnNextDialog([](QDialog* d) { d->accept(); });
    emit page.EditGroupRequested();
    // Accepting with no change leaves a group of the same name remembered, and it is the object
    // the library now holds.
    EXPECT_EQ(page.RememberedGroup(), env.library.FindSampleGroup("Wells"));
    ASSERT_NE(page.RememberedGroup(), nullptr);

    // Renamed: the group of the old name is gone, so nothing is remembered.
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<EditSampleGroupDialog*>(d);
        ASSERT_TRUE(dialog);
        dialog->GroupList()->setCurrentRow(1);  // Wells
        // The names dialog opens from the Edit button inside the group dialog, so its handler is
        // set from within the outer handler, with the outer dialog passed as the second argument.
        OnNextDialog(
            [](QDialog* names) {
                static_cast<GroupDialog*>(names)->NameField()->setText("Wells old");
                names->accept();
            },
            dialog);
        dialog->EditButton()->click();
        dialog->OkButton()->click();
    });
    GroupCommands::EditSampleGroups(nullptr, env.library, &page);
    // After the rename no group has the old name, so nothing is remembered, and the file is
    // renamed on disk.
    EXPECT_EQ(page.RememberedGroup(), nullptr);
    EXPECT_TRUE(fs::exists(env.dir.File("a/Wells old.sid")));
    EXPECT_FALSE(fs::exists(env.dir.File("a/Wells.sid")));
}

TEST(GroupCommands, OptionsWithANewSampleDirectoryReloadsAndRefreshesTheRememberedGroups) {
    Env env;
    // A Wells of different content in folder b, to tell the reloaded group from the old one.
    test::Spit(env.dir.File("b/Wells.sid"), "other wells\r\nMW-9; Water;\r\n");
    SettingsStore store(env.dir.File("Vintrel.ini"));
    SampleGridPage samples;
    AnalytePage analyses;
    GroupCommands::Connect(samples, env.library);
    GroupCommands::Connect(analyses, env.library);
    samples.SetRememberedGroup(env.library.FindSampleGroup("Wells"));
    analyses.SetRememberedGroup(env.library.FindAnalyteGroup("Metals"));

    OnNextDialog([&env](QDialog* d) {
        auto* sheet = qobject_cast<OptionsSheet*>(d);
        ASSERT_TRUE(sheet);
        sheet->Directories()->SampleDirField()->setText(QString::fromStdString(env.dir.File("b")));
        sheet->accept();
    });
    ASSERT_TRUE(
        GroupCommands::Options(nullptr, env.settings, store, env.library, &samples, &analyses));
    EXPECT_EQ(env.settings.SampleDir, env.dir.File("b"));
    // Only b's one group is loaded now.
    ASSERT_EQ(env.library.SampleGroups.size(), 1u);
    // The Sample page now holds the Wells of the new directory.
    ASSERT_NE(samples.RememberedGroup(), nullptr);
    EXPECT_EQ(samples.RememberedGroup(), env.library.SampleGroups[0].get());
    EXPECT_EQ(samples.RememberedGroup()->GetDescription(), "other wells");
    // The analysis folder did not change, so the Analysis page keeps the same Metals.
    EXPECT_EQ(analyses.RememberedGroup(), env.library.FindAnalyteGroup("Metals"));
    ASSERT_NE(analyses.RememberedGroup(), nullptr);
}

TEST(GroupCommands, ASelectDialogNamesTheMissingFolderAndCreateGroupThereListsNothing) {
    Env env;
    AnalytePage page;
    SetUpGrid(page);
    GroupCommands::Connect(page, env.library);
    // The share holding the analysis groups goes away while the program runs.
    const std::string share = env.dir.File("share");
    // The folder exists when the library loads and is removed afterwards, so the library holds a
    // folder that is gone.
    fs::create_directory(share);
    env.settings.AnalyteDir = share;
    env.library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    fs::remove_all(share);

    page.Grid().AppendItems(std::vector<CAnalyte>{{"Metals", "HNO3", 2}}, false);
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<GroupDialog*>(d);
        ASSERT_TRUE(dialog);
        dialog->NameField()->setText("Metals");
        dialog->accept();
    });
    emit page.CreateGroupRequested();
    EXPECT_EQ(page.RememberedGroup(), nullptr);
    // Writing the group into the missing folder fails with one message, and nothing is remembered.
    ASSERT_EQ(env.messages.messages.size(), 1u);  // the file that could not be written

    QString notice;
    int groups = -1;
    OnNextDialog([&](QDialog* d) {
        auto* dialog = qobject_cast<SelectAnalyteDialog*>(d);
        ASSERT_TRUE(dialog);
        // The notice text is kept only when shown; the screenshot is taken only when
        // VINTREL_SCREENSHOTS names a directory.
        notice = dialog->FolderNotice()->isVisible() ? dialog->FolderNotice()->text() : QString();
        groups = dialog->GroupList()->count();
        if (const char* dir = std::getenv("VINTREL_SCREENSHOTS")) {
            QDir().mkpath(dir);
            QTest::qWait(200);
            dialog->grab().save(QDir(dir).filePath("select-missing-folder.png"));
        }
        dialog->reject();
    });
    GroupCommands::SelectFromGroup(page, env.library);
    EXPECT_EQ(groups, 0);
    EXPECT_TRUE(notice.startsWith(
        QString::fromStdString("The analysis group folder " + share + " is missing")))
        << notice.toStdString();

    // A sound library shows no notice.
    OnNextDialog([&](QDialog* d) {
        // isVisibleTo(d) asks whether the notice would show within the dialog, independent of the
        // dialog's own state.
        notice =
            qobject_cast<SelectSampleDialog*>(d)->FolderNotice()->isVisibleTo(d) ? "shown" : "";
        d->reject();
    });
    // The sample library, loaded from folder a, is intact, so its Select dialog has no notice to
    // show.
    SampleGridPage samples;
    SetUpGrid(samples);
    GroupCommands::SelectFromGroup(samples, env.library);
    EXPECT_EQ(notice, "");
}

}  // namespace
