#pragma once
// Asks for a group's name and description: from the Edit Group dialogs to rename or
// re-describe a group (edit), and from Create Group on the Sample and Analysis pages, where it
// also asks whether the page's rows replace the group's items or are appended to them, and
// (samples only) whether duplicate entries may stay.
//
// A name the caller's check refuses (empty, a path, another group's name when renaming) is
// answered with a message and the dialog stays open with the user's text.

#include "groups/GroupKind.h"

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace vintrel {

class GroupDialog : public QDialog {
    Q_OBJECT
public:
    // Why a name (UTF-8) cannot be used, "" when it can; bytes receives it as Windows-1252.
    using NameCheck = std::function<std::string(std::string_view utf8, std::string& bytes)>;

    GroupDialog(GroupKind kind, bool edit, QWidget* parent = nullptr);

    // Presets, Windows-1252 bytes.
    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    // Replaces the default check (GroupNameRefusal).
    void SetNameCheck(NameCheck check) { check_ = std::move(check); }

    // The answers, valid after OK. Texts are Windows-1252; the description's line breaks are
    // CR LF.
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }
    bool Replace() const;
    bool AllowDuplicates() const;

    QLineEdit* NameField() const { return nameField_; }
    QPlainTextEdit* DescriptionField() const { return descriptionField_; }
    QRadioButton* ReplaceButton() const { return replaceButton_; }
    QRadioButton* AppendButton() const { return appendButton_; }
    QCheckBox* AllowDuplicatesBox() const { return duplicatesBox_; }
    QGroupBox* SaveOptionsBox() const { return saveOptions_; }

    void accept() override;

private:
    GroupKind kind_;
    QLabel* nameLabel_;
    QLineEdit* nameField_;
    QPlainTextEdit* descriptionField_;
    QGroupBox* saveOptions_;
    QRadioButton* replaceButton_;
    QRadioButton* appendButton_;
    QCheckBox* duplicatesBox_;
    NameCheck check_;
    std::string name_;
    std::string description_;
};

}  // namespace vintrel
