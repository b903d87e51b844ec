#include "grid/qt/GridCellDelegate.h"

#include <QLineEdit>

namespace vintrel {
namespace {

constexpr const char* kRow = "vintrelRow";
constexpr const char* kColumn = "vintrelColumn";

}  // namespace

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setProperty(kRow, index.row() + 1);
    editor->setProperty(kColumn, index.column() + 1);
    editor_ = editor;
    return editor;
}

int GridCellDelegate::EditorRow(const QWidget* editor) {
    return editor ? editor->property(kRow).toInt() : 0;
}

int GridCellDelegate::EditorColumn(const QWidget* editor) {
    return editor ? editor->property(kColumn).toInt() : 0;
}

}  // namespace vintrel
