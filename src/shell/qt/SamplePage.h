#pragma once
// What every tab of the project sheet offers the view. The view decides when a page stores
// into the document and when it loads from it (see CSampleView); a page only reports that it
// became active, or that it holds a change the document should get.

#include <QWidget>

#include <string>

namespace vintrel {

class CSampleDoc;

class SamplePage : public QWidget {
    Q_OBJECT
public:
    // Tab numbers as the view counts them.
    enum : int { kProject = 1, kSample = 2, kAnalysis = 3, kPreview = 4 };

    using QWidget::QWidget;

    virtual int PageNumber() const = 0;
    // LoadProject / LoadSamples / LoadAnalyses / LoadPreview: never marks the document modified.
    virtual void Load(CSampleDoc& doc) = 0;
    // StoreProject / StoreSamples / StoreAnalyses / StorePreview.
    virtual void Store(CSampleDoc& doc) = 0;
    // Takes the page's boxes into its fields. False, after the page has shown its message and
    // put the focus on the box, when a value fails its check: the page must not be left, nor
    // its values printed, until it is corrected.
    virtual bool TakeControls() { return true; }
    // For the recovery copy: stores into doc (a copy of the document) what the page's boxes
    // hold now but has not stored yet (a box not yet left), without a word and without
    // changing the page. False when nothing was pending.
    virtual bool StorePending(CSampleDoc& doc) const {
        (void)doc;
        return false;
    }

protected:
    // Shows why a value was refused (Windows-1252 text). One user action may take the boxes
    // more than once (the box's own check, then the store it asks for): the user is told
    // once per action, not once per take.
    void ReportRefusal(const std::string& text);

signals:
    // page: 1..4 when this tab became active, 0 otherwise; store: nonzero when the page holds a
    // change for the document. The view answers with its page protocol.
    void PageNotify(int page, int store);

private:
    bool refusalReported_ = false;
    bool reporting_ = false;
};

}  // namespace vintrel
