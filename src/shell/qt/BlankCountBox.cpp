/*
 * A spin box whose text is the count itself. Typing is limited to ASCII digits, and a rejected
 * edit goes back to the previous text. The arrows read the count through CheckBlankCount, then
 * step and clamp it.
 */
#include "shell/qt/BlankCountBox.h"

#include "shell/FieldChecks.h"

#include <QLineEdit>

namespace vintrel {

BlankCountBox::BlankCountBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    SetText("0");
}

QString BlankCountBox::Text() const {
    return lineEdit()->text();
}

void BlankCountBox::SetText(const QString& text) {
    lineEdit()->setText(text);
}

QValidator::State BlankCountBox::validate(QString& input, int&) const {
    for (QChar c : input)
        if (!c.isDigit() || c.unicode() > 127)
            return QValidator::Invalid;
    // Nine digits at most keep the text below 1,000,000,000, which fits in an int.
    return input.size() <= 9 ? QValidator::Acceptable : QValidator::Invalid;
}

void BlankCountBox::stepBy(int steps) {
    const NumberCheck check = CheckBlankCount(Text().toStdString());
    // When the check yields no value, stepping starts from 0. For example, from 0 a step of -1
    // gives -1, which is clamped to 0.
    const int64_t from = check.value ? *check.value : 0;
    const int64_t to = std::clamp<int64_t>(from + steps, 0, kMaxBlankCount);
    SetText(QString::number(to));
}

QAbstractSpinBox::StepEnabled BlankCountBox::stepEnabled() const {
    const NumberCheck check = CheckBlankCount(Text().toStdString());
    // A text with no value leaves both arrows on, so a step can bring it back into range.
    if (!check.value)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*check.value < kMaxBlankCount)
        enabled |= StepUpEnabled;
    if (*check.value > 0)
        enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace vintrel
