// File > Print Custody Form... in the real window: the item follows Print Preview and opens the
// form's dialog over the project as the tabs hold it, with their blank counts.

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "custody/qt/CustodyDialog.h"
#include "shell/CommandIds.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/BlankCountBox.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/SampleGridPage.h"
#include "support/Files.h"
#include "support/ModalDialogs.h"
#include "support/StartedWindow.h"
#include "support/TempDir.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

namespace vintrel {
namespace {

using CustodyMenu = test::StartedWindow;

// The File menu is taken as the first action of the frame's menu bar, and items are compared by
// their full text with the & mnemonic markers, so a renamed item or a moved accelerator fails the
// order check.
TEST_F(CustodyMenu, TheItemFollowsPrintPreviewAndTakesTheTabsBlankCounts) {
    QMenu* file = app_->Frame()->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    QStringList items;
    for (QAction* a : file->actions()) {
        items << a->text();
    }
    const qsizetype preview = items.indexOf("Print Pre&view");
    ASSERT_GE(preview, 0);
    EXPECT_EQ(items.value(preview + 1), "Print Custody &Form...");
    QAction* custody = app_->Frame()->Action(cmd::kFilePrintCustody);
    ASSERT_NE(custody, nullptr);
    EXPECT_TRUE(custody->isEnabled());

    // The blank counts are typed into both tabs only after the project opens, so the summary's 2
    // blank rows and 1 blank column can come only from the tabs as they stand.
    ASSERT_TRUE(app_->OpenDocumentFile(QString(VINTREL_SOURCE_DIR) + "/examples/demo.prj"));
    app_->View()->SamplesPage()->BlankBox().SetText("2");
    app_->View()->AnalysesPage()->BlankBox().SetText("1");
    QString summary;
    // The handler has to be in place before trigger() below, which opens the dialog; it reads the
    // label named "summary" and rejects the dialog, so nothing else runs.
    test::WhenShown<CustodyDialog>([&](CustodyDialog* dialog) {
        summary = dialog->findChild<QLabel*>("summary")->text();
        dialog->reject();
    });
    custody->trigger();
    EXPECT_EQ(summary,
              "1 page: 6 samples and 2 blank rows, 4 analyses and 1 blank column, 48 containers.");
    // Opening, editing the counts and showing the form reported nothing.
    EXPECT_TRUE(messages_.messages.empty());
}

}  // namespace
}  // namespace vintrel
