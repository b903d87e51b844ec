// F1 opens the guide at the section of where the user is: the active tab of the main window,
// or the dialog in front (the print dialog: the printing section). And the guide names every
// command of the window's menus.

#include "printing/qt/CLabelPrintDialog.h"
#include "shell/CommandIds.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/SamplePropertySheet.h"
#include "support/ModalDialogs.h"

#include "guide/qt/GuideWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace vintrel {
namespace {

using GuideHelp = test::GuideWindow;

// The heading at the top of the guide's window.
QString TopLine(HelpWindow& help) {
    QTextBrowser* browser = help.Browser();
    return browser->cursorForPosition(QPoint(20, 12)).block().text();
}

TEST_F(GuideHelp, F1OnATabOpensItsSection) {
    Frame().View()->Sheet()->setCurrentIndex(2);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1);
    HelpWindow* help = app_->Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Section(), "analyses");
    EXPECT_EQ(TopLine(*help), "The Analysis tab");
}

TEST_F(GuideHelp, F1InThePrintDialogOpensThePrintingSection) {
    bool asked = false;
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        HelpWindow* help = app_->Help();
        asked = help && help->isVisible();
        if (asked) {
            EXPECT_EQ(help->Section(), "printing");
            // Over the dialog, so that it can be read and scrolled while the dialog waits.
            EXPECT_EQ(help->parentWidget(), dialog);
            EXPECT_GT(help->Browser()->verticalScrollBar()->value(), 0);
            EXPECT_EQ(TopLine(*help), "Printing");
            QTest::keyClick(help->Browser(), Qt::Key_Escape);
            EXPECT_FALSE(help->isVisible());
        }
        dialog->reject();
    });
    Frame().Action(cmd::kFilePrint)->trigger();
    EXPECT_TRUE(asked);
}

TEST_F(GuideHelp, F1InTheOtherDialogsOpensTheirSections) {
    struct Case {
        int command;
        const char* anchor;
    };
    const Case cases[] = {
        {cmd::kFilePrintPreview, "print-preview"},
        {cmd::kFilePrintCustody, "custody"},
        {cmd::kOptions, "options"},
        {cmd::kEditSampleGroup, "edit-groups"},
        {cmd::kEditAnalysisGroup, "edit-groups"},
    };
    for (const Case& c : cases) {
        QString section = "(no guide)";
        test::OnNextDialog([&](QDialog* dialog) {
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
            if (app_->Help() && app_->Help()->isVisible()) {
                section = app_->Help()->Section();
            }
            dialog->reject();
        });
        Frame().Action(c.command)->trigger();
        EXPECT_EQ(section.toStdString(), c.anchor);
    }
}

TEST_F(GuideHelp, NamesEveryMenuCommand) {
    app_->ShowHelp();
    const QString guide = app_->Help()->Browser()->toPlainText();
    int named = 0;
    for (QAction* menu : Frame().menuBar()->actions()) {
        for (QAction* command : menu->menu()->actions()) {
            // The recent-file list is the user's own.
            if (command->isSeparator() || command->objectName().startsWith("recentFile") ||
                command == Frame().Action(cmd::kFileMruFirst)) {
                continue;
            }
            QString name = command->text().remove('&');
            if (name.endsWith("...")) {
                name.chop(3);
            }
            EXPECT_TRUE(guide.contains(name)) << name.toStdString();
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace vintrel
