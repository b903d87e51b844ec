#pragma once
// Editors of the table cells: a plain line edit that knows its cell, because by the time
// an edit is committed (a click on another cell) the view's current cell has moved on.
// Enter, Shift+Enter, Up, Down, Tab and Shift+Tab in an editor are handed to the grid as
// entryKey, which ends the entry and moves as in a spreadsheet. A cell's tooltip shows what
// is wrong with it and, when its text is cut short by the column, the whole text.

#include "grid/TableNavigation.h"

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

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void entryKey(QWidget* editor, vintrel::EntryKey key);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace vintrel
