/*
 * Keeps the active tab number and decides when the host stores or loads a page. OnPageNotify first
 * handles a tab switch, storing the Project tab if it is the one being left, and then honours a
 * store request. IsCommandEnabled combines the active tab with whether a sheet exists.
 */
#include "shell/PageProtocol.h"

#include "shell/CommandIds.h"

namespace vintrel {

namespace {
bool IsPage(int page) {
    return page >= 1 && page <= 4;
}
}  // namespace

void PageProtocol::StoreActivePage() {
    if (host_.HasSheet() && IsPage(activePage_)) {
        host_.StorePage(activePage_);
    }
}

void PageProtocol::LoadActivePage() {
    if (host_.HasSheet() && IsPage(activePage_)) {
        host_.LoadPage(activePage_);
    }
}

// Leaving Project for Samples stores page 1, makes 2 active and loads it. Page 0 with Project
// active stores it but keeps 1 active.
int PageProtocol::OnPageNotify(int page, int store) {
    if (page != activePage_) {
        // Only the Project tab keeps changes that are not yet in the document.
        if (activePage_ == 1) {
            StoreActivePage();
        }
        // Page 0 never changes the active tab.
        if (page != 0) {
            activePage_ = page;
            LoadActivePage();
        }
    }
    // This runs after any switch, so it stores the newly active tab.
    if (store != 0) {
        StoreActivePage();
    }
    return 0;
}

bool PageProtocol::IsCommandEnabled(int command) const {
    switch (command) {
        case cmd::kEditCopy:
        case cmd::kEditCut:
        case cmd::kEditPaste:
        case cmd::kEditFind:
        case cmd::kEditReplace:
        case cmd::kEditRepeat:
        case cmd::kInsertRows:
        case cmd::kDeleteRows:
        case cmd::kRefreshPage:
            // The table commands act on a table, which only the Sample and Analysis tabs have.
            return host_.HasSheet() && (activePage_ == 2 || activePage_ == 3);
        case cmd::kFileImportSamples:
        case cmd::kFileImportAnalyses:
            return host_.HasSheet();  // the list lands in a tab's table
        case cmd::kEditUndo:
        case cmd::kEditRedo:
        case cmd::kNextPane:
        case cmd::kPrevPane:
            return false;
        default:
            return true;
    }
}

}  // namespace vintrel
