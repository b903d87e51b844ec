/*
 * Builds the group name-and-description dialog and checks its answers on OK. The constructor picks
 * the title and label texts from the kind and the edit flag. It hides the save options when
 * editing, and hides the duplicates box for any kind but samples. SetName and SetDescription
 * preset the fields from Windows-1252 bytes. accept runs check_ (GroupNameRefusal unless replaced)
 * and then DescriptionRefusal, and closes only when both give an empty reason. Replace and
 * AllowDuplicates read the widgets whenever they are called, so they reflect the state at that
 * moment.
 */
#include "groups/qt/GroupDialog.h"

#include "groups/GroupEntryChecks.h"
#include "groups/qt/GroupText.h"
#include "platform/Reporter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vintrel {

GroupDialog::GroupDialog(GroupKind kind, bool edit, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      nameLabel_(new QLabel(this)),
      nameField_(new QLineEdit(this)),
      descriptionField_(new QPlainTextEdit(this)),
      saveOptions_(new QGroupBox(tr("Save Options"), this)),
      replaceButton_(new QRadioButton(tr("&Replace"), saveOptions_)),
      appendButton_(new QRadioButton(tr("&Append"), saveOptions_)),
      duplicatesBox_(new QCheckBox(tr("Allow &Duplicates"), saveOptions_)),
      check_(GroupNameRefusal) {
    // Clears the context-help flag so the title bar shows no help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    bool samples = kind == GroupKind::SampleLibrary;
    if (samples) {
        setWindowTitle(edit ? tr("Edit Sample Group") : tr("Add Sample Group"));
        nameLabel_->setText(tr("Sample &Group:"));
    } else {
        setWindowTitle(edit ? tr("Edit Analysis Group") : tr("Add Analysis Group"));
        nameLabel_->setText(tr("Analysis &Group:"));
    }
    nameLabel_->setBuddy(nameField_);
    auto* descriptionLabel = new QLabel(tr("&Description:"), this);
    descriptionLabel->setBuddy(descriptionField_);
    // Enter starts a new line; Tab moves on, as in the other fields.
    descriptionField_->setTabChangesFocus(true);
    // Room for a few lines; the dialog must fit a 640x480 screen with its save options.
    descriptionField_->setMinimumSize(descriptionField_->fontMetrics().averageCharWidth() * 44,
                                      descriptionField_->fontMetrics().lineSpacing() * 4);
    // With stretch 1 in the layout below, the box takes the dialog's spare height, but only up to
    // seven text lines.
    descriptionField_->setMaximumHeight(descriptionField_->fontMetrics().lineSpacing() * 7);

    // Replace is the default; both radio buttons have saveOptions_ as parent, so checking one
    // unchecks the other.
    replaceButton_->setChecked(true);
    auto* options = new QVBoxLayout(saveOptions_);
    options->addWidget(replaceButton_);
    options->addWidget(appendButton_);
    options->addWidget(duplicatesBox_);
    // Analysis groups never keep duplicates, so the choice is not offered.
    duplicatesBox_->setVisible(samples);
    // When editing, the whole options box is hidden, and Replace() still reports the checked
    // default, true.
    saveOptions_->setVisible(!edit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GroupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GroupDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel_);
    layout->addWidget(nameField_);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionField_, 1);
    layout->addWidget(saveOptions_);
    layout->addWidget(buttons);
    nameField_->setFocus();
}

void GroupDialog::SetName(const std::string& name) {
    nameField_->setText(FromCp1252(name));
}

void GroupDialog::SetDescription(const std::string& description) {
    descriptionField_->setPlainText(DescriptionText(description));
}

bool GroupDialog::Replace() const {
    return replaceButton_->isChecked();
}

bool GroupDialog::AllowDuplicates() const {
    // The kind test also covers a box that is hidden but checked, which callers can do through
    // AllowDuplicatesBox.
    return kind_ == GroupKind::SampleLibrary && duplicatesBox_->isChecked();
}

// On any refusal it shows a warning, focuses the field at fault and returns without
// QDialog::accept, so the dialog stays open with the user's text. The name is checked first, so a
// bad name and a bad description together give only the name's message.
void GroupDialog::accept() {
    std::string name, description;
    // The check receives UTF-8 and fills name with Windows-1252 bytes; a non-empty return is the
    // reason for refusing.
    if (std::string why = check_(nameField_->text().toStdString(), name); !why.empty()) {
        Report(kAppCaption, why, MessageIcon::Warning);
        nameField_->setFocus();
        // Selecting the whole name lets the user type a new one over it at once.
        nameField_->selectAll();
        return;
    }
    if (std::string why =
            DescriptionRefusal(descriptionField_->toPlainText().toStdString(), description);
        !why.empty()) {
        Report(kAppCaption, why, MessageIcon::Warning);
        descriptionField_->setFocus();
        return;
    }
    // Set only after both checks pass, so Name and Description keep their earlier values after a
    // refusal or Cancel.
    name_ = name;
    description_ = description;
    QDialog::accept();
}

}  // namespace vintrel
