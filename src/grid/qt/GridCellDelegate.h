#pragma once
// Editors of the table cells: a plain line edit that knows its cell, because by the time
// an edit is committed (a click on another cell) the view's current cell has moved on.

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vintrel {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The 1-based cell an editor edits; {0, 0} for a widget that is not one of ours.
    static int EditorRow(const QWidget* editor);
    static int EditorColumn(const QWidget* editor);

    // The editor open now, if any.
    QLineEdit* OpenEditor() const { return editor_; }

private:
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace vintrel
