/*
 * Catches an unmodified F1 in any window except the main window and the help window, and calls
 * show_ with that window's guide anchor and the window itself. AnchorFor asks HelpAnchorForWindow
 * about each window's class names, from the most derived class up to QObject.
 */
#include "shell/qt/HelpKey.h"

#include "shell/HelpTopics.h"
#include "shell/qt/HelpWindow.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

#include <string>
#include <vector>

namespace vintrel {

HelpKey::HelpKey(QWidget* mainWindow, std::function<void(const QString&, QWidget*)> show,
                 QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), show_(std::move(show)) {}

QString HelpKey::AnchorFor(QWidget* window) {
    // Each step moves to the top-level window of the current window's parent, so widgets inside
    // one window are not asked separately. The first window that has an anchor wins, and the walk
    // ends at a window with no parent.
    for (QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        std::vector<std::string> classes;
        for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
            classes.emplace_back(m->className());
        }
        const std::string anchor = HelpAnchorForWindow(classes);
        if (!anchor.empty()) {
            return QString::fromStdString(anchor);
        }
    }
    return {};
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // Returning false leaves F1 to the main window's own command and to the help window's own
    // keys.
    if (window == mainWindow_ || qobject_cast<HelpWindow*>(window)) {
        return false;
    }
    show_(AnchorFor(window), window);
    return true;
}

}  // namespace vintrel
