#pragma once
// A small picture of a label sheet beside the start row and column: which cells of the first
// sheet the run fills, which it leaves because they were used before, and which stay empty
// after the run's last label. Clicking a cell picks it as the start slot.

#include "printing/PrintDialogModel.h"

#include <QWidget>

#include <vector>

namespace vintrel {

class SheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit SheetPicture(QWidget* parent = nullptr);

    // cells: rows x columns, row by row (PrintDialogModel::FirstSheetCells).
    void SetCells(int rows, int columns, std::vector<SheetCell> cells);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    const std::vector<SheetCell>& Cells() const { return cells_; }

    // Where cell index (row by row, from 0) is drawn, in widget coordinates; empty outside
    // the sheet.
    QRect CellRect(int index) const;
    // The cell under a point, or -1.
    int CellAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cellClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect SheetRect() const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<SheetCell> cells_;
};

}  // namespace vintrel
