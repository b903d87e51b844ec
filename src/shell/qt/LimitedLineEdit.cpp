/*
 * A line edit that refuses any typed change that would take its text past the byte limit
 * CheckTextLimit checks, and puts back the last accepted text.
 */
#include "shell/qt/LimitedLineEdit.h"

#include "shell/FieldChecks.h"

namespace vintrel {

LimitedLineEdit::LimitedLineEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!isModified())
            accepted_ = text;  // a program change
    });
    connect(this, &QLineEdit::textEdited, this, &LimitedLineEdit::OnEdited);
}

void LimitedLineEdit::OnEdited(const QString& text) {
    const bool fits = CheckTextLimit(text.toStdString(), limit_).bytes.has_value();
    // Shortening an over-long text from elsewhere is always allowed.
    if (fits || text.size() < accepted_.size()) {
        accepted_ = text;
        return;
    }
    // The cursor steps back by the number of characters the refused edit added. For example,
    // typing 3 characters at position 10 leaves the cursor at 13, and it returns to 10.
    const int cursor = cursorPosition() - int(text.size() - accepted_.size());
    setText(accepted_);
    setModified(true);
    setCursorPosition(std::max(0, cursor));
}

}  // namespace vintrel
