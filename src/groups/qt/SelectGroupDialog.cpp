/*
 * Implements the shared select dialog. Subclasses supply the library through the pure virtual
 * hooks and call Populate once their data can be reached. Populate fills the group list and
 * selects the first group. GroupSelected refills the item list and description whenever the
 * current group changes. ItemsPicked shows the matrix or preservative and the containers only
 * while exactly one item is selected. Select All switches the whole selection, and accept passes
 * the picked rows, in group order, to Pick.
 */
#include "groups/qt/SelectGroupDialog.h"

#include "groups/SelectPicks.h"
#include "groups/qt/GroupPanes.h"
#include "groups/qt/GroupText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace vintrel {

SelectGroupDialog::SelectGroupDialog(GroupKind kind, QWidget* parent)
    : QDialog(parent),
      groups_(new QListWidget(this)),
      items_(new QListWidget(this)),
      description_(new QLabel(this)),
      secondText_(new QLabel(this)),
      containers_(new QLabel(this)),
      selectAll_(new QPushButton(tr("&Select All"), this)),
      notice_(new QLabel(this)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    bool samples = kind == GroupKind::SampleLibrary;
    setWindowTitle(samples ? tr("Select Sample") : tr("Select Analysis"));
    auto* groupsTitle = new QLabel(samples ? tr("Sample &Group:") : tr("Analysis &Group:"), this);
    auto* itemsTitle = new QLabel(samples ? tr("Sa&mple:") : tr("Anal&ysis:"), this);
    groupsTitle->setBuddy(groups_);
    itemsTitle->setBuddy(items_);
    auto* secondTitle = new QLabel(samples ? tr("Matrix:") : tr("Preservative:"), this);
    // Samples show no container count: the title is empty, and SelectSampleDialog::Containers
    // returns an empty string.
    auto* containersTitle = new QLabel(samples ? QString() : tr("Containers:"), this);

    groups_->setSelectionMode(QAbstractItemView::SingleSelection);
    // MultiSelection makes each click toggle its item without Ctrl.
    items_->setSelectionMode(QAbstractItemView::MultiSelection);
    SetUpDescriptionBox(description_);
    for (QLabel* value : {secondText_, containers_}) {
        value->setTextFormat(Qt::PlainText);
    }

    QGridLayout* details = ItemDetailsGrid(secondTitle, secondText_, containersTitle, containers_);

    auto* box = new QDialogButtonBox(Qt::Vertical, this);
    box->addButton(QDialogButtonBox::Ok);
    box->addButton(QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &SelectGroupDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &SelectGroupDialog::reject);
    // Not auto-default, so focusing Select All does not make it the button that Enter presses.
    selectAll_->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(box);
    buttons->addSpacing(16);
    buttons->addWidget(selectAll_);
    buttons->addStretch();

    LayOutGroupPanes(this, groupsTitle, itemsTitle, groups_, items_, description_, details,
                     buttons);
    // Under the lists, across them: empty lists alone would look like a library without
    // groups, and the user would make them again in the wrong place.
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setFrameShape(QFrame::StyledPanel);
    notice_->setMargin(6);
    notice_->hide();
    // The grid from LayOutGroupPanes has three rows here, so the notice takes row 3 across both
    // list columns.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(notice_, grid->rowCount(), 0, 1, 2);
    }

    connect(groups_, &QListWidget::currentRowChanged, this, &SelectGroupDialog::GroupSelected);
    connect(items_, &QListWidget::itemSelectionChanged, this, &SelectGroupDialog::ItemsPicked);
    connect(selectAll_, &QPushButton::clicked, this, &SelectGroupDialog::OnSelectAll);
}

// Must be called from the subclass constructor once the hooks can answer, since virtual calls made
// in this class's own constructor would not reach the subclass.
void SelectGroupDialog::Populate(const std::string& notice) {
    notice_->setText(QString::fromStdString(notice));
    notice_->setVisible(!notice.empty());
    // Blocks currentRowChanged while filling, so GroupSelected runs only once, explicitly, below.
    QSignalBlocker block(groups_);
    for (int g = 0; g < GroupCount(); ++g) {
        groups_->addItem(FromCp1252(GroupName(g)));
    }
    // -1 for a library with no groups; GroupSelected then clears the description.
    groups_->setCurrentRow(GroupCount() > 0 ? 0 : -1);
    GroupSelected();
    groups_->setFocus();
}

void SelectGroupDialog::GroupSelected() {
    // Blocking keeps clear and addItem from calling ItemsPicked over and over; it is called once
    // at the end.
    QSignalBlocker block(items_);
    items_->clear();
    int group = groups_->currentRow();
    if (group >= 0) {
        description_->setText(DescriptionText(GroupDescription(group)));
        for (const std::string& name : ItemNames(group)) {
            items_->addItem(FromCp1252(name));
        }
    } else {
        description_->clear();
    }
    // The refilled list has no selection, so this blanks the detail labels.
    ItemsPicked();
}

void SelectGroupDialog::ItemsPicked() {
    QList<QListWidgetItem*> picked = items_->selectedItems();
    // With no picks or several picks, the detail labels are blanked.
    if (picked.size() == 1) {
        int group = groups_->currentRow();
        int item = items_->row(picked.front());
        secondText_->setText(FromCp1252(SecondText(group, item)));
        containers_->setText(FromCp1252(Containers(group, item)));
    } else {
        secondText_->clear();
        containers_->clear();
    }
}

// SelectAllSelectsEvery decides from the selected and total counts whether to select everything or
// clear.
void SelectGroupDialog::OnSelectAll() {
    if (SelectAllSelectsEvery(int(items_->selectedItems().size()), items_->count())) {
        items_->selectAll();
    } else {
        items_->clearSelection();
    }
    // Cleared after the selection changes, so even a list with one item shows no details after the
    // button is pressed.
    secondText_->clear();
    containers_->clear();
}

void SelectGroupDialog::accept() {
    int group = groups_->currentRow();
    // With no group selected, Pick is not called and the result stays as it was (empty for a fresh
    // dialog); the dialog still closes as accepted.
    if (group >= 0) {
        std::vector<int> rows;
        for (QListWidgetItem* item : items_->selectedItems()) {
            // selectedItems need not be in row order; PicksInGroupOrder gives the ascending rows
            // Pick expects, so clicks on rows 4, 1 and 2 become 1, 2, 4.
            rows.push_back(items_->row(item));
        }
        Pick(group, PicksInGroupOrder(std::move(rows)));
    }
    QDialog::accept();
}

}  // namespace vintrel
