#include "shell/qt/CSampleView.h"

#include "grid/qt/CItemGrid.h"
#include "grid/qt/GridImport.h"
#include "platform/Reporter.h"
#include "custody/qt/CustodyDialog.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/CommandIds.h"
#include "shell/InsertRowsPlan.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/SampleGridPage.h"
#include "shell/qt/SamplePage.h"
#include "shell/qt/SamplePropertySheet.h"
#include "shell/qt/UndoStep.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace vintrel {

CSampleView::CSampleView(CSampleDoc& doc, AppSettings& settings, QWidget* parent)
    : QWidget(parent), doc_(doc), settings_(settings), protocol_(*this) {
    setObjectName("CSampleView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&undo_, &QUndoStack::indexChanged, this, &CSampleView::commandStateChanged);
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Back where the project was saved: nothing to save. (Leaving that place sets the
        // flag through the store that changes the document, so a step that changed the
        // document in nothing, as Insert Row(s), does not ask to save.)
        if (clean && quiet_ == 0) {
            doc_.SetModifiedFlag(false);
            emit documentTouched();
        }
    });
}

CSampleView::~CSampleView() {
    // The pages must not report to a view that is going away.
    if (sheet_) {
        sheet_->disconnect(this);
        for (int i = 0; i < sheet_->count(); ++i) {
            sheet_->widget(i)->disconnect(this);
        }
        for (CItemGrid* grid : sheet_->findChildren<CItemGrid*>()) {
            grid->selectionModel()->disconnect(this);
        }
    }
}

