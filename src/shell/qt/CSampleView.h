#pragma once
// The view: it fills the main window with the tab sheet, keeps the document in step with the
// tabs (PageProtocol), routes the Edit menu to the active tab's table and starts printing.
// The sheet and its pages are built anew for every new or opened project, so page state that
// is not in the document (blank counts, remembered groups) starts over with each project.

#include "printing/qt/WindowPrint.h"
#include "shell/PageProtocol.h"
#include "shell/qt/SamplePropertySheet.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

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
    bool IsCommandEnabled(int command) const { return protocol_.IsCommandEnabled(command); }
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
    void OnRefreshPage();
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

    CSampleDoc& doc_;
    AppSettings& settings_;
    PageProtocol protocol_;
    QPointer<SamplePropertySheet> sheet_;
    SheetBuilder builder_;
};

}  // namespace vintrel
