#include "shell/qt/HelpWindow.h"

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
