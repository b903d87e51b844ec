/*
 * Keeps the last accepted text of an edit box and, on each user edit, either accepts the new text
 * or puts the previous one back. textChanged records texts set by the program, which setText
 * leaves unmodified, and textEdited checks the user's.
 */
#include "platform/qt/LimitedLineEdit.h"

#include "platform/Cp1252.h"

#include <string>

namespace vintrel {

LimitedLineEdit::LimitedLineEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!isModified())
            accepted_ = text;  // a program change
    });
    connect(this, &QLineEdit::textEdited, this, &LimitedLineEdit::OnEdited);
}

void LimitedLineEdit::OnEdited(const QString& text) {
    std::string bytes;
    const bool fits = Utf8ToCp1252(text.toStdString(), bytes) && int64_t(bytes.size()) <= limit_;
    // Shortening an over-long text from elsewhere is always allowed.
    if (fits || text.size() < accepted_.size()) {
        accepted_ = text;
        return;
    }
    // Moves the cursor back by the characters the edit added: typing "x" at the end of "abc" gives
    // 4 - 1 = 3.
    const int cursor = cursorPosition() - int(text.size() - accepted_.size());
    setText(accepted_);
    setModified(true);
    setCursorPosition(std::max(0, cursor));
}

}  // namespace vintrel
