#pragma once
// The Qt face of an ItemTable: a table view reads its cells through this model, and every
// change the grid makes to the table is announced here so the view repaints. The model
// takes no edits itself; CItemGrid passes them through the table's checks.

#include "grid/CellFitMarks.h"
#include "grid/CellRange.h"
#include "grid/ItemTable.h"

#include <QAbstractTableModel>

namespace vintrel {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(ItemTable& table, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The table was changed wholesale (set up, rows cleared, a bulk fill).
    void Reset();
    // Cells of the table changed (1-based range, clipped to the table).
    void CellsChanged(const CellRange& range);
    // Inserts empty rows in the table, telling the views.
    void InsertRows(int at, int count);
    // The marks of cells whose text the labels print cut (nullptr: none); repaints every cell.
    void SetFitMarks(const CellFitMarks* marks);

private:
    ItemTable& table_;
    const CellFitMarks* marks_ = nullptr;
};

}  // namespace vintrel
