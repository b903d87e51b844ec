/*
 * Fills the label-size list from the label size table, converting each row's Windows-1252 text to
 * UTF-8, and turns the user's selection changes into one labelTypeChanged per change.
 * programChange_ silences the selection handler while the code moves the selection itself.
 * chosenRow_ holds the last accepted row, which each user change is judged against.
 */
#include "labels/qt/CLabelSizeDialog.h"

#include "labels/LabelSizeList.h"
#include "labels/LabelTypes.h"
#include "platform/Cp1252.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vintrel {

CLabelSizeDialog::CLabelSizeDialog(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto* caption = new QLabel(tr("&Label Size:"), this);
    caption->setBuddy(list_);
    layout->addWidget(caption);
    layout->addWidget(list_);
    for (int row = 0; row < kLabelListRows; ++row)
        list_->addItem(QString::fromStdString(Cp1252ToUtf8(LabelSizeRowText(row))));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setCurrentRow(-1);
    // The longest row in full, no horizontal scrolling; the list scrolls down.
    const QFontMetrics metrics(list_->font());
    int widest = 0;
    for (int row = 0; row < kLabelListRows; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
    // The list is made wide enough for the widest row plus both frames and 24 more units. For
    // example, a widest row of 300 and a frame of 1 give 326.
    list_->setMinimumWidth(widest + 2 * list_->frameWidth() + 24);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // After the selection has moved (a click changes the current row first).
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (programChange_)
            return;
        const auto selected = list_->selectedItems();
        const int after = selected.isEmpty() ? -1 : list_->row(selected.front());
        // The rule may return a row other than the one the user selected, such as the previous row
        // when the click left nothing selected. The selection is then set back with programChange_
        // on, so this handler does not run again.
        const int row = LabelSizeRowAfterUserChange(chosenRow_, after);
        if (row != after) {
            programChange_ = true;
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            programChange_ = false;
        }
        // A change that was undone leaves row equal to chosenRow_, so no signal is sent.
        if (row != chosenRow_) {
            chosenRow_ = row;
            emit labelTypeChanged();
        }
    });
}

int32_t CLabelSizeDialog::GetLabelType() const {
    const auto selected = list_->selectedItems();
    if (selected.isEmpty())
        return -1;
    return LabelSizeTypeOfRow(list_->row(selected.front()));
}

void CLabelSizeDialog::SetLabelType(int32_t type) {
    // Set before the selection moves so the handler ignores it. chosenRow_ is updated so the next
    // user change is compared with this row.
    programChange_ = true;
    const int row = LabelSizeRowOfType(type);
    chosenRow_ = row;
    if (row < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(row);
    }
    programChange_ = false;
}

}  // namespace vintrel
