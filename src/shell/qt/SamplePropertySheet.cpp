#include "shell/qt/SamplePropertySheet.h"

#include "shell/qt/SamplePage.h"

namespace vintrel {

SamplePropertySheet::SamplePropertySheet(QWidget* parent) : QTabWidget(parent) {
    setObjectName("SamplePropertySheet");
    setWindowTitle("Vintrel");
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (SamplePage* page = CurrentPage()) {
            emit page->PageNotify(page->PageNumber(), 0);
        }
    });
}

void SamplePropertySheet::AddPage(SamplePage* page, const QString& title) {
    addTab(page, title);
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
