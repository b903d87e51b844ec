#include "shell/qt/HelpWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The guide is compiled into the static Qt library; its resources must be registered by name
// because nothing else would pull them out of the archive.
static void InitGuideResource() {
    Q_INIT_RESOURCE(guide);
}

namespace vintrel {

const char* HelpWindow::GuideUrl() {
    return "qrc:/guide/user-guide.html";
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    InitGuideResource();
    setObjectName("HelpWindow");
    setWindowTitle("Vintrel Help");
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 520);
    // A window of its own, closed as a dialog is: Esc or Ctrl+W.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    browser_->setSource(QUrl(GuideUrl()));
}

void HelpWindow::ShowSection(const QString& anchor) {
    if (anchor.isEmpty()) {
        browser_->setSource(QUrl(GuideUrl()));
        browser_->scrollToAnchor("top");
    } else {
        browser_->scrollToAnchor(anchor);
    }
    show();
    raise();
    activateWindow();
}

}  // namespace vintrel
