// File > Import Samples... and Import Analyses... in the real window: the items sit between
// Save As and the print items, bring their tab to the front, land the list's rows in its
// table through the checks of typing, say what came in, and mark the project modified. A
// refused list changes nothing.

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/CSampleDoc.h"
#include "shell/CommandIds.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/SampleGridPage.h"
#include "support/Files.h"
#include "support/ModalDialogs.h"
#include "support/StartedWindow.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

class ImportMenu : public test::StartedWindow {
protected:
    // Triggers the menu item, picks path in the file question and answers the message that
    // follows; returns that message's text.
    QString Import(int command, const std::string& path, const char* shot = nullptr) {
        QString said;
        test::WhenShown<QFileDialog>([&](QFileDialog* ask) {
            test::WhenShown<QMessageBox>([&](QMessageBox* box) {
                said = box->text();
                if (const char* dir = std::getenv("VINTREL_SCREENSHOTS"); dir && shot) {
                    QDir().mkpath(dir);
                    QTest::qWait(200);
                    box->grab().save(QDir(dir).filePath(shot));
                }
                box->accept();
            });
            ask->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(ask)->accept();  // QFileDialog hides it
        });
        app_->Frame()->Action(command)->trigger();
        return said;
    }

    CSampleDoc& Doc() { return app_->Doc(); }
    CSampleView& View() { return *app_->View(); }
};

TEST_F(ImportMenu, TheItemsSitBetweenSaveAsAndPrint) {
    QMenu* file = app_->Frame()->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    QStringList items;
    for (QAction* a : file->actions()) {
        items << (a->isSeparator() ? "|" : a->text());
    }
    EXPECT_EQ(items.mid(0, 9),
              (QStringList{"&New", "&Open...", "&Save", "Save &As...", "|", "Import Sa&mples...",
                           "Import Ana&lyses...", "|", "&Print..."}));
    QAction* samples = app_->Frame()->Action(cmd::kFileImportSamples);
    EXPECT_EQ(samples->statusTip(),
              "Add samples from a CSV or tab-separated list to the Sample page");
    EXPECT_TRUE(samples->isEnabled());
}

TEST_F(ImportMenu, ListsLandInTheirTablesAndTheDocument) {
    std::string samples = dir_.File("wells.csv");
    test::Spit(samples, "Name,Matrix\r\nMW-1,Water\r\n\"MW-2, deep\",Soil\r\n");
    std::string analyses = dir_.File("tests.txt");
    test::Spit(analyses, "Metals\tHNO3\t2\nVOCs 8260B\tHCl\t3\n");
    ASSERT_FALSE(Doc().IsModified());

    QString said = Import(cmd::kFileImportSamples, samples, "import-summary.png");
    EXPECT_EQ(said, "2 samples were imported from wells.csv (its header row was skipped).");
    EXPECT_EQ(View().ActivePage(), 2);
    ASSERT_EQ(Doc().Samples.size(), 2u);
    EXPECT_EQ(Doc().Samples[1]->GetName(), "MW-2, deep");
    EXPECT_EQ(Doc().Samples[1]->GetMatrix(), "Soil");
    EXPECT_TRUE(Doc().IsModified());
    CSampleGrid& sampleGrid = View().SamplesPage()->Grid();
    EXPECT_EQ(sampleGrid.ItemName(2), "MW-2, deep");
    EXPECT_EQ(sampleGrid.NextFreeRow(), 3);

    said = Import(cmd::kFileImportAnalyses, analyses);
    EXPECT_EQ(said, "2 analyses were imported from tests.txt.");
    EXPECT_EQ(View().ActivePage(), 3);
    ASSERT_EQ(Doc().Analyses.size(), 2u);
    EXPECT_EQ(Doc().Analyses[1]->GetName(), "VOCs 8260B");
    EXPECT_EQ(Doc().Analyses[1]->GetContainers(), 3);
    EXPECT_EQ(View().AnalysesPage()->Grid().ItemName(1), "Metals");

    // A second list goes after the rows already there; a refused one changes nothing.
    test::Spit(samples, "SB-3,Soil\n");
    Import(cmd::kFileImportSamples, samples);
    ASSERT_EQ(Doc().Samples.size(), 3u);
    EXPECT_EQ(Doc().Samples[2]->GetName(), "SB-3");
    std::string bad = dir_.File("bad.csv");
    test::Spit(bad, "SB-4,Soil\nSB;5,Soil\n");
    said = Import(cmd::kFileImportSamples, bad);
    EXPECT_TRUE(said.contains("bad.csv")) << said.toStdString();
    EXPECT_EQ(Doc().Samples.size(), 3u);
    EXPECT_EQ(sampleGrid.ItemName(4), "");
}

TEST_F(ImportMenu, ARefusedListShowsEveryLineOnceAndOffersTruncate) {
    // A crew's list with names longer than the table takes, one line in four.
    std::string list;
    for (int i = 1; i <= 92; ++i) {
        list += (i % 4 == 0 ? "SED-" + std::to_string(i) + " Outfall 003 downstream composites"
                            : "MW-" + std::to_string(i)) +
                ",Water\n";
    }
    const std::string path = dir_.File("crew list.csv");
    test::Spit(path, list);
    const QString said = Import(cmd::kFileImportSamples, path, "import-refusal.png");
    EXPECT_TRUE(
        said.startsWith("crew list.csv: 23 lines were refused, so nothing was imported:\n"
                        "line 4, field Sample: "))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith("\nand 3 more")) << said.toStdString();
    EXPECT_TRUE(Doc().Samples.empty());  // not Truncate: nothing came in
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
}  // namespace vintrel
