/*
 * Runs the shared group editor. The constructor builds the widgets and picks their labels by kind,
 * and the derived constructor then calls Populate. A change of group row rebuilds the item list
 * through GroupSelected, and selecting an item shows its details through ShowItem. Add, Remove and
 * Edit act on the selected item, or on the group when no item is selected. Every change goes
 * through the pure virtual hooks into the derived class's working copy. accept settles on-disk
 * conflicts before it commits. finished_ makes sure Cancel reaches the working copy at most once.
 */
#include "groups/qt/EditGroupDialog.h"

#include "groups/GroupEditSession.h"
#include "groups/GroupEntryChecks.h"
#include "groups/qt/GroupDialog.h"
#include "groups/qt/GroupPanes.h"
#include "platform/Reporter.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vintrel {
namespace {

// The current item counts only while it is also selected; a current but unselected line gives -1.
int SelectedRow(const QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

void SelectRow(QListWidget* list, int row) {
    // A row past the end moves to the last row. Removing row 4 of 5 leaves four rows, so row 3 is
    // selected. On an empty list this gives -1, which selects no line.
    if (row >= list->count()) {
        row = list->count() - 1;
    }
    list->setCurrentRow(row);  // -1 leaves no line selected
}

}  // namespace

EditGroupDialog::EditGroupDialog(GroupKind kind, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      groups_(new QListWidget(this)),
      items_(new QListWidget(this)),
      description_(new QLabel(this)),
      secondTitle_(new QLabel(this)),
      secondText_(new QLabel(this)),
      containersTitle_(new QLabel(this)),
      containers_(new QLabel(this)),
      ok_(new QPushButton(tr("OK"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)),
      add_(new QPushButton(tr("&Add"), this)),
      remove_(new QPushButton(tr("&Remove"), this)),
      edit_(new QPushButton(tr("&Edit"), this)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    bool samples = kind == GroupKind::SampleLibrary;
    setWindowTitle(samples ? tr("Edit Sample Group") : tr("Edit Analysis Group"));
    auto* groupsTitle = new QLabel(samples ? tr("Sample &Group:") : tr("Analysis &Group:"), this);
    auto* itemsTitle = new QLabel(samples ? tr("&Sample:") : tr("Anal&ysis:"), this);
    groupsTitle->setBuddy(groups_);
    itemsTitle->setBuddy(items_);
    secondTitle_->setText(samples ? tr("Matrix:") : tr("Preservative:"));
    // Sample groups have no containers, so their title stays blank.
    containersTitle_->setText(samples ? QString() : tr("Containers:"));

    groups_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    SetUpDescriptionBox(description_);
    for (QLabel* value : {secondText_, containers_}) {
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    ok_->setDefault(true);
    // Add stays off until GroupSelected finds a current group.
    add_->setEnabled(false);

    QGridLayout* details =
        ItemDetailsGrid(secondTitle_, secondText_, containersTitle_, containers_);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addSpacing(16);
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addWidget(edit_);
    buttons->addStretch();

    LayOutGroupPanes(this, groupsTitle, itemsTitle, groups_, items_, description_, details,
                     buttons);

    // currentRowChanged fires only when the row moves, which is why a click on the same group is
    // handled separately below.
    connect(groups_, &QListWidget::currentRowChanged, this, &EditGroupDialog::GroupSelected);
    // A click on the current group drops the item selection, so Remove and Edit reach the
    // group again.
    connect(groups_, &QListWidget::itemClicked, this, [this] {
        if (SelectedRow(items_) >= 0) {
            GroupSelected();
        }
    });
    // This signal also fires when the selection is cleared; ItemSelected acts only when a row is
    // selected.
    connect(items_, &QListWidget::itemSelectionChanged, this, &EditGroupDialog::ItemSelected);
    connect(items_, &QListWidget::itemDoubleClicked, this, &EditGroupDialog::OnEdit);
    connect(ok_, &QPushButton::clicked, this, &EditGroupDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &EditGroupDialog::reject);
    connect(add_, &QPushButton::clicked, this, &EditGroupDialog::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &EditGroupDialog::OnRemove);
    connect(edit_, &QPushButton::clicked, this, &EditGroupDialog::OnEdit);
}

void EditGroupDialog::Populate() {
    // Blocking the signal keeps the clear and the refill from calling GroupSelected once per row;
    // it is called once, by hand, at the end.
    QSignalBlocker block(groups_);
    groups_->clear();
    for (int g = 0; g < GroupCount(); ++g) {
        groups_->addItem(FromCp1252(GroupName(g)));
    }
    // The first group is selected, or none when the library is empty.
    groups_->setCurrentRow(GroupCount() > 0 ? 0 : -1);
    GroupSelected();
    groups_->setFocus();
}

void EditGroupDialog::GroupSelected() {
    {
        // The blocked clear keeps ItemSelected from running on rows that are going away.
        QSignalBlocker block(items_);
        items_->clear();
    }
    secondText_->clear();
    containers_->clear();
    int group = groups_->currentRow();
    if (group < 0) {
        description_->clear();
        add_->setEnabled(false);
        return;
    }
    description_->setText(DescriptionText(GroupDescription(group)));
    QSignalBlocker block(items_);
    for (const std::string& name : ItemNames(group)) {
        items_->addItem(FromCp1252(name));
    }
    // With no item selected, Remove and Edit act on the group itself.
    items_->setCurrentRow(-1);
    // Any selected group can take a new item, an empty one included.
    add_->setEnabled(true);
}

void EditGroupDialog::ItemSelected() {
    int item = SelectedRow(items_);
    if (item >= 0) {
        ShowItem(item);
    }
}

void EditGroupDialog::ShowItem(int item) {
    int group = groups_->currentRow();
    const std::string second = SecondText(group, item);
    secondText_->setText(FromCp1252(second));
    containers_->setText(FromCp1252(Containers(group, item)));
    // A hand-edited group file may hold a matrix or preservative longer than the item dialog
    // takes: said as the table would say it, and the dialog goes on (the value is shown whole
    // and kept as it is; Edit on the item lets its check refuse it).
    const std::string over = SecondTextOverLimit(kind_, second);
    // An empty tooltip clears the warning an earlier item may have left.
    secondText_->setToolTip(FromCp1252(over));
    if (!over.empty()) {
        Report(kAppCaption, over, MessageIcon::Warning);
    }
}

void EditGroupDialog::OnAdd() {
    int group = groups_->currentRow();
    // AddItem is false when the item dialog was cancelled or the session refused the item; the
    // list is then left as it was.
    if (group < 0 || !AddItem(group)) {
        return;
    }
    std::vector<std::string> names = ItemNames(group);
    // The new item is taken to be the last name of the group.
    items_->addItem(FromCp1252(names.back()));
    items_->setCurrentRow(int(names.size()) - 1);
    ShowItem(int(names.size()) - 1);
}

void EditGroupDialog::OnEdit() {
    int group = groups_->currentRow();
    // With a selected item, Edit opens that item. With none, Edit renames the group.
    int item = SelectedRow(items_);
    if (group < 0) {
        return;
    }
    if (item >= 0) {
        if (EditItem(group, item)) {
            // Only that row's text is refreshed, read back from the working copy.
            items_->item(item)->setText(FromCp1252(ItemNames(group)[item]));
            ShowItem(item);
        }
        return;
    }
    GroupDialog dialog(kind_, true, this);
    dialog.SetName(GroupName(group));
    dialog.SetDescription(GroupDescription(group));
    // The group dialog asks the working copy about each name; the answer comes from RenameRefusal
    // for this group.
    dialog.SetNameCheck([this, group](std::string_view utf8, std::string& bytes) {
        return RenameRefusal(group, utf8, bytes);
    });
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    RenameGroup(group, dialog.Name(), dialog.Description());
    // The row and the description are read back from the working copy, so they show what was
    // stored.
    groups_->item(group)->setText(FromCp1252(GroupName(group)));
    description_->setText(DescriptionText(GroupDescription(group)));
}

void EditGroupDialog::OnRemove() {
    int group = groups_->currentRow();
    int item = SelectedRow(items_);
    if (group < 0) {
        return;
    }
    if (item >= 0) {
        if (!RemoveItem(group, item)) {
            return;
        }
        {
            // With signals blocked, the selection is set by hand. Removing the only item leaves
            // SelectRow with -1, and the details are cleared below.
            QSignalBlocker block(items_);
            delete items_->takeItem(item);
            SelectRow(items_, item);
        }
        if (SelectedRow(items_) >= 0) {
            ShowItem(SelectedRow(items_));
        } else {
            secondText_->clear();
            containers_->clear();
        }
        return;
    }
    QString name = groups_->item(group)->text();
    // Each %s in the question is replaced by the group's shown name.
    QString question = QString::fromLatin1(kRemoveGroupQuestion).replace(QLatin1String("%s"), name);
    if (!confirm_(this, QString::fromLatin1(kRemoveGroupCaption), question)) {
        return;
    }
    if (!RemoveGroup(group)) {
        // When the removal fails, the list keeps the group and the error is reported.
        Report(kRemoveGroupCaption, kUnableToDeleteGroup, MessageIcon::Error);
        return;
    }
    {
        QSignalBlocker block(groups_);
        delete groups_->takeItem(group);
        // The next group takes the removed row. Removing the last group selects the new last one.
        SelectRow(groups_, group);
    }
    // Called by hand because the signals were blocked while the row changed.
    GroupSelected();
}

void EditGroupDialog::accept() {
    // A group another program changed since the dialog read it is not written over, nor its
    // file deleted, without a word. Reload shows it as it is now (a removed group comes
    // back), and the dialog stays open to look at it.
    std::vector<int> reload;
    // Every question is answered before anything is reloaded. A Cancel at any point leaves the
    // working copy and the disk untouched, and keeps the dialog open.
    for (int group : ConflictsOnDisk()) {
        switch (askChanged_(this, FromCp1252(GroupName(group)), ChangedGroupUse::Write)) {
            case ChangedGroupAnswer::Reload:
                reload.push_back(group);
                break;
            // On Overwrite, Commit writes over the other program's change.
            case ChangedGroupAnswer::Overwrite:
                break;
            case ChangedGroupAnswer::Cancel:
                return;
        }
    }
    std::vector<std::string> restore;
    // These are groups removed here whose files changed on disk since; Reload brings them back.
    for (const std::string& name : RemovedConflictsOnDisk()) {
        switch (askChanged_(this, FromCp1252(name), ChangedGroupUse::Remove)) {
            case ChangedGroupAnswer::Reload:
                restore.push_back(name);
                break;
            case ChangedGroupAnswer::Overwrite:
                break;
            case ChangedGroupAnswer::Cancel:
                return;
        }
    }
    if (!reload.empty() || !restore.empty()) {
        // The current row is put back after Populate, clamped if the list got shorter.
        int current = groups_->currentRow();
        // From the last, so that a group leaving the working copy moves no later index; the
        // removed ones come back after, each where it stood.
        for (auto it = reload.rbegin(); it != reload.rend(); ++it) {
            ReloadGroup(*it);
        }
        for (const std::string& name : restore) {
            RestoreRemoved(name);
        }
        Populate();
        SelectRow(groups_, current);
        GroupSelected();
        return;
    }
    if (!Commit()) {
        return;  // the failure was reported; every edit is still here
    }
    // Set so that a later reject, such as the dialog closing, does not call Cancel after a
    // successful Commit.
    finished_ = true;
    QDialog::accept();
}

void EditGroupDialog::reject() {
    // Cancel runs once only; a second reject, or one after OK, goes straight to QDialog.
    if (!finished_) {
        Cancel();
        finished_ = true;
    }
    QDialog::reject();
}

}  // namespace vintrel
