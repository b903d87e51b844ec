/*
 * A QTableView over an ItemTable, with a GridTableModel for display and a GridCellDelegate for
 * editing. Typed entries reach the table in commitData, and a refused entry keeps its editor open
 * through keepOpen_ and a zero-delay timer. Keys that end an entry come from the delegate to
 * OnEntryKey, which commits, closes and moves the cell with NextCell. Clipboard, clear, row
 * deletion and find/replace work on table_, then report the touched cells with CellsChanged or
 * Reset. User changes go through ReportChange, which names them and emits storeRequested.
 * checking_ blocks reentry while a check's dialog holds the focus.
 */
#include "grid/qt/CItemGrid.h"

#include "grid/GridMessages.h"
#include "grid/qt/FindReplaceDialog.h"
#include "grid/qt/GridCellDelegate.h"
#include "grid/qt/GridTableModel.h"
#include "grid/SampleTable.h"
#include "grid/qt/InputErrorDialog.h"
#include "labels/qt/QtTextMeasure.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vintrel {
namespace {

// Converts Unicode text to the Windows-1252 bytes the table's messages use.
std::string ToBytes(const QString& text) {
    std::string bytes;
    Utf8ToCp1252(text.toStdString(), bytes);
    return bytes;
}

QString FromBytes(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

}  // namespace

// table_ is declared before model_, so it already exists when the model takes *table_. The model
// and delegate are owned by this widget as their Qt parent.
CItemGrid::CItemGrid(std::unique_ptr<ItemTable> table, QWidget* parent)
    : QTableView(parent),
      table_(std::move(table)),
      model_(new GridTableModel(*table_, this)),
      delegate_(new GridCellDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on typing, a double-click or the platform's edit key.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The delegate reports which key ended an entry, and OnEntryKey decides the move.
    connect(delegate_, &GridCellDelegate::entryKey, this, &CItemGrid::OnEntryKey);
}

CItemGrid::~CItemGrid() = default;

// The measure and marks are made on the first call only. A SampleTable picks the Samples kind, and
// any other table picks Analyses. fitMeasure_ is declared first, so it outlives the marks that
// refer to it.
void CItemGrid::SetFitLabel(const CLabel& label) {
    if (!fitMarks_) {
        fitMeasure_ = std::make_unique<QtTextMeasure>();
        const bool samples = dynamic_cast<const SampleTable*>(table_.get()) != nullptr;
        fitMarks_ = std::make_unique<CellFitMarks>(
            samples ? CellFitMarks::Table::Samples : CellFitMarks::Table::Analyses, *fitMeasure_);
    }
    fitMarks_->SetLabel(label);
    model_->SetFitMarks(fitMarks_.get());
}

// The model is reset after SetUp so the view learns the new row count. Widths are fitted here only
// when the widget is visible; otherwise the resize that comes with showing does it.
void CItemGrid::SetUpColumns() {
    table_->SetUp();
    model_->Reset();
    const TableLayout& layout = table_->Layout();
    verticalHeader()->setFixedWidth(layout.rowNumberWidth);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    for (int c = 0; c < table_->ColumnCount(); ++c) {
        setColumnWidth(c, layout.columns[c].width);
    }
    if (isVisible()) {
        FitColumns();
    }
}

// Called for the viewport's resizes too (QAbstractScrollArea passes them on).
void CItemGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

// Nothing happens until the model shows the layout's columns, for instance before SetUpColumns.
// The viewport width leaves out the row header and the scroll bar.
void CItemGrid::FitColumns() {
    const TableLayout& layout = table_->Layout();
    if (model_->columnCount() != int(layout.columns.size())) {
        return;
    }
    // A scroll bar that comes or goes resizes the viewport, which calls resizeEvent again.
    const int available = viewport()->width();
    const std::vector<int> widths = FitColumnWidths(layout, available);
    for (int c = 0; c < int(widths.size()); ++c) {
        setColumnWidth(c, widths[c]);
    }
}

int CItemGrid::NextFreeRow() const {
    return table_->NextFreeRow();
}

// Every cell is redrawn, but no change is reported.
void CItemGrid::ClearRows() {
    table_->ClearRows();
    model_->CellsChanged({1, 1, table_->RowTotal(), table_->ColumnCount()});
}

void CItemGrid::ShiftNextFreeRow(int count) {
    table_->ShiftNextFreeRow(count);
}

std::string CItemGrid::ItemName(int row) const {
    return table_->ItemName(row);
}

std::string CItemGrid::ItemSecondText(int row) const {
    return table_->ItemSecondText(row);
}

int CItemGrid::RowTotal() const {
    return table_->RowTotal();
}

int CItemGrid::ColumnTotal() const {
    return table_->ColumnCount();
}

std::string CItemGrid::CellText(int row, int column) const {
    if (row == 0) {
        return table_->ColumnTitle(column);
    }
    return table_->Cell(row, column);
}

// The cells are redrawn whether or not the fill succeeded.
bool CItemGrid::FillRange(const CellRange& range, const std::string& text) {
    bool filled = table_->FillRange(range, text);
    model_->CellsChanged(range);
    return filled;
}

void CItemGrid::EmptyRange(const CellRange& range) {
    table_->EmptyRange(range);
    model_->CellsChanged(range);
}

void CItemGrid::TableReset() {
    model_->CellsChanged({1, 1, table_->RowTotal(), table_->ColumnCount()});
}

// Growing inserts rows at RowTotal()+1, which is past the last row, so they go at the end.
void CItemGrid::PrepareAppend(int count, bool clearFirst, Room room) {
    if (clearFirst) {
        table_->ClearRows();
    }
    if (room == Room::Grow) {
        model_->InsertRows(table_->RowTotal() + 1, table_->RowsShort(count));
    }
}

QString CItemGrid::EditorText() const {
    QLineEdit* editor = delegate_->OpenEditor();
    return editor ? editor->text() : QString();
}

void CItemGrid::SetTruncateDecider(TruncateDecider decider) {
    decider_ = std::move(decider);
}

// The message is converted to Unicode. A test's decider, when set, answers instead of the dialog.
bool CItemGrid::AskTruncate(const std::string& message) {
    QString text = FromBytes(message);
    if (decider_) {
        return decider_(text);
    }
    return InputErrorDialog::AskTruncate(text, window());
}

// An empty message shows nothing.
void CItemGrid::ShowRefusal(const std::string& message) {
    if (message.empty()) {
        return;
    }
    Report(kAppCaption, message, MessageIcon::Warning);
}

// Qt calls this when focus leaves an editor, including for dialogs this very check opens;
// checking_ makes those calls do nothing. Editors that are not line edits, or that have no cell,
// get the default commit.
void CItemGrid::commitData(QWidget* editor) {
    if (checking_) {
        return;  // the focus left for our own dialog while the entry is being checked
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    const int row = GridCellDelegate::EditorRow(editor);
    const int column = GridCellDelegate::EditorColumn(editor);
    if (!line || row < 1 || column < 1) {
        QTableView::commitData(editor);
        return;
    }
    checking_ = true;
    // AskTruncate may open a modal dialog, so checking_ must stay set until the refusal message is
    // done.
    EntryOutcome outcome =
        table_->EnterText(row, column, line->text().toStdString(),
                          [this](const std::string& message) { return AskTruncate(message); });
    if (outcome.result == EntryResult::Refused) {
        ShowRefusal(outcome.message);
    }
    checking_ = false;

    // Qt closes the editor right after this commit. The timer runs after that close, and the
    // QPointer guards against the editor having been deleted meanwhile.
    if (outcome.result == EntryResult::Refused) {
        // Keep the cell in editing: skip the close that follows this commit, and take the
        // current cell back if a click moved it.
        keepOpen_ = editor;
        QPointer<QWidget> kept(editor);
        QTimer::singleShot(0, this, [this, kept, row, column] {
            keepOpen_ = nullptr;
            if (!kept) {
                return;
            }
            QModelIndex cell = model_->index(row - 1, column - 1);
            if (currentIndex() != cell) {
                selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
            }
            kept->setFocus();
        });
        return;
    }
    // On acceptance, the editor shows what the table actually stored, which may be truncated, and
    // the whole row is redrawn. Any other result reports nothing.
    if (outcome.result == EntryResult::Accepted) {
        line->setText(FromBytes(table_->Cell(row, column)));
        model_->CellsChanged({row, 1, row, table_->ColumnCount()});
        ReportChange(tr("Typing"));
    }
}

// keepOpen_ swallows exactly one close, the one that follows a refused commit.
void CItemGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (checking_) {
        return;
    }
    if (editor == keepOpen_) {
        keepOpen_ = nullptr;
        return;
    }
    QTableView::closeEditor(editor, hint);
}

// The editor is closed here with NoHint, so Qt makes no move of its own. The current cell is set
// back to the edited cell if a click moved it, then moved by the key. For example, Tab in (4, 2)
// of three columns goes to (4, 3).
void CItemGrid::OnEntryKey(QWidget* editor, EntryKey key) {
    if (checking_ || !editor) {
        return;
    }
    commitData(editor);
    if (keepOpen_ == editor) {
        keepOpen_ = nullptr;  // refused: the cell stays in editing and the cursor where it is
        return;
    }
    const QModelIndex cell = model_->index(GridCellDelegate::EditorRow(editor) - 1,
                                           GridCellDelegate::EditorColumn(editor) - 1);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (cell.isValid() && currentIndex() != cell) {
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    }
    MoveCurrent(key);
}

// Callers treat row 0 as no current cell, so with none, Enter starts from (1, 1) and lands on (2,
// 1).
void CItemGrid::MoveCurrent(EntryKey key) {
    CellPos from = CurrentCell();
    if (from.row == 0) {
        from = {1, 1};
    }
    const CellPos to = NextCell(from, key, table_->RowTotal(), table_->ColumnCount());
    const QModelIndex index = model_->index(to.row - 1, to.column - 1);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// Enter and Tab are handled here only outside editing, because in an editor the delegate reports
// them. The keypad modifier is removed so keypad Enter counts as plain, and Shift+Tab usually
// arrives as Backtab. Handled keys are accepted and not passed to the base class.
void CItemGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier, shift = mods == Qt::ShiftModifier;
    if (state() != EditingState && (plain || shift) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        MoveCurrent(shift ? EntryKey::ShiftEnter : EntryKey::Enter);
    } else if (state() != EditingState && (plain || shift) &&
               (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        MoveCurrent(plain && event->key() == Qt::Key_Tab ? EntryKey::Tab : EntryKey::ShiftTab);
    } else if (event == QKeySequence::Copy) {
        CopySelection();
    } else if (event == QKeySequence::Cut) {
        CutSelection();
    } else if (event == QKeySequence::Paste) {
        PasteSelection();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        ClearSelection();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Qt's 0-based rows and columns become 1-based ranges.
bool CItemGrid::SelectionRanges(std::vector<CellRange>& ranges) const {
    ranges.clear();
    if (selectionModel()) {
        for (const QItemSelectionRange& r : selectionModel()->selection()) {
            ranges.push_back({r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1});
        }
    }
    if (ranges.empty() && currentIndex().isValid()) {
        CellPos cell = CurrentCell();
        ranges.push_back({cell.row, cell.column, cell.row, cell.column});
    }
    return !ranges.empty();
}

// Only the first selection range is used.
bool CItemGrid::FirstRange(CellRange& range) const {
    std::vector<CellRange> ranges;
    if (!SelectionRanges(ranges)) {
        return false;
    }
    range = ranges.front();
    return true;
}

CellPos CItemGrid::CurrentCell() const {
    QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return {};
    }
    return {index.row() + 1, index.column() + 1};
}

void CItemGrid::InsertEmptyRows(int at, int count) {
    model_->InsertRows(at, count);
}

// max(1, ...) keeps the clamp bounds ordered even for a table with no rows.
void CItemGrid::ShowCell(int row, int column) {
    row = std::clamp(row, 1, std::max(1, table_->RowTotal()));
    column = std::clamp(column, 1, table_->ColumnCount());
    scrollTo(model_->index(row - 1, column - 1));
}

bool CItemGrid::HasSelection() const {
    return selectionModel() && selectionModel()->hasSelection();
}

// chosen is indexed by row number, and slot 0 is unused. Rows past RowTotal are ignored.
bool CItemGrid::DeleteSelectedRows() {
    if (!HasSelection() || IsEditing()) {
        return false;
    }
    std::vector<bool> chosen(size_t(table_->RowTotal()) + 1, false);
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        for (int row = r.top() + 1; row <= r.bottom() + 1 && row <= table_->RowTotal(); ++row) {
            chosen[size_t(row)] = true;
        }
    }
    // From the bottom up, so the rows still to go keep their numbers.
    int first = 0;
    // Each run of chosen rows is deleted in one call, then the scan continues above it. With rows
    // 3, 4 and 7 chosen, row 7 goes first, then rows 3 to 4, and first ends as 3.
    for (int row = table_->RowTotal(); row >= 1; --row) {
        if (!chosen[size_t(row)]) {
            continue;
        }
        int top = row;
        while (top > 1 && chosen[size_t(top - 1)]) {
            --top;
        }
        table_->DeleteRows(top, row - top + 1);
        first = top;
        row = top;
    }
    if (first == 0) {
        return false;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // The row count changed, so the model is reset rather than told about cells. The new current
    // cell is the top deleted row's position, in the same column.
    model_->Reset();
    const QModelIndex cell = model_->index(first - 1, column);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
    ReportChange(tr("Delete Rows"));
    return true;
}

// The range is clamped to the rows that exist now. For instance, 5..9 in a 7-row table shows 5..7.
// With no rows, nothing is selected.
void CItemGrid::ShowRestored(const CellRange& range) {
    model_->Reset();
    const int bottom = std::min(range.bottom, table_->RowTotal());
    const int top = std::min(range.top, bottom);
    if (top < 1) {
        return;
    }
    const QModelIndex first = model_->index(top - 1, range.left - 1);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, model_->index(bottom - 1, range.right - 1)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(first);
}

void CItemGrid::ReportChange(const QString& name) {
    changeName_ = name;
    emit storeRequested();
}

// With an editor open, the copy works on its text, and the result is whether that text had a
// selection.
bool CItemGrid::CopySelection() {
    if (QLineEdit* editor = delegate_->OpenEditor(); editor && state() == EditingState) {
        editor->copy();
        return editor->hasSelectedText();
    }
    CellRange range;
    if (!FirstRange(range)) {
        return false;
    }
    QApplication::clipboard()->setText(QString::fromStdString(table_->CopyText(range)));
    return true;
}

bool CItemGrid::CutSelection() {
    if (QLineEdit* editor = delegate_->OpenEditor(); editor && state() == EditingState) {
        // The selection is read before cut() removes it.
        bool any = editor->hasSelectedText();
        editor->cut();
        return any;
    }
    CellRange range;
    if (!FirstRange(range)) {
        return false;
    }
    QApplication::clipboard()->setText(QString::fromStdString(table_->CopyText(range)));
    bool removed = table_->ClearRange(range);
    model_->CellsChanged(range);
    if (removed) {
        ReportChange(tr("Cut"));
    }
    return removed;
}

bool CItemGrid::PasteSelection() {
    // Within an editor, the paste always counts as done.
    if (QLineEdit* editor = delegate_->OpenEditor(); editor && state() == EditingState) {
        editor->paste();
        return true;
    }
    CellRange target;
    if (!FirstRange(target)) {
        return false;
    }
    QString text = QApplication::clipboard()->text();
    BatchOutcome outcome =
        table_->Paste(target, text.toStdString(),
                      [this](const std::string& message) { return AskTruncate(message); });
    if (!outcome.done) {
        ShowRefusal(outcome.message);
        return false;
    }
    // The selection becomes the block the table actually filled, which may differ from the target.
    const CellRange& b = outcome.block;
    // Whole rows: the defaults may have filled cells beside the block.
    model_->CellsChanged({b.top, 1, b.bottom, table_->ColumnCount()});
    QItemSelection pasted(model_->index(b.top - 1, b.left - 1),
                          model_->index(b.bottom - 1, b.right - 1));
    selectionModel()->setCurrentIndex(model_->index(b.top - 1, b.left - 1),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    ReportChange(tr("Paste"));
    return true;
}

bool CItemGrid::ClearSelection() {
    std::vector<CellRange> ranges;
    if (!SelectionRanges(ranges)) {
        return false;
    }
    bool removed = false;
    for (const CellRange& range : ranges) {
        // ClearRange comes first so that it runs for every range, even after an earlier one
        // removed something.
        removed = table_->ClearRange(range) || removed;
        model_->CellsChanged(range);
    }
    if (removed) {
        ReportChange(tr("Clear"));
    }
    return removed;
}

// The dialog is made once and reused. An empty find field is seeded with the last search, or else
// with the current cell's text.
void CItemGrid::OpenFindReplace(bool findOnly) {
    if (!findDialog_) {
        findDialog_ = new FindReplaceDialog(this);
        connect(findDialog_, &FindReplaceDialog::findNextRequested, this,
                &CItemGrid::FindNextFromDialog);
        connect(findDialog_, &FindReplaceDialog::replaceRequested, this,
                &CItemGrid::ReplaceFromDialog);
        connect(findDialog_, &FindReplaceDialog::replaceAllRequested, this,
                &CItemGrid::ReplaceAllFromDialog);
    }
    findDialog_->SetFindOnly(findOnly);
    findDialog_->SetStatus({});
    if (findDialog_->FindText().isEmpty() && !lastFind_.isEmpty()) {
        findDialog_->SetFindText(lastFind_);
    } else if (CellPos cell = CurrentCell(); findDialog_->FindText().isEmpty() && cell.row) {
        findDialog_->SetFindText(FromBytes(table_->Cell(cell.row, cell.column)));
    }
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    findDialog_->FindField()->setFocus();
}

bool CItemGrid::FindFrom(const QString& text, bool matchCase) {
    // The search starts from the current cell, and the found cell becomes current and is scrolled
    // into view.
    std::optional<CellPos> found = table_->Find(CurrentCell(), text.toStdString(), matchCase);
    if (!found) {
        return false;
    }
    QModelIndex cell = model_->index(found->row - 1, found->column - 1);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
    return true;
}

// Opening the dialog answers true, so the caller reports no "not found".
bool CItemGrid::FindAgain() {
    if (lastFind_.isEmpty()) {
        OpenFindReplace(true);
        return true;
    }
    return FindFrom(lastFind_, lastMatchCase_);
}

void CItemGrid::ReportNotFound(const QString& text) {
    Report(kAppCaption, NotFoundMessage(ToBytes(text)), MessageIcon::Information);
}

// The search is kept for FindAgain.
void CItemGrid::FindNextFromDialog() {
    lastFind_ = findDialog_->FindText();
    lastMatchCase_ = findDialog_->MatchCase();
    findDialog_->SetStatus({});
    if (!FindFrom(lastFind_, lastMatchCase_)) {
        ReportNotFound(lastFind_);
    }
}

// Replace acts on the current cell, then moves on to the next match. A refusal stops before that
// move.
void CItemGrid::ReplaceFromDialog() {
    lastFind_ = findDialog_->FindText();
    lastMatchCase_ = findDialog_->MatchCase();
    findDialog_->SetStatus({});
    CellPos cell = CurrentCell();
    if (cell.row) {
        EntryOutcome outcome = table_->ReplaceIn(
            cell, lastFind_.toStdString(), findDialog_->ReplaceText().toStdString(), lastMatchCase_,
            [this](const std::string& message) { return AskTruncate(message); });
        if (outcome.result == EntryResult::Refused) {
            ShowRefusal(outcome.message);
            return;
        }
        if (outcome.result == EntryResult::Accepted) {
            model_->CellsChanged({cell.row, 1, cell.row, table_->ColumnCount()});
            ReportChange(tr("Replace"));
        }
    }
    if (!FindFrom(lastFind_, lastMatchCase_)) {
        ReportNotFound(lastFind_);
    }
}

void CItemGrid::ReplaceAllFromDialog() {
    lastFind_ = findDialog_->FindText();
    lastMatchCase_ = findDialog_->MatchCase();
    findDialog_->SetStatus({});
    // A search from the start checks for any match first, so that "not found" is reported with the
    // table untouched.
    if (!table_->Find({}, lastFind_.toStdString(), lastMatchCase_)) {
        ReportNotFound(lastFind_);
        return;
    }
    BatchOutcome outcome = table_->ReplaceAll(
        lastFind_.toStdString(), findDialog_->ReplaceText().toStdString(), lastMatchCase_,
        [this](const std::string& message) { return AskTruncate(message); });
    if (!outcome.done) {
        ShowRefusal(outcome.message);
        return;
    }
    TableReset();
    // The status line uses the singular form for exactly one cell.
    findDialog_->SetStatus(outcome.cellsChanged == 1
                               ? tr("1 cell replaced.")
                               : tr("%1 cells replaced.").arg(outcome.cellsChanged));
    if (outcome.cellsChanged > 0) {
        ReportChange(tr("Replace All"));
    }
}

}  // namespace vintrel
