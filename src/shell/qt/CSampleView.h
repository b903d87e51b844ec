#pragma once
// The view: it fills the main window with the tab sheet, keeps the document in step with the
// tabs (PageProtocol), routes the Edit menu to the active tab's table and starts printing.
// The sheet and its pages are built anew for every new or opened project, so page state that
// is not in the document (blank counts, remembered groups) starts over with each project.
//
// Edit > Undo and Redo: every store of a tab that follows a change of the user's (a table's
// reported change, a Project tab box, a label size) pushes one step on UndoStack(); undoing
// or redoing a step brings its tab to the front, puts the tab back and stores it. New and Open
// empty the stack, Save marks where it is clean, and reaching that place again clears the
// document's modified flag.

#include "grid/TableChange.h"
#include "printing/qt/WindowPrint.h"
#include "shell/PageProtocol.h"
#include "shell/ProjectFields.h"
#include "shell/qt/SamplePropertySheet.h"

#include <QPointer>
#include <QUndoStack>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace vintrel {

class AnalytePage;
class CItemGrid;
class SampleGridPage;
class CSampleDoc;
class SamplePage;
struct AppSettings;

class CSampleView : public QWidget, private PageHost {
    Q_OBJECT
public:
    // Adds the four pages to a new sheet; returns false when the sheet cannot be made.
    using SheetBuilder = std::function<bool(SamplePropertySheet& sheet)>;

    CSampleView(CSampleDoc& doc, AppSettings& settings, QWidget* parent = nullptr);
    ~CSampleView() override;

    void SetSheetBuilder(SheetBuilder builder) { builder_ = std::move(builder); }

    // At start-up, File New and File Open: a new sheet for the project, then the active tab
    // loads.
    void OnInitialUpdate();

    SamplePropertySheet* Sheet() const { return sheet_; }
    int ActivePage() const { return protocol_.ActivePage(); }
    void StoreActivePage() { protocol_.StoreActivePage(); }
    // The project as its recovery copy keeps it: the document, with what the active tab holds
    // but has not stored yet (the Project tab stores a box only when it is left). Nothing is
    // said and nothing changes on screen or in the document.
    std::string RecoveryBytes() const;
    void LoadActivePage() { protocol_.LoadActivePage(); }
    // The page protocol's answer, and for Undo, Redo and Delete Row(s) the history's and the
    // table's.
    bool IsCommandEnabled(int command) const;
    // A tab's activation or change report (the pages' PageNotify).
    int OnPageNotify(int page, int store);

    // Makes the next (step 1) or previous (-1) tab current, round the end.
    void StepTab(int step);

    // The table of the Sample or Analysis tab when one of them is active, else nullptr.
    CItemGrid* ActiveGrid() const;
    // Ends an entry still open in a table cell, so the document gets it (before a save, a
    // print or closing).
    void CommitEdits();
    // The active tab takes its boxes; false, after its message with the focus on the bad
    // box, when a value fails its check. True without a sheet.
    bool CheckActivePage();

    // The blank counts of the Sample and Analysis tabs (0 without a sheet); a count still
    // being typed is taken first, and a bad one is reported by its page.
    uint64_t BlankSamples();
    uint64_t BlankAnalyses();

    // Edit and Tools commands; each does nothing unless the command is enabled.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnInsertRows();
    // Removes the rows of the active table's selection (one undo step).
    void OnDeleteRows();
    void OnRefreshPage();
    // Edit > Undo and Redo. An entry still open in a cell, or a Project tab box, becomes a
    // step first; a value its tab refuses stops them (after its message).
    void OnEditUndo();
    void OnEditRedo();
    QUndoStack& UndoStack() { return undo_; }
    // The project was saved: this is the place where the history is clean.
    void MarkSaved() { undo_.setClean(); }
    // File > Import Samples... (page kSample) or Import Analyses... (kAnalysis): the tab comes
    // to the front, and a list the user picks lands in its table through the checks of
    // typing; the document takes the rows as it takes typed ones. True when rows came in.
    bool OnFileImport(int page);
    // Print, print without the dialog, and Print Preview: the active tab is stored first; a
    // value on it that fails its check is reported and nothing is printed.
    bool OnFilePrint(WindowPrintMode mode);
    // File > Print Custody Form...: the same checks as Print, then the form's dialog with the
    // tabs' blank counts.
    bool OnFilePrintCustody();

    // The group libraries were reloaded or a group replaced: pages look their groups up again.
    void GroupLibraryChanged();
    // The Sample and Analysis tabs (nullptr without a sheet).
    SampleGridPage* SamplesPage() const;
    AnalytePage* AnalysesPage() const;

signals:
    // A tab stored into the document or loaded from it: its modified flag may have changed.
    void documentTouched();
    // The active tab or the sheet changed: command states may differ.
    void commandStateChanged();

private:
    bool HasSheet() const override;
    void StorePage(int page) override;
    void LoadPage(int page) override;
    void ConnectPage(SamplePage* page);

    // A new sheet: an empty stack, each table's history starting from its first load.
    void ResetHistory();
    // After a store of page: pushes the user's change it holds as a step; false when none.
    bool RecordStep(int page, SamplePage& p);
    // After a load of page: what the page shows is where its history stands.
    void RebaseAfterLoad(int page, SamplePage& p);
    // Undo/redo: the page comes to the front, apply puts it back, and it is stored.
    void ApplyStep(int page, const std::function<void(SamplePage&)>& apply);
    void PushStep(const QString& name, std::function<void(bool forward)> apply);
    // Before Undo or Redo: pending entries become steps; false when a tab refuses a value.
    bool SettleForHistory();

    CSampleDoc& doc_;
    AppSettings& settings_;
    PageProtocol protocol_;
    QPointer<SamplePropertySheet> sheet_;
    SheetBuilder builder_;

    QUndoStack undo_;
    std::map<int, std::unique_ptr<TableRecorder>> recorders_;  // by page number
    std::set<int> loadedTables_;  // table pages loaded since the sheet was built
    ProjectState projectBase_;
    int32_t previewBase_ = 0;
    int quiet_ = 0;  // loads and steps being applied store without recording
};

}  // namespace vintrel
