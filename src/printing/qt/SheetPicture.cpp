/*
 * Draws a small picture of a label sheet as a grid of cells, each painted as printed, skipped or
 * empty, and emits the index of a left-clicked cell. The sheet is fitted into the widget at Letter
 * proportions and centred. Painting and hit testing both use CellRect, so a click lands on the
 * cell as drawn. SetCells gives the grid and one state per cell. States beyond rows times columns
 * are ignored, and cells beyond the states given are not drawn.
 */
#include "printing/qt/SheetPicture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vintrel {
namespace {

// The sheets are US Letter: the picture keeps its proportions.
constexpr double kSheetAspect = 8.5 / 11.0;
// Height in pixels; sizeHint derives the width from kSheetAspect and adds 2 to each side's length.
// int(104 × 8.5 / 11) = 80, so the hint is 82 by 106.
constexpr int kPictureHeight = 104;

}  // namespace

SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setToolTip(
        tr("The first sheet: dark labels are printed, crossed ones were used before.\n"
           "Click a label to start printing there."));
}

void SheetPicture::SetCells(int rows, int columns, std::vector<SheetCell> cells) {
    rows_ = rows;
    columns_ = columns;
    cells_ = std::move(cells);
    update();
}

QSize SheetPicture::sizeHint() const {
    return QSize(int(kPictureHeight * kSheetAspect) + 2, kPictureHeight + 2);
}

QSize SheetPicture::minimumSizeHint() const {
    return sizeHint();
}

QRect SheetPicture::SheetRect() const {
    // Takes the largest Letter-shaped rectangle that fits in the widget less 2 pixels. For
    // example, at 82 by 106, h = min(104, int(80 / 0.7727) = 103) = 103 and w = int(103 × 0.7727)
    // = 79.
    int h = std::min(height() - 2, int((width() - 2) / kSheetAspect));
    int w = int(h * kSheetAspect);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

QRect SheetPicture::CellRect(int index) const {
    if (rows_ <= 0 || columns_ <= 0 || index < 0 || index >= rows_ * columns_) {
        return {};
    }
    // A little paper shows around the labels, as on a real sheet.
    QRect sheet = SheetRect().adjusted(3, 3, -3, -3);
    int row = index / columns_, column = index % columns_;
    // Multiplying before dividing makes the cells tile the sheet with no gap or overlap, spreading
    // leftover pixels among them. For example, a width of 73 over 3 columns gives edges at 0, 24,
    // 48 and 73 from the left.
    int x0 = sheet.left() + sheet.width() * column / columns_;
    int x1 = sheet.left() + sheet.width() * (column + 1) / columns_;
    int y0 = sheet.top() + sheet.height() * row / rows_;
    int y1 = sheet.top() + sheet.height() * (row + 1) / rows_;
    // QRect's bottom-right corner is inclusive, hence the -1 so that each cell ends just before
    // the next begins.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

int SheetPicture::CellAt(const QPoint& point) const {
    // A linear search over all cells. A point in the margin or outside the grid gives -1.
    for (int i = 0; i < rows_ * columns_; ++i) {
        if (CellRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void SheetPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect sheet = SheetRect();
    p.fillRect(sheet, Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(sheet.adjusted(0, 0, -1, -1));
    const QColor printed = palette().color(QPalette::Highlight);
    const QColor used = palette().color(QPalette::Mid);
    for (int i = 0; i < rows_ * columns_ && i < int(cells_.size()); ++i) {
        // A one-pixel gap between labels keeps tiny cells apart.
        QRect r = CellRect(i).adjusted(1, 1, -1, -1);
        switch (cells_[size_t(i)]) {
            case SheetCell::Printed:
                p.fillRect(r, printed);
                break;
            case SheetCell::Skipped:
                p.setPen(used);
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.drawLine(r.topLeft(), r.bottomRight());
                p.drawLine(r.bottomLeft(), r.topRight());
                break;
            case SheetCell::Empty:
                p.setPen(used);
                p.drawRect(r.adjusted(0, 0, -1, -1));
                break;
        }
    }
}

void SheetPicture::mousePressEvent(QMouseEvent* event) {
    int cell = CellAt(event->position().toPoint());
    // Only a left press on a cell emits. Other buttons and presses off the grid do nothing.
    if (event->button() == Qt::LeftButton && cell >= 0) {
        emit cellClicked(cell);
    }
}

}  // namespace vintrel
