/*
 * Makes line-edit cell editors that carry their own 1-based row and column as dynamic properties,
 * so an edit can be committed to its cell after the view's current index has moved. The delegate
 * keeps a guarded pointer to the latest editor. Its event filter turns navigation keys pressed in
 * that editor into entryKey signals and consumes them. helpEvent builds a cell tooltip from the
 * model's problem text and, when the displayed text is wider than the cell, adds the full text.
 */
#include "grid/qt/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <optional>

namespace vintrel {
namespace {

// Names of the properties under which createEditor stores the cell.
constexpr const char* kRow = "vintrelRow";
constexpr const char* kColumn = "vintrelColumn";

// Counts only a bare key or Shift with a key; the keypad flag is masked off, so keypad Enter acts
// like Return. For example, Ctrl+Enter and Shift+Down give nullopt and stay with the line edit.
std::optional<EntryKey> EntryKeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods == Qt::ShiftModifier;
    if (mods != Qt::NoModifier && !shift) {
        return std::nullopt;
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return shift ? EntryKey::ShiftEnter : EntryKey::Enter;
        case Qt::Key_Down:
            return shift ? std::nullopt : std::optional(EntryKey::Down);
        case Qt::Key_Up:
            return shift ? std::nullopt : std::optional(EntryKey::Up);
        case Qt::Key_Tab:
            return shift ? EntryKey::ShiftTab : EntryKey::Tab;
        // Qt reports Shift+Tab as Key_Backtab, often with Shift still set, so this key is ShiftTab
        // either way.
        case Qt::Key_Backtab:
            return EntryKey::ShiftTab;
        default:
            return std::nullopt;
    }
}

}  // namespace

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Stored as 1-based: model row 0, column 2 is stored as 1 and 3, matching the table's
    // numbering.
    editor->setProperty(kRow, index.row() + 1);
    editor->setProperty(kColumn, index.column() + 1);
    // editor_ is mutable because createEditor is const. QPointer turns null once the editor is
    // destroyed.
    editor_ = editor;
    return editor;
}

int GridCellDelegate::EditorRow(const QWidget* editor) {
    // A widget without the property yields an invalid QVariant whose toInt is 0. With stored
    // values 1-based, 0 can never be a real cell.
    return editor ? editor->property(kRow).toInt() : 0;
}

int GridCellDelegate::EditorColumn(const QWidget* editor) {
    return editor ? editor->property(kColumn).toInt() : 0;
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    // Only the most recently created editor is watched.
    if (event->type() == QEvent::KeyPress && object == editor_) {
        if (std::optional<EntryKey> key = EntryKeyOf(*static_cast<QKeyEvent*>(event))) {
            emit entryKey(editor_, *key);
            // Consuming the key keeps both the line edit and the view from acting on it; whoever
            // handles entryKey decides how to commit and move.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Anything other than a tooltip on a valid cell gets the base behaviour.
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QStyleOptionViewItem cell = option;
    // initStyleOption fills in the cell's font, icon and text, so subElementRect measures the text
    // area as it is painted.
    initStyleOption(&cell, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    QStringList tip;
    if (QString problem = index.data(Qt::ToolTipRole).toString(); !problem.isEmpty()) {
        tip << problem;
    }
    // The room the style leaves the text, less the margin it draws on each side.
    const QWidget* widget = cell.widget ? cell.widget : view;
    const QRect room = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    // For example, with a text rect 100 px wide and a margin of 3, text wider than 94 px counts as
    // cut and is added to the tip.
    const int margin =
        widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
    if (!text.isEmpty() && cell.fontMetrics.horizontalAdvance(text) > room.width() - 2 * margin) {
        tip << text;
    }
    if (tip.isEmpty()) {
        // Returns true in both branches, so a stale tip is hidden and the event counts as handled.
        QToolTip::hideText();
    } else {
        // Passing option.rect keeps the tip up only while the cursor stays in this cell.
        QToolTip::showText(event->globalPos(), tip.join(QLatin1Char('\n')), view->viewport(),
                           option.rect);
    }
    return true;
}

}  // namespace vintrel
