/*
 * Presents an ItemTable through QAbstractTableModel. Views index from 0 and the table from 1, so
 * every access adds one. Cell text and titles are held as Windows-1252 and converted to UTF-8 for
 * Qt. The tooltip and colour roles come first from the table's CellProblem and then from the
 * optional fit marks. After changing the table, the grid calls Reset, CellsChanged, InsertRows or
 * SetFitMarks so the views repaint.
 */
#include "grid/qt/GridTableModel.h"

#include "platform/Cp1252.h"

#include <QColor>

#include <algorithm>

namespace vintrel {

GridTableModel::GridTableModel(ItemTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : table_.RowTotal();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The edit role returns the same text, so an editor opens holding what the cell shows.
        return QString::fromStdString(
            Cp1252ToUtf8(table_.Cell(index.row() + 1, index.column() + 1)));
    }
    // These three roles share one lookup: a problem first, then a fit mark.
    if (role == Qt::ToolTipRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        const std::string problem = table_.CellProblem(index.row() + 1, index.column() + 1);
        // A problem wins over a fit mark, so a refused cell shows red and its problem text even
        // when it is also marked.
        if (!problem.empty()) {
            if (role == Qt::ToolTipRole) {
                return QString::fromStdString(Cp1252ToUtf8(problem));
            }
            // A pale red cell with dark red text, readable in light and dark themes alike.
            return role == Qt::BackgroundRole ? QColor(255, 205, 205) : QColor(150, 0, 0);
        }
        // With no marks set, cells without a problem get no tooltip or colour.
        const std::string cut =
            marks_ ? marks_->Mark(table_, index.row() + 1, index.column() + 1) : std::string();
        if (cut.empty()) {
            return {};
        }
        if (role == Qt::ToolTipRole) {
            return QString::fromStdString(Cp1252ToUtf8(cut));
        }
        // Amber with dark brown text: a warning, apart from the red of what is refused.
        return role == Qt::BackgroundRole ? QColor(255, 226, 160) : QColor(110, 60, 0);
    }
    // The column is found by its title; any column with another title keeps the default alignment.
    if (role == Qt::TextAlignmentRole && table_.ColumnTitle(index.column() + 1) == "Containers") {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Horizontal) {
        return QString::fromStdString(Cp1252ToUtf8(table_.ColumnTitle(section + 1)));
    }
    // Row headers show 1-based row numbers, matching the table.
    return section + 1;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Every valid cell is editable, but setData is not overridden, so edits are never stored
    // through the model.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridTableModel::Reset() {
    // The table has already changed; an empty begin/end pair makes the views drop and re-read
    // everything.
    beginResetModel();
    endResetModel();
}

void GridTableModel::CellsChanged(const CellRange& range) {
    // Clips to the table and converts to 0-based. For example, rows 0 to 50 in a 40-row table
    // become 0 to 39; a range that is empty after clipping emits nothing.
    int top = std::max(range.top, 1) - 1;
    int left = std::max(range.left, 1) - 1;
    int bottom = std::min(range.bottom, table_.RowTotal()) - 1;
    int right = std::min(range.right, table_.ColumnCount()) - 1;
    if (top > bottom || left > right) {
        return;
    }
    emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole});
}

void GridTableModel::SetFitMarks(const CellFitMarks* marks) {
    marks_ = marks;
    // Skipped for an empty table, where index(-1, -1) would be invalid.
    if (table_.RowTotal() > 0 && table_.ColumnCount() > 0) {
        emit dataChanged(index(0, 0), index(table_.RowTotal() - 1, table_.ColumnCount() - 1),
                         {Qt::ToolTipRole, Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

void GridTableModel::InsertRows(int at, int count) {
    if (count <= 0) {
        return;
    }
    // For example, at 0 becomes 1, and at 100 in a 40-row table becomes 41, which appends.
    // beginInsertRows must precede the table change.
    at = std::clamp(at, 1, table_.RowTotal() + 1);
    beginInsertRows({}, at - 1, at - 1 + count - 1);
    table_.InsertEmptyRows(at, count);
    endInsertRows();
}

}  // namespace vintrel
