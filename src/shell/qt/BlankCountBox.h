#pragma once
// The Blank Samples / Blank Analyses box: digits only, with up and down arrows that step
// within 0 to 100. Typed text is not clamped: a number out of range stays in the box until
// the page takes it and says what is allowed.

#include <QAbstractSpinBox>

namespace vintrel {

class BlankCountBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit BlankCountBox(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

}  // namespace vintrel
