// The print preview's toolbar in a small window: Print and Close within reach.

#include "printing/qt/PreviewToolbar.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// Returns the first toolbar action whose text matches exactly, or nullptr when none does; the
// Portrait, Page setup and Close lines below use the result without a null check.
QAction* ActionNamed(QToolBar* toolbar, const QString& text) {
    for (QAction* action : toolbar->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

TEST(PreviewToolbar, AtSixHundredFortyPixelsPrintAndCloseShowAndCloseEndsThePreview) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    // The toolbar is tidied before the dialog is sized and shown, so the checks below see its
    // layout at 640 by 480.
    TidyPreviewToolbar(preview);
    preview.resize(640, 480);
    preview.show();
    // Waiting for exposure lets the toolbar finish laying out, so button geometries are final
    // before they are compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    for (const char* name : {"Print", "Close"}) {
        SCOPED_TRACE(name);
        QAction* action = ActionNamed(toolbar, name);
        ASSERT_NE(action, nullptr);
        QWidget* button = toolbar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // Not folded behind the toolbar's extension menu: on the bar, whole.
        EXPECT_TRUE(button->isVisible());
        // A button pushed partly or wholly past the bar's edge would fail this check even while it
        // is visible.
        EXPECT_TRUE(toolbar->rect().contains(button->geometry()));
    }
    EXPECT_FALSE(ActionNamed(toolbar, "Portrait")->isVisible());
    EXPECT_FALSE(ActionNamed(toolbar, "Page setup")->isVisible());

    ActionNamed(toolbar, "Close")->trigger();
    EXPECT_FALSE(preview.isVisible());
    // Close ends the preview as a rejection.
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vintrel
