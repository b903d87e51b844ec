/*
 * Rearranges the toolbar of Qt's print preview after the dialog has built it. It finds the actions
 * by the texts Qt itself shows and hides the orientation and page-setup ones. It then hides
 * separators that would end up doubled. Last, it moves Print and a new Close action to the front,
 * with their words shown beside the icons. It works on the first QToolBar child of the dialog and
 * does nothing if there is none.
 */
#include "printing/qt/PreviewToolbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QToolButton>

namespace vintrel {
namespace {

// Looks the text up under Qt's own QPrintPreviewDialog context, so the comparison matches whatever
// translation Qt has loaded.
QString QtText(const char* text) {
    return QCoreApplication::translate("QPrintPreviewDialog", text);
}

}  // namespace

void TidyPreviewToolbar(QPrintPreviewDialog& preview) {
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    if (!toolbar) {
        return;
    }
    QAction* print = nullptr;
    for (QAction* action : toolbar->actions()) {
        const QString text = action->text();
        if (text == QtText("Print")) {
            print = action;
        } else if (text == QtText("Portrait") || text == QtText("Landscape") ||
                   text == QtText("Page setup")) {
            // The run chooses its paper; turning the preview's page would only mislead.
            action->setVisible(false);
        }
    }
    // Separators left with nothing between them would show as double bars.
    bool lastWasSeparator = true;
    // Starting with lastWasSeparator true hides a separator at the very front. Hidden actions are
    // skipped, so they neither keep nor remove a separator.
    for (QAction* action : toolbar->actions()) {
        if (!action->isVisible()) {
            continue;
        }
        if (action->isSeparator()) {
            action->setVisible(!lastWasSeparator);
        }
        lastWasSeparator = action->isSeparator() && action->isVisible();
    }
    // Taken before anything moves, so Print, Close and the separator all go in ahead of the
    // original first action. On an empty toolbar this is null and insertAction appends.
    QAction* first = toolbar->actions().value(0);
    auto* close = new QAction(QCoreApplication::translate("WindowPrint", "Close"), toolbar);
    close->setObjectName("previewClose");
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    close->setToolTip(QCoreApplication::translate("WindowPrint", "Close the preview (Esc)"));
    // Rejecting closes the preview without printing.
    QObject::connect(close, &QAction::triggered, &preview, &QDialog::reject);
    if (print) {
        toolbar->removeAction(print);
        toolbar->insertAction(first, print);
    }
    toolbar->insertAction(first, close);
    toolbar->insertSeparator(first);
    // The two buttons that end the preview say so in words.
    for (QAction* action : {print, close}) {
        // Print is null when no action matched its text, and then only Close gets the
        // text-beside-icon style.
        if (auto* button =
                action ? qobject_cast<QToolButton*>(toolbar->widgetForAction(action)) : nullptr) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
}

}  // namespace vintrel
