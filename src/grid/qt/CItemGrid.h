#pragma once
// The table of the Sample and Analysis pages (CSampleGrid, CAnalyteGrid derive from this).
// The cells, the limits, the defaults and the NextFreeRow mark live in the core table
// (grid/ItemTable.h); this widget shows it and passes the user's typing, pastes, cuts and
// searches through its checks.
//
// How a page uses it:
//   auto* grid = new CSampleGrid(this);          // or CAnalyteGrid
//   grid->SetUpColumns();                        // once: 100 empty rows, titles, widths
//   connect(grid, &CItemGrid::storeRequested, ...);  // store the page into the document
//   grid->AppendItems(doc.Samples, true, CItemGrid::Room::Grow);  // load: clear, then one
//                                                // row per record, the table grown to fit
//   for (int r = 1; r < grid->NextFreeRow(); ++r)    // store: rows in use with a name
//       if (!grid->ItemName(r).empty()) ... ItemName(r), ItemSecondText(r), ContainerCount(r)
// Edit menu: CopySelection / CutSelection / PasteSelection / ClearSelection answer whether
// they did something; Insert Row(s) reads SelectionRanges, calls InsertEmptyRows, ShowCell
// and ShiftNextFreeRow; Find / Replace call OpenFindReplace, Find again calls FindAgain and,
// when it answers false, ReportNotFound(LastFindText()).
//
// storeRequested() is emitted after every change the user makes in the table (an entry
// ended, a paste, a cut, a clear, a replace, Delete Row(s)), after the table holds it; never
// for the program's own AppendItems, ClearRows or InsertEmptyRows, whose callers report a
// change of the user's with ReportChange. TakeChangeName() names it for Edit > Undo. Texts crossing
// this interface as std::string are Windows-1252 bytes; QString is Unicode. Rows and columns count
// from 1.
//
// Messages (refusals, string 665, "Cannot find ...") go through vintrel::Report; the
// Truncate/Edit question goes to the decider (InputErrorDialog unless a test sets another).

#include "grid/CellFitMarks.h"
#include "grid/CellRange.h"
#include "grid/ItemTable.h"
#include "grid/TableNavigation.h"
#include "grid/qt/FindReplaceDialog.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vintrel {

class GridCellDelegate;
class GridTableModel;

class CItemGrid : public QTableView {
    Q_OBJECT
public:
    // Truncate (true) or Edit (false) for an over-long entry; message in Unicode.
    using TruncateDecider = std::function<bool(const QString& message)>;

    ~CItemGrid() override;

    // Lays the table out: kInitialRowTotal empty rows, the titles and column widths.
    void SetUpColumns();

    int NextFreeRow() const;
    // Empties every cell and sets NextFreeRow to 1.
    void ClearRows();
    // Insert Row(s) added count rows.
    void ShiftNextFreeRow(int count);

    // Column 1 and column 2 of a row (Windows-1252).
    std::string ItemName(int row) const;
    std::string ItemSecondText(int row) const;

    int RowTotal() const;
    int ColumnTotal() const;
    // Row 0 holds the titles.
    std::string CellText(int row, int column) const;
    // Program writes, without the user's checks; FillRange answers false (and writes
    // nothing) when the range leaves the table.
    bool FillRange(const CellRange& range, const std::string& text);
    void EmptyRange(const CellRange& range);

    // A cell editor is open.
    bool IsEditing() const { return state() == EditingState; }
    // The text in the open cell editor (empty when none is open).
    QString EditorText() const;

    // The selected ranges, else the current cell; false when there is neither.
    bool SelectionRanges(std::vector<CellRange>& ranges) const;
    // count empty rows before row at (at past the last row: at the end).
    void InsertEmptyRows(int at, int count);
    // Scrolls the cell into view and makes it current.
    void ShowCell(int row, int column);
    // Some cells are selected (not only a current cell).
    bool HasSelection() const;
    // Edit > Delete Row(s): the rows of the selection go (ItemTable::DeleteRows) and the
    // change is reported. False when nothing is selected.
    bool DeleteSelectedRows();
    // The table was put back to another state (undo, redo): shows it, with range selected.
    void ShowRestored(const CellRange& range);

    // A change of the user's made through the program's own calls (an import, Select From
    // Group, Insert Row(s)): named for Edit > Undo, then storeRequested.
    void ReportChange(const QString& name);
    // The name of the change reported since the last call ("Typing", "Paste", ...), or empty
    // when the table holds no new change of the user's.
    QString TakeChangeName() { return std::exchange(changeName_, QString()); }

    // The clipboard as tab-separated text; an open cell editor takes them instead.
    bool CopySelection();
    bool CutSelection();
    bool PasteSelection();
    bool ClearSelection();

    void OpenFindReplace(bool findOnly);
    // The next match of the last search (opens Find when there was none); false when
    // nothing matches.
    bool FindAgain();
    QString LastFindText() const { return lastFind_; }
    void ReportNotFound(const QString& text);

    void SetTruncateDecider(TruncateDecider decider);
    FindReplaceDialog* FindDialog() const { return findDialog_; }

    // Marks the cells whose text labels like this one print cut, with a tooltip saying why
    // (CellFitMarks); the page calls it whenever it loads the project.
    void SetFitLabel(const CLabel& label);
    const CellFitMarks* FitMarks() const { return fitMarks_.get(); }

    ItemTable& Table() { return *table_; }
    const ItemTable& Table() const { return *table_; }

    // Whether AppendItems may add rows: a project or an import brings all of its records
    // (rows are added at the end as Insert Row(s) would), Select From Group keeps to the
    // rows there are.
    enum class Room { Fixed, Grow };

signals:
    // Store the active page into the document now.
    void storeRequested();

protected:
    CItemGrid(std::unique_ptr<ItemTable> table, QWidget* parent);
    // Call after the program changed many cells of Table().
    void TableReset();
    // Before count records are appended: empties the table when clearFirst, and adds the
    // rows they lack at its end when room is Grow.
    void PrepareAppend(int count, bool clearFirst, Room room);

    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Enter, Tab or an arrow ended an entry (or was pressed on a cell): the entry goes
    // through the checks and, unless refused, the current cell moves on.
    void OnEntryKey(QWidget* editor, EntryKey key);
    void MoveCurrent(EntryKey key);
    // The columns share the table's width in the layout's proportions.
    void FitColumns();
    bool AskTruncate(const std::string& message);
    void ShowRefusal(const std::string& message);
    // The cell a paste, copy or search starts from.
    bool FirstRange(CellRange& range) const;
    CellPos CurrentCell() const;
    void FindNextFromDialog();
    void ReplaceFromDialog();
    void ReplaceAllFromDialog();
    bool FindFrom(const QString& text, bool matchCase);

    std::unique_ptr<ItemTable> table_;
    std::unique_ptr<TextMeasure> fitMeasure_;
    std::unique_ptr<CellFitMarks> fitMarks_;
    GridTableModel* model_;
    GridCellDelegate* delegate_;
    TruncateDecider decider_;
    QPointer<FindReplaceDialog> findDialog_;
    QString lastFind_;
    bool lastMatchCase_ = false;
    QString changeName_;
    bool checking_ = false;        // a check is running (it may open a dialog)
    QWidget* keepOpen_ = nullptr;  // the editor whose entry was just refused
};

}  // namespace vintrel
