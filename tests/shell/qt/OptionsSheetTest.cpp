// The Options sheet and its two pages, on a real settings file and a real group library.

#include "groups/GroupLibrary.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "shell/qt/DefaultProjectPage.h"
#include "shell/qt/DirDialog.h"
#include "shell/qt/DirectoriesPage.h"
#include "shell/qt/OptionsSheet.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// The settings, the settings file and the group library all live in one temporary directory.
// Members are built in the order they are declared, so dir exists before store takes its path, and
// settings exists before library takes it. The tests read back what the sheet reports from
// messages.messages.
struct Env {
    test::TempDir dir;
    AppSettings settings;
    // Nothing writes the file here. The Cancel test checks that it still does not exist, so only
    // an accepted sheet creates it.
    SettingsStore store{dir.File("Vintrel.ini")};
    GroupLibrary library{settings};
    CollectingReporter messages;
    ScopedReporter scope{messages};

    Env() {
        for (const char* d : {"old", "new"}) {
            fs::create_directory(dir.File(d));
        }
        // Two sample group files sit in different folders. The tests expect Wells while the sample
        // directory is "old" and Borings once it moves to "new", which tells the two loads apart.
        test::Spit(dir.File("old/Wells.sid"), "old\r\nMW-1; Water;\r\n");
        test::Spit(dir.File("new/Borings.sid"), "new\r\nSB-1; Soil;\r\n");
        test::Spit(dir.File("old/Metals.anl"), "m\r\nMetals; HNO3; 2;\r\n");
        // All three directories start at "old". Moving only the sample directory therefore leaves
        // Metals where the analysis library finds it.
        settings.SampleDir = settings.AnalyteDir = settings.ProjectDir = dir.File("old");
        // Both libraries are loaded before any sheet opens, so each starts with one group: Wells
        // and Metals.
        library.LoadGroupLibrary(GroupKind::SampleLibrary);
        library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    }
};

TEST(OptionsSheet, OkWithANewSampleDirectoryWritesTheSettingsAndReloadsBothLibraries) {
    Env s;
    OptionsSheet sheet(s.settings, s.store, s.library);
    EXPECT_EQ(sheet.windowTitle(), "Sample Options");
    EXPECT_EQ(sheet.Tabs()->tabText(0), "Project");
    EXPECT_EQ(sheet.Tabs()->tabText(1), "Directories");
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_EQ(sheet.DefaultsPage()->LineField(0)->text(), "Line 1");

    QString started;
    // The picker is replaced, so no real dialog opens. It records the directory it was asked to
    // start in and answers "new".
    sheet.Directories()->SetPickDirectory([&](QWidget*, const QString& start) {
        started = start;
        return std::optional<QString>(QString::fromStdString(s.dir.File("new")));
    });
    // Button 1 is the sample directory's, as SampleDir is what changes. The picker starts from the
    // field's current text, "old".
    QTest::mouseClick(sheet.Directories()->ChangeButton(1), Qt::LeftButton);
    EXPECT_EQ(started.toStdString(), s.dir.File("old"));
    sheet.DefaultsPage()->LineField(0)->setText("Harbor Fuels");
    // Accepting writes the ini and reloads both libraries from the directories now in the
    // settings.
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);

    EXPECT_EQ(s.settings.SampleDir, s.dir.File("new"));
    EXPECT_EQ(s.settings.DefaultLine1, "Harbor Fuels");
    std::string ini = test::Slurp(s.dir.File("Vintrel.ini"));
    EXPECT_NE(ini.find("SampleDir=" + s.dir.File("new")), std::string::npos) << ini;
    EXPECT_NE(ini.find("DefaultLine1=Harbor Fuels"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DotPrinter=1"), std::string::npos) << "every setting is written";
    ASSERT_EQ(s.library.SampleGroups.size(), 1u);
    EXPECT_EQ(s.library.SampleGroups[0]->GetName(), "Borings");
    // The analysis library is reloaded too, from its unchanged directory.
    ASSERT_NE(s.library.FindAnalyteGroup("Metals"), nullptr);
    // Exactly one group is left, so the reload replaced the earlier Metals rather than adding a
    // second.
    EXPECT_EQ(s.library.AnalyteGroups.size(), 1u);
}

TEST(OptionsSheet, CancelAfterChangeLeavesEverySettingAndTheLibrary) {
    Env s;
    OptionsSheet sheet(s.settings, s.store, s.library);
    sheet.Directories()->SetPickDirectory(
        [&](QWidget*, const QString&) { return std::optional<QString>("/somewhere/else"); });
    QTest::mouseClick(sheet.Directories()->ChangeButton(2), Qt::LeftButton);
    EXPECT_EQ(sheet.Directories()->AnalyteDirField()->text(), "/somewhere/else");
    // Rejecting drops the changed field. The settings, the library and the absence of the ini file
    // all stay as Env left them.
    sheet.reject();
    EXPECT_EQ(s.settings.AnalyteDir, s.dir.File("old"));
    EXPECT_FALSE(fs::exists(s.dir.File("Vintrel.ini")));
    EXPECT_EQ(s.library.SampleGroups[0]->GetName(), "Wells");

    // A cancelled picker keeps the field's text.
    OptionsSheet again(s.settings, s.store, s.library);
    again.Directories()->SetPickDirectory(
        [](QWidget*, const QString&) { return std::optional<QString>(); });
    QTest::mouseClick(again.Directories()->ChangeButton(0), Qt::LeftButton);
    EXPECT_EQ(again.Directories()->ProjectDirField()->text().toStdString(), s.dir.File("old"));
}

TEST(OptionsSheet, FieldLimitsAndTheResizableNotice) {
    Env s;
    OptionsSheet sheet(s.settings, s.store, s.library);
    DefaultProjectPage* page = sheet.DefaultsPage();
    const int limits[] = {62, 62, 50, 50};
    for (int i = 0; i < 4; ++i) {
        page->LineField(i)->clear();
        QTest::keyClicks(page->LineField(i), QString(70, 'L'));
        EXPECT_EQ(page->LineField(i)->text().size(), limits[i]) << i;
    }
    page->SampledByField()->clear();
    QTest::keyClicks(page->SampledByField(), "ABCD");
    EXPECT_EQ(page->SampledByField()->text(), "ABC");

    // The sheet is shown and its second tab brought forward. The notice box is clicked only once
    // it is visible.
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.Tabs()->setCurrentIndex(1);
    QCheckBox* box = sheet.Directories()->ResizableBox();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->isVisible(); }));
    box->click();
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(box->isChecked());
    // There is one message per click, on checking and on unchecking alike.
    ASSERT_EQ(s.messages.messages.size(), 2u);
    EXPECT_EQ(s.messages.messages[1].text,
              "Window resize will occur the next time the application is launched.");
}

