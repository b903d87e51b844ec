/*
 * Builds the modal Input Error box: a centred, wrapped plain-text message above Truncate and Edit.
 * Truncate accepts and Edit rejects, and Esc or the close box also reject, so AskTruncate only
 * compares the result of exec with Accepted.
 */
#include "grid/qt/InputErrorDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vintrel {

InputErrorDialog::InputErrorDialog(const QString& message, QWidget* parent)
    : QDialog(parent),
      message_(new QLabel(message, this)),
      truncate_(new QPushButton(tr("&Truncate"), this)),
      edit_(new QPushButton(tr("&Edit"), this)) {
    setWindowTitle(tr("Input Error"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // Plain text, so a message containing markup characters is shown as written rather than read
    // as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setMinimumWidth(260);

    truncate_->setDefault(true);
    truncate_->setAutoDefault(true);
    // Because Edit is not auto-default, Enter still presses Truncate even after Tab moves focus to
    // Edit.
    edit_->setAutoDefault(false);
    connect(truncate_, &QPushButton::clicked, this, &QDialog::accept);
    connect(edit_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(truncate_);
    buttons->addWidget(edit_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    truncate_->setFocus();
}

QString InputErrorDialog::Message() const {
    return message_->text();
}

bool InputErrorDialog::AskTruncate(const QString& message, QWidget* parent) {
    // The dialog lives on the stack and is destroyed as soon as the answer is returned.
    InputErrorDialog dialog(message, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vintrel
