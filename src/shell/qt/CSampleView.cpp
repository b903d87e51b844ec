#include "shell/qt/CSampleView.h"

#include "grid/qt/CItemGrid.h"
#include "grid/qt/GridImport.h"
#include "platform/Reporter.h"
#include "printing/qt/CustodyDialog.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/CommandIds.h"
#include "shell/InsertRowsPlan.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/SampleGridPage.h"
#include "shell/qt/SamplePage.h"
#include "shell/qt/SamplePropertySheet.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace vintrel {

CSampleView::CSampleView(CSampleDoc& doc, AppSettings& settings, QWidget* parent)
    : QWidget(parent), doc_(doc), settings_(settings), protocol_(*this) {
    setObjectName("CSampleView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

CSampleView::~CSampleView() {
    // The pages must not report to a view that is going away.
    if (sheet_) {
        sheet_->disconnect(this);
        for (int i = 0; i < sheet_->count(); ++i) {
            sheet_->widget(i)->disconnect(this);
        }
    }
}

void CSampleView::OnInitialUpdate() {
    if (sheet_) {
        SamplePropertySheet* old = sheet_;
        sheet_ = nullptr;
        old->hide();
        for (int i = 0; i < old->count(); ++i) {
            old->widget(i)->disconnect(this);
        }
        delete old;
    }
    auto* sheet = new SamplePropertySheet(this);
    sheet_ = sheet;
    bool built = !builder_ || builder_(*sheet);
    if (!built) {
        // No tabs: the Edit commands stay greyed and printing works from the document alone.
        sheet_ = nullptr;
        delete sheet;
        emit commandStateChanged();
        return;
    }
    for (int i = 0; i < sheet->count(); ++i) {
        if (auto* page = qobject_cast<SamplePage*>(sheet->widget(i))) {
            ConnectPage(page);
        }
    }
    sheet->setCurrentIndex(0);
    layout()->addWidget(sheet);
    sheet->show();
    // The window opens ready for typing: the first field of the first tab has the focus.
    if (QWidget* first = sheet->currentWidget()) {
        for (QWidget* w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
            if (first->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisibleTo(first)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // The first tab reports itself as it opens.
    if (SamplePage* first = sheet->CurrentPage()) {
        protocol_.OnPageNotify(first->PageNumber(), 0);
    }
    protocol_.LoadActivePage();
    emit commandStateChanged();
}

void CSampleView::ConnectPage(SamplePage* page) {
    connect(page, &SamplePage::PageNotify, this,
            [this](int number, int store) { OnPageNotify(number, store); });
}

int CSampleView::OnPageNotify(int page, int store) {
    int before = protocol_.ActivePage();
    int answer = protocol_.OnPageNotify(page, store);
    if (protocol_.ActivePage() != before) {
        // A table tab opens with its table ready for typing, whether it was reached by the
        // mouse or by Ctrl+Tab.
        if (CItemGrid* grid = ActiveGrid()) {
            grid->setFocus(Qt::TabFocusReason);
        }
        emit commandStateChanged();
    }
    return answer;
}

bool CSampleView::HasSheet() const {
    return sheet_ != nullptr;
}

void CSampleView::StorePage(int page) {
    if (SamplePage* p = sheet_ ? sheet_->Page(page) : nullptr) {
        p->Store(doc_);
        emit documentTouched();
    }
}

void CSampleView::LoadPage(int page) {
    if (SamplePage* p = sheet_ ? sheet_->Page(page) : nullptr) {
        // What a tab puts into the document as it loads (today's date in a project with Date
        // on, options its label type cannot print switched off, the Test type for a type
        // without a row) is not the user's edit: closing right after opening asks nothing.
        const bool modified = doc_.IsModified();
        p->Load(doc_);
        doc_.SetModifiedFlag(modified);
        emit documentTouched();
    }
}

void CSampleView::StepTab(int step) {
    if (sheet_ && sheet_->count() > 0) {
        int n = sheet_->count();
        sheet_->setCurrentIndex(((sheet_->currentIndex() + step) % n + n) % n);
    }
}

CItemGrid* CSampleView::ActiveGrid() const {
    int page = protocol_.ActivePage();
    if (!sheet_ || (page != SamplePage::kSample && page != SamplePage::kAnalysis)) {
        return nullptr;
    }
    SamplePage* p = sheet_->Page(page);
    return p ? p->findChild<CItemGrid*>() : nullptr;
}

void CSampleView::CommitEdits() {
    if (!sheet_) {
        return;
    }
    // Moving the focus out of a cell editor ends the entry through the table's checks, as a
    // click elsewhere would.
    for (CItemGrid* grid : sheet_->findChildren<CItemGrid*>()) {
        if (grid->IsEditing()) {
            grid->setFocus(Qt::OtherFocusReason);
            if (grid->IsEditing()) {
                grid->clearFocus();
            }
        }
    }
}

bool CSampleView::CheckActivePage() {
    SamplePage* page = sheet_ ? sheet_->CurrentPage() : nullptr;
    return !page || page->TakeControls();
}

std::string CSampleView::RecoveryBytes() const {
    std::string bytes = doc_.ProjectBytes();
    const SamplePage* page = sheet_ ? sheet_->Page(ActivePage()) : nullptr;
    if (!page) {
        return bytes;
    }
    CollectingReporter quiet;
    ScopedReporter scope(quiet);
    CSampleDoc copy(settings_);
    copy.ReadProjectBytes(bytes);
    return page->StorePending(copy) ? copy.ProjectBytes() : bytes;
}

SampleGridPage* CSampleView::SamplesPage() const {
    return sheet_ ? dynamic_cast<SampleGridPage*>(sheet_->Page(SamplePage::kSample)) : nullptr;
}

AnalytePage* CSampleView::AnalysesPage() const {
    return sheet_ ? dynamic_cast<AnalytePage*>(sheet_->Page(SamplePage::kAnalysis)) : nullptr;
}

uint64_t CSampleView::BlankSamples() {
    SampleGridPage* page = SamplesPage();
    return page ? static_cast<uint64_t>(std::max(0, page->BlankSampleCount())) : 0;
}

uint64_t CSampleView::BlankAnalyses() {
    AnalytePage* page = AnalysesPage();
    return page ? static_cast<uint64_t>(std::max(0, page->BlankAnalysisCount())) : 0;
}

void CSampleView::OnEditCopy() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditCopy) ? ActiveGrid() : nullptr) {
        grid->CopySelection();
    }
}

void CSampleView::OnEditCut() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditCut) ? ActiveGrid() : nullptr) {
        if (grid->CutSelection()) {
            StoreActivePage();
        }
    }
}