void CSampleView::OnInitialUpdate() {
    // The steps and the tables' histories belong to the sheet that goes.
    ResetHistory();
    recorders_.clear();
    loadedTables_.clear();
    if (sheet_) {
        SamplePropertySheet* old = sheet_;
        sheet_ = nullptr;
        old->hide();
        for (int i = 0; i < old->count(); ++i) {
            old->widget(i)->disconnect(this);
        }
        for (CItemGrid* grid : old->findChildren<CItemGrid*>()) {
            grid->selectionModel()->disconnect(this);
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
    for (int page : {SamplePage::kSample, SamplePage::kAnalysis}) {
        SamplePage* p = sheet->Page(page);
        if (CItemGrid* grid = p ? p->findChild<CItemGrid*>() : nullptr) {
            recorders_[page] = std::make_unique<TableRecorder>(grid->Table());
            // Delete Row(s) follows the selection.
            connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &CSampleView::commandStateChanged);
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

void CSampleView::ResetHistory() {
    // The document is already the new project. A recovered one opens modified: no place in
    // its history is the saved one.
    const bool modified = doc_.IsModified();
    ++quiet_;
    undo_.clear();
    if (modified) {
        undo_.resetClean();
    }
    --quiet_;
    doc_.SetModifiedFlag(modified);
}

bool CSampleView::IsCommandEnabled(int command) const {
    switch (command) {
        case cmd::kEditUndo:
            return sheet_ && undo_.canUndo();
        case cmd::kEditRedo:
            return sheet_ && undo_.canRedo();
        case cmd::kDeleteRows: {
            CItemGrid* grid = protocol_.IsCommandEnabled(command) ? ActiveGrid() : nullptr;
            return grid && grid->HasSelection();
        }
        default:
            return protocol_.IsCommandEnabled(command);
    }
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
        const bool wasModified = doc_.IsModified();
        p->Store(doc_);
        if (!RecordStep(page, *p) && quiet_ == 0 && !wasModified && doc_.IsModified()) {
            // A change no step takes back: no place in the history is the saved project now.
            undo_.resetClean();
        }
        emit documentTouched();
    }
}

bool CSampleView::RecordStep(int page, SamplePage& p) {
    if (quiet_ > 0) {
        return false;
    }
    if (auto it = recorders_.find(page); it != recorders_.end()) {
        CItemGrid* grid = p.findChild<CItemGrid*>();
        const QString name = grid ? grid->TakeChangeName() : QString();
        if (name.isEmpty()) {
            return false;  // a store the program asked for (print, save): nothing new
        }
        auto change = std::make_shared<const TableChange>(it->second->Take());
        if (change->Empty()) {
            return false;
        }
        PushStep(name, [this, page, change](bool forward) {
            ApplyStep(page, [this, page, change, forward](SamplePage& target) {
                auto recorder = recorders_.find(page);
                CItemGrid* grid = target.findChild<CItemGrid*>();
                if (recorder == recorders_.end() || !grid) {
                    return;
                }
                if (!recorder->second->Apply(*change, forward)) {
                    // Cannot happen while every change is recorded; an undo that would put
                    // back the wrong rows is worse than none.
                    std::fprintf(stderr, "vintrel: the undo history is out of step; cleared\n");
                    QTimer::singleShot(0, this, [this] { undo_.clear(); });
                    return;
                }
                grid->ShowRestored(change->Touched(forward));
            });
        });
        return true;
    }
    if (auto* project = dynamic_cast<ProjectPage*>(&p)) {
        ProjectState now = project->UndoState();
        if (now == projectBase_) {
            return false;
        }
        ProjectState before = std::exchange(projectBase_, now);
        const QString name = QString::fromStdString(ProjectChangeName(before, now));
        PushStep(name, [this, before, now](bool forward) {
            ApplyStep(SamplePage::kProject, [this, &before, &now, forward](SamplePage& target) {
                if (auto* project = dynamic_cast<ProjectPage*>(&target)) {
                    project->ShowUndoState(forward ? now : before);
                    projectBase_ = project->UndoState();
                }
            });
        });
        return true;
    }
    if (auto* preview = dynamic_cast<PreviewPage*>(&p)) {
        const int32_t now = preview->LabelType();
        if (now == previewBase_) {
            return false;
        }
        const int32_t before = std::exchange(previewBase_, now);
        PushStep(tr("Label Size"), [this, before, now](bool forward) {
            ApplyStep(SamplePage::kPreview, [this, before, now, forward](SamplePage& target) {
                if (auto* preview = dynamic_cast<PreviewPage*>(&target)) {
                    preview->ShowLabelType(forward ? now : before);
                    previewBase_ = preview->LabelType();
                }
            });
        });
        return true;
    }
    return false;
}

void CSampleView::PushStep(const QString& name, std::function<void(bool forward)> apply) {
    undo_.push(new UndoStep(name, std::move(apply)));
}

void CSampleView::ApplyStep(int page, const std::function<void(SamplePage&)>& apply) {
    SamplePage* p = sheet_ ? sheet_->Page(page) : nullptr;
    if (!p) {
        return;
    }
    ++quiet_;
    // The user sees what is undone; the tab loads as it comes to the front.
    sheet_->setCurrentWidget(p);
    apply(*p);
    StorePage(page);
    --quiet_;
}

bool CSampleView::SettleForHistory() {
    if (!sheet_) {
        return false;
    }
    CommitEdits();
    for (CItemGrid* grid : sheet_->findChildren<CItemGrid*>()) {
        if (grid->IsEditing()) {
            return false;  // its entry was refused and said why
        }
    }
    if (!CheckActivePage()) {
        return false;
    }
    StoreActivePage();
    return true;
}

void CSampleView::OnEditUndo() {
    if (IsCommandEnabled(cmd::kEditUndo) && SettleForHistory()) {
        undo_.undo();
    }
}

void CSampleView::OnEditRedo() {
    // Settling may itself push a step, which leaves nothing to redo.
    if (IsCommandEnabled(cmd::kEditRedo) && SettleForHistory()) {
        undo_.redo();
    }
}

void CSampleView::RebaseAfterLoad(int page, SamplePage& p) {
    if (auto it = recorders_.find(page); it != recorders_.end()) {
        // Later loads only tidy the rows the document already has; they are folded into the
        // next step (TableRecorder).
        if (loadedTables_.insert(page).second) {
            it->second->Rebase();
        }
    } else if (auto* project = dynamic_cast<ProjectPage*>(&p)) {
        projectBase_ = project->UndoState();
    } else if (auto* preview = dynamic_cast<PreviewPage*>(&p)) {
        previewBase_ = preview->LabelType();
    }
}

void CSampleView::LoadPage(int page) {
    if (SamplePage* p = sheet_ ? sheet_->Page(page) : nullptr) {
        // What a tab puts into the document as it loads (today's date in a project with Date
        // on, options its label type cannot print switched off, the Test type for a type
        // without a row) is not the user's edit: closing right after opening asks nothing.
        const bool modified = doc_.IsModified();
        ++quiet_;
        p->Load(doc_);
        --quiet_;
        doc_.SetModifiedFlag(modified);
        RebaseAfterLoad(page, *p);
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
    // The document's records stay as they were, but the rows are a step of their own.
    grid->ReportChange(tr("Insert Rows"));
}

void CSampleView::OnDeleteRows() {
    CItemGrid* grid = IsCommandEnabled(cmd::kDeleteRows) ? ActiveGrid() : nullptr;
    if (!grid) {
        return;
    }
    CommitEdits();
    grid->DeleteSelectedRows();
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
