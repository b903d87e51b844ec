#pragma once
// The tab sheet that fills the view: Project, Sample, Analysis and Preview, in that order,
// the first tab active when it opens. It owns its pages. When a tab becomes current, the sheet
// has that page report its activation (SamplePage::PageNotify with its number and 0), so a
// page need not watch for it itself.

#include <QTabWidget>

namespace vintrel {

class SamplePage;

class SamplePropertySheet : public QTabWidget {
    Q_OBJECT
public:
    explicit SamplePropertySheet(QWidget* parent = nullptr);

    // Adds the next tab; the sheet takes the page.
    void AddPage(SamplePage* page, const QString& title);
    // The page with this number (1 Project .. 4 Preview), or nullptr.
    SamplePage* Page(int number) const;
    SamplePage* CurrentPage() const;
};

}  // namespace vintrel
