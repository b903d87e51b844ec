#pragma once
// The view's side of the conversation with its tabs: which tab is active, when the active tab
// stores itself into the document and when it loads from it, and which commands the tabs
// allow. The document always holds what the tabs show: the Project tab is stored when it is
// left, the other tabs store after every change, and a tab that becomes active loads itself.

namespace vintrel {

// What the protocol asks of the view. Page numbers: 1 Project, 2 Sample, 3 Analysis,
// 4 Preview.
class PageHost {
public:
    virtual ~PageHost() = default;
    // There is a tab sheet (its creation may have failed).
    virtual bool HasSheet() const = 0;
    // StoreProject / StoreSamples / StoreAnalyses / StorePreview into the document.
    virtual void StorePage(int page) = 0;
    // LoadProject / LoadSamples / LoadAnalyses / LoadPreview from the document.
    virtual void LoadPage(int page) = 0;
};

class PageProtocol {
public:
    explicit PageProtocol(PageHost& host) : host_(host) {}

    // The tab last reported active. It survives a rebuilt sheet: the new sheet's Project tab
    // reports itself at once.
    int ActivePage() const { return activePage_; }

    // Stores the active tab; nothing without a sheet or with an active page out of range.
    void StoreActivePage();
    // Loads the active tab (the view's update); nothing without a sheet.
    void LoadActivePage();

    // A tab's report: page is the tab that just became active (1..4) or 0; store asks for the
    // active tab to be stored now. Answers 0, as the message did.
    int OnPageNotify(int page, int store);

    // Whether a command of the main window can run now. Copy, Cut, Paste, Find, Replace, Find
    // again, Insert Row(s), Delete Row(s) and Refresh Page need a sheet with the Sample or
    // Analysis tab active; the pane commands never run, nor do Undo and Redo as far as the
    // tabs go (the view's history decides them); every other command always can.
    bool IsCommandEnabled(int command) const;

private:
    PageHost& host_;
    int activePage_ = 1;
};

}  // namespace vintrel
