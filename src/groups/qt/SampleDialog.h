#pragma once
// Adds or edits one sample of a group: its name (38 characters at most) and its matrix (an
// editable list). OK refuses what the Sample table refuses; a text over its limit (a name
// stored longer by hand, a matrix of more than 5 characters) is answered with Truncate or
// Edit. Writes into the caller's record only on OK.

#include "groups/qt/GroupText.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vintrel {

class CSample;

class SampleDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add = 0, Edit = 1 };

    SampleDialog(CSample* record, Mode mode, QWidget* parent = nullptr);

    QLineEdit* NameField() const { return name_; }
    QComboBox* MatrixField() const { return matrix_; }
    // Tests answer the Truncate/Edit question themselves.
    void SetTruncateFunction(TruncateFunction decide) { truncate_ = std::move(decide); }

    void accept() override;

private:
    CSample* record_;
    QLineEdit* name_;
    QComboBox* matrix_;
    TruncateFunction truncate_;
};

}  // namespace vintrel
