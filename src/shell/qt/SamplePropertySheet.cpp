#include "shell/qt/SamplePropertySheet.h"

#include "shell/qt/SamplePage.h"

#include <QMouseEvent>
#include <QTabBar>

#include <functional>

namespace vintrel {

namespace {

// A click on another tab asks first, before the bar takes the press: a refusal's message
// box would otherwise open while the bar holds the clicked tab pressed, and it would stay
// drawn as the chosen one behind the box.
class AskingTabBar : public QTabBar {
public:
    AskingTabBar(std::function<bool()> mayLeave, QWidget* parent)
        : QTabBar(parent), mayLeave_(std::move(mayLeave)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex() &&
            !mayLeave_()) {
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

private:
    std::function<bool()> mayLeave_;
};

}  // namespace

SamplePropertySheet::SamplePropertySheet(QWidget* parent) : QTabWidget(parent) {
    setObjectName("SamplePropertySheet");
    setWindowTitle("Vintrel");
    setTabBar(new AskingTabBar([this] { return !shown_ || shown_->TakeControls(); }, this));
    connect(this, &QTabWidget::currentChanged, this, &SamplePropertySheet::OnCurrentChanged);
}

SamplePropertySheet::~SamplePropertySheet() {
    // Removing the tabs as the sheet goes changes the current one; no page is to be asked or
    // to report then.
    disconnect(this, &QTabWidget::currentChanged, this, &SamplePropertySheet::OnCurrentChanged);
}

void SamplePropertySheet::AddPage(SamplePage* page, const QString& title) {
    addTab(page, title);
    if (!shown_) {
        shown_ = CurrentPage();
    }
}

void SamplePropertySheet::OnCurrentChanged(int index) {
    if (switching_) {
        return;
    }
    SamplePage* leaving = shown_;
    SamplePage* entering = CurrentPage();
    if (leaving && leaving != entering && indexOf(leaving) >= 0) {
        // Ask with the page that is being left on show, so its message and the focus on the
        // bad box are where the user sees them; nothing paints in between.
        switching_ = true;
        setCurrentWidget(leaving);
        const bool accepted = leaving->TakeControls();
        if (accepted) {
            setCurrentIndex(index);
        }
        switching_ = false;
        if (!accepted) {
            return;
        }
    }
    shown_ = entering;
    if (entering) {
        emit entering->PageNotify(entering->PageNumber(), 0);
    }
}

SamplePage* SamplePropertySheet::Page(int number) const {
    for (int i = 0; i < count(); ++i) {
        auto* page = qobject_cast<SamplePage*>(widget(i));
        if (page && page->PageNumber() == number) {
            return page;
        }
    }
    return nullptr;
}

SamplePage* SamplePropertySheet::CurrentPage() const {
    return qobject_cast<SamplePage*>(currentWidget());
}

}  // namespace vintrel
