#pragma once
// Adds or edits one analysis of a group: name (36 characters at most), preservative (32) and
// number of containers (digits only; the arrows step it from 1 to 100, while a typed number is
// kept as typed and an empty field counts as 0). Writes into the caller's record only on OK.

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace vintrel {

class CAnalyte;

class AnalyteDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add = 0, Edit = 1 };

    AnalyteDialog(CAnalyte* record, Mode mode, QWidget* parent = nullptr);

    QLineEdit* NameField() const { return name_; }
    QLineEdit* PreservativeField() const { return preservative_; }
    QLineEdit* ContainersField() const { return containers_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int by);

    CAnalyte* record_;
    QLineEdit* name_;
    QLineEdit* preservative_;
    QLineEdit* containers_;
};

}  // namespace vintrel
