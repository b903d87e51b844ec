#pragma once
// Adds or edits one analysis of a group: name (36 characters at most), preservative (32) and
// number of containers (digits only; the arrows step it from 1 to 100, while a typed number
// above 100 is kept as typed). OK refuses what the Analysis table refuses: 0 containers or
// none, and over-long texts (Truncate or Edit). Writes into the caller's record only on OK.

#include "groups/qt/GroupText.h"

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
    // Tests answer the Truncate/Edit question themselves.
    void SetTruncateFunction(TruncateFunction decide) { truncate_ = std::move(decide); }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int by);

    CAnalyte* record_;
    QLineEdit* name_;
    QLineEdit* preservative_;
    QLineEdit* containers_;
    TruncateFunction truncate_;
};

}  // namespace vintrel