void CSampleView::OnEditPaste() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditPaste) ? ActiveGrid() : nullptr) {
        if (grid->PasteSelection()) {
            StoreActivePage();
        }
    }
}

void CSampleView::OnEditFind() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditFind) ? ActiveGrid() : nullptr) {
        grid->OpenFindReplace(true);
    }
}

void CSampleView::OnEditReplace() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditReplace) ? ActiveGrid() : nullptr) {
        grid->OpenFindReplace(false);
    }
}

void CSampleView::OnEditRepeat() {
    if (CItemGrid* grid = IsCommandEnabled(cmd::kEditRepeat) ? ActiveGrid() : nullptr) {
        if (!grid->FindAgain()) {
            grid->ReportNotFound(grid->LastFindText());
        }
    }
}

void CSampleView::OnInsertRows() {
    CItemGrid* grid = IsCommandEnabled(cmd::kInsertRows) ? ActiveGrid() : nullptr;
    if (!grid) {
        return;
    }
    std::vector<CellRange> ranges;
    bool selected = grid->SelectionRanges(ranges) && !ranges.empty();
    InsertRowsPlan plan =
        InsertRowsPlan::For(selected, selected ? ranges.front().top : 0,
                            selected ? ranges.front().bottom : 0, grid->RowTotal());
    grid->InsertEmptyRows(plan.at, plan.count);
    // Any column keeps the new rows in view; the current one keeps the user's place.
    int column = grid->currentIndex().isValid() ? grid->currentIndex().column() + 1 : 1;
    grid->ShowCell(plan.at + 1 <= grid->RowTotal() ? plan.at + 1 : plan.at, column);
    grid->ShiftNextFreeRow(plan.count);
}

void CSampleView::OnRefreshPage() {
    if (IsCommandEnabled(cmd::kRefreshPage)) {
        LoadActivePage();
    }
}

bool CSampleView::OnFileImport(int page) {
    const int command =
        page == SamplePage::kSample ? cmd::kFileImportSamples : cmd::kFileImportAnalyses;
    SamplePage* tab = sheet_ && IsCommandEnabled(command) ? sheet_->Page(page) : nullptr;
    if (!tab) {
        return false;
    }
    CommitEdits();
    // A tab holding a value it refuses is not left; it has said why.
    if (!CheckActivePage()) {
        return false;
    }
    // The rows are seen arriving, and the table's store reaches the document because its
    // tab is the active one (leaving the Project tab stores it first, as always).
    sheet_->setCurrentWidget(tab);
    if (sheet_->CurrentPage() != tab) {
        return false;
    }
    if (page == SamplePage::kSample) {
        SampleGridPage* samples = SamplesPage();
        return samples && ImportWithDialog(samples->Grid(), window());
    }
    AnalytePage* analyses = AnalysesPage();
    return analyses && ImportWithDialog(analyses->Grid(), window());
}

bool CSampleView::OnFilePrint(WindowPrintMode mode) {
    CommitEdits();
    // A run from values the tab refuses would not be the run the user sees. (A run from the
    // command line has no user at the tabs: it prints the project as it was read.)
    if (mode != WindowPrintMode::Direct && !CheckActivePage()) {
        return false;
    }
    StoreActivePage();
    WindowPrintInput input;
    input.Doc = &doc_;
    input.Settings = &settings_;
    input.BlankSamples = BlankSamples();
    input.BlankAnalyses = BlankAnalyses();
    return RunWindowPrint(window(), input, mode);
}

bool CSampleView::OnFilePrintCustody() {
    CommitEdits();
    if (!CheckActivePage()) {
        return false;
    }
    StoreActivePage();
    CustodyPrintInput input;
    input.Doc = &doc_;
    input.BlankSamples = BlankSamples();
    input.BlankAnalyses = BlankAnalyses();
    input.ProjectDir = settings_.ProjectDir;
    return RunCustodyPrint(window(), input);
}

void CSampleView::GroupLibraryChanged() {
    if (!sheet_) {
        return;
    }
    if (SampleGridPage* samples = SamplesPage()) {
        samples->RefreshRememberedGroup();
    }
    if (AnalytePage* analyses = AnalysesPage()) {
        analyses->RefreshRememberedGroup();
    }
}

}  // namespace vintrel
