#include "shell/qt/HelpWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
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

QUrl HelpWindow::GuideUrl() {
    const QString programs = QCoreApplication::applicationDirPath();
    for (const char* place : {"/../share/vintrel/guide/index.html", "/guide/index.html"}) {
        QFileInfo guide(programs + place);
        if (guide.isFile()) {
            return QUrl::fromLocalFile(guide.canonicalFilePath());
        }
    }
    return QUrl("qrc:/guide/index.html");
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
    // Wide enough for a picture of the 640-pixel main window beside the text's margins.
    resize(720, 600);
    // A window of its own, closed as a dialog is: Esc or Ctrl+W. The browser takes Esc for
    // itself (a shortcut would never see it), so it is caught on its way there.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    browser_->installEventFilter(this);
    browser_->setSource(GuideUrl());
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Esc that the browser passed on (it has no use for it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::ShowSection(const QString& anchor) {
    section_ = anchor;
    // Shown first: the anchor's place depends on the text's layout at the window's width.
    show();
    raise();
    activateWindow();
    if (anchor.isEmpty()) {
        browser_->setSource(GuideUrl());
        browser_->scrollToAnchor("top");
    } else {
        browser_->scrollToAnchor(anchor);
    }
}

}  // namespace vintrel
