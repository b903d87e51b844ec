/*
 * Builds the modeless Find/Replace window, with the fields in a grid on the left and a column of
 * buttons on the right. The dialog does no searching itself: its action buttons only re-emit as
 * findNextRequested, replaceRequested and replaceAllRequested, and the owner then reads FindText,
 * ReplaceText and MatchCase. SetFindOnly swaps the title and shows or hides the replace widgets.
 * UpdateButtons keeps the action buttons enabled only while the find text is non-empty.
 */
#include "grid/qt/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vintrel {

FindReplaceDialog::FindReplaceDialog(QWidget* parent)
    : QDialog(parent),
      find_(new QLineEdit(this)),
      replaceLabel_(new QLabel(tr("Re&place with:"), this)),
      replace_(new QLineEdit(this)),
      matchCase_(new QCheckBox(tr("Match &case"), this)),
      status_(new QLabel(this)),
      findNext_(new QPushButton(tr("&Find Next"), this)),
      replaceOne_(new QPushButton(tr("&Replace"), this)),
      replaceAll_(new QPushButton(tr("Replace &All"), this)),
      close_(new QPushButton(tr("Close"), this)) {
    // Drops the title bar's context-help button, since the dialog has no help to show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(false);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(find_);
    replaceLabel_->setBuddy(replace_);
    find_->setMinimumWidth(220);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replace_, 1, 1);
    fields->addWidget(matchCase_, 2, 0, 1, 2);
    fields->addWidget(status_, 3, 0, 1, 2);
    // The empty stretch row takes any spare height, so the fields stay packed at the top.
    fields->setRowStretch(4, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(replaceOne_);
    buttons->addWidget(replaceAll_);
    buttons->addWidget(close_);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the window resize to its layout, so it shrinks when
    // SetFindOnly hides the replace row and grows when it shows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in either field presses Find Next.
    findNext_->setDefault(true);
    // Stays hidden until SetStatus is given non-empty text.
    status_->hide();
    connect(findNext_, &QPushButton::clicked, this, &FindReplaceDialog::findNextRequested);
    connect(replaceOne_, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
    connect(replaceAll_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // Editing the search text drops a stale status line, such as a count left by the last replace,
    // and re-checks the enabled state of the buttons.
    connect(find_, &QLineEdit::textChanged, this, [this] {
        SetStatus({});
        UpdateButtons();
    });
    // Starting in find-only mode also runs UpdateButtons, so the buttons begin disabled while the
    // field is empty.
    SetFindOnly(true);
}

void FindReplaceDialog::SetFindOnly(bool findOnly) {
    findOnly_ = findOnly;
    setWindowTitle(findOnly ? tr("Find") : tr("Replace"));
    replaceLabel_->setVisible(!findOnly);
    replace_->setVisible(!findOnly);
    replaceOne_->setVisible(!findOnly);
    replaceAll_->setVisible(!findOnly);
    // Enabling follows the find text even for hidden buttons, so they show the right state when
    // replace mode reveals them.
    UpdateButtons();
}

QString FindReplaceDialog::FindText() const {
    return find_->text();
}

QString FindReplaceDialog::ReplaceText() const {
    return replace_->text();
}

bool FindReplaceDialog::MatchCase() const {
    return matchCase_->isChecked();
}

void FindReplaceDialog::SetFindText(const QString& text) {
    find_->setText(text);
    // Selecting the text lets typing overwrite it. When the text differs, setText fires
    // textChanged, which also clears the status.
    find_->selectAll();
}

void FindReplaceDialog::SetStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

void FindReplaceDialog::UpdateButtons() {
    bool any = !find_->text().isEmpty();
    findNext_->setEnabled(any);
    replaceOne_->setEnabled(any);
    replaceAll_->setEnabled(any);
}

}  // namespace vintrel
