#pragma once
// The tab sheet that fills the view: Project, Sample, Analysis and Preview, in that order,
// the first tab active when it opens. It owns its pages. When a tab becomes current, the sheet
// has that page report its activation (SamplePage::PageNotify with its number and 0), so a
// page need not watch for it itself.
//
// A page whose values fail their checks is not left: before another tab shows, the sheet asks
// the page it is leaving to take its boxes (SamplePage::TakeControls); when the page refuses,
// its message is shown over it and the sheet stays on it. This holds for every way of
// switching: a click, a key, or setCurrentIndex.

#include <QPointer>
#include <QTabWidget>

namespace vintrel {

class SamplePage;

class SamplePropertySheet : public QTabWidget {
    Q_OBJECT
public:
    explicit SamplePropertySheet(QWidget* parent = nullptr);
    ~SamplePropertySheet() override;

    // Adds the next tab; the sheet takes the page.
    void AddPage(SamplePage* page, const QString& title);
    // The page with this number (1 Project .. 4 Preview), or nullptr.
    SamplePage* Page(int number) const;
    SamplePage* CurrentPage() const;

private:
    void OnCurrentChanged(int index);

    // The page the user last saw settled on; the one asked before it is left.
    QPointer<SamplePage> shown_;
    bool switching_ = false;
};

}  // namespace vintrel