// Limits stop typing but not setText, so stored text longer than a field shows whole. Accept
// reports the first field over its limit, keeps the sheet open and stores nothing. Each field is
// fixed in turn until accept succeeds.
TEST(OptionsSheet, AStoredValueLongerThanItsFieldIsShownWholeAndRefusedNotCut) {
    Env s;
    const std::string longLine(70, 'x');
    s.settings.DefaultLine3 = longLine;
    s.settings.DefaultSampledBy = "ABCD";
    OptionsSheet sheet(s.settings, s.store, s.library);
    DefaultProjectPage* page = sheet.DefaultsPage();
    EXPECT_EQ(page->LineField(2)->text().toStdString(), longLine);
    EXPECT_EQ(page->SampledByField()->text(), "ABCD");
    sheet.accept();
    // The result stays 0 because the refused accept did not close the sheet.
    EXPECT_EQ(sheet.result(), 0);
    ASSERT_EQ(s.messages.messages.size(), 1u);
    EXPECT_EQ(s.messages.messages[0].text, "Line 3: Please enter no more than 50 characters.");
    EXPECT_EQ(s.settings.DefaultLine3, longLine);
    page->LineField(2)->setText("Outfall 003");
    sheet.accept();
    ASSERT_EQ(s.messages.messages.size(), 2u);
    EXPECT_EQ(s.messages.messages[1].text, "Sampled by: Please enter no more than 3 characters.");
    page->SampledByField()->setText("ABC");
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(s.settings.DefaultLine3, "Outfall 003");
    EXPECT_EQ(s.settings.DefaultSampledBy, "ABC");
}

TEST(DirDialog, StartsInTheGivenDirectoryAndAnswersItsFullPath) {
    test::TempDir dir;
    fs::create_directory(dir.File("groups"));
    DirDialog dialog(QString::fromStdString(dir.File("groups")));
    EXPECT_EQ(dialog.windowTitle(), "Select Directory");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(dialog.CurrentDirectory().toStdString(), dir.File("groups"));

    // The name box shows the full path: of the folder open, then of one picked in the list.
    fs::create_directory(dir.File("groups/2026"));
    // The directory is set again after the subfolder exists. The name box then shows the open
    // folder's full path.
    dialog.setDirectory(QString::fromStdString(dir.File("groups")));
    // These object names belong to the widget-based QFileDialog that the test reaches into.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), dir.File("groups"));
    dialog.show();
    auto* list = dialog.findChild<QListView*>("listView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(list && model);
    const QString sub = QString::fromStdString(dir.File("groups/2026"));
    // QFileSystemModel fills in its rows asynchronously, so the test waits until the subfolder has
    // an index.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(sub).isValid(); }));
    QModelIndex row = model->index(sub);
    // The list may show the model through a proxy. The source index is mapped into the list's own
    // model before it is used.
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model())) {
        row = proxy->mapFromSource(row);
    }
    // The test waits for layout so the row has a rectangle whose centre can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(row).isValid(); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return name->text().toStdString() == dir.File("groups/2026");
    })) << name->text().toStdString();
    EXPECT_EQ(dialog.CurrentDirectory().toStdString(), dir.File("groups/2026"));
}

}  // namespace

// The symbology is the user's, not the project's: shown on the Project page, written on OK.
TEST(OptionsSheet, TheBarCodeSymbologyIsShownAndKeptInTheSettings) {
    Env s;
    // The stored key "datamatrix" is shown by its display name "Data Matrix".
    s.settings.BarCodeSymbology = "datamatrix";
    OptionsSheet sheet(s.settings, s.store, s.library);
    QComboBox* box = sheet.DefaultsPage()->SymbologyField();
    EXPECT_EQ(box->currentText(), "Data Matrix");
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    EXPECT_EQ(items, QStringList({"Code 39", "Code 128", "Data Matrix", "QR Code"}));
    // The row is picked by its display name, and accepting stores its key "qr" in both the
    // settings and the ini.
    box->setCurrentIndex(box->findText("QR Code"));
    sheet.accept();
    EXPECT_EQ(s.settings.BarCodeSymbology, "qr");
    EXPECT_NE(test::Slurp(s.dir.File("Vintrel.ini")).find("BarCodeSymbology=qr"),
              std::string::npos);

    // A name the program does not know (a hand-edited file) shows, and prints, as Code 39.
    s.settings.BarCodeSymbology = "pdf417";
    OptionsSheet again(s.settings, s.store, s.library);
    EXPECT_EQ(again.DefaultsPage()->SymbologyField()->currentText(), "Code 39");
}
