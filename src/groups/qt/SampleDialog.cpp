#include "groups/qt/SampleDialog.h"

#include "grid/GridMessages.h"
#include "groups/GroupEntryChecks.h"
#include "grid/qt/InputErrorDialog.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "project/CSample.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vintrel {
namespace {

constexpr int kNameLimit = 38;
constexpr int kMatrixLimit = 5;

}  // namespace

SampleDialog::SampleDialog(CSample* record, Mode mode, QWidget* parent)
    : QDialog(parent), record_(record), name_(new QLineEdit(this)), matrix_(new QComboBox(this)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    name_->setMaxLength(kNameLimit);
    matrix_->setEditable(true);
    matrix_->setInsertPolicy(QComboBox::NoInsert);
    // The list in alphabetical order; any other text may still be typed.
    for (const char* m : {"Air", "Fluid", "Sedim", "Sludg", "Soil", "Solid", "Waste", "Water"}) {
        matrix_->addItem(QString::fromLatin1(m));
    }
    matrix_->setMinimumContentsLength(8);

    auto* form = new QFormLayout;
    form->addRow(tr("&Sample:"), name_);
    form->addRow(tr("&Matrix:"), matrix_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SampleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SampleDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 32);

    if (mode == Edit && record_) {
        setWindowTitle(tr("Edit Sample"));
        name_->setText(FromCp1252(record_->GetName()));
        matrix_->setEditText(FromCp1252(record_->GetMatrix()));
    } else {
        setWindowTitle(tr("Add Sample"));
        matrix_->setEditText(QString());
    }
    name_->setFocus();
}

void SampleDialog::accept() {
    std::string name, matrix;
    if (std::string why = ItemTextRefusal("Sample", name_->text().toStdString(), name);
        !why.empty()) {
        Report(kAppCaption, why, MessageIcon::Warning);
        name_->setFocus();
        return;
    }
    if (std::string why = ItemTextRefusal("Matrix", matrix_->currentText().toStdString(), matrix);
        !why.empty()) {
        Report(kAppCaption, why, MessageIcon::Warning);
        matrix_->setFocus();
        return;
    }
    if (int(matrix.size()) > kMatrixLimit) {
        QString message = FromCp1252(Format(kMatrixTooLong, kMatrixLimit));
        bool cut =
            truncate_ ? truncate_(this, message) : InputErrorDialog::AskTruncate(message, this);
        if (cut) {
            // One byte is one character in Windows-1252.
            matrix_->setEditText(matrix_->currentText().left(kMatrixLimit));
        }
        matrix_->setFocus();
        return;  // the user confirms again with OK
    }
    if (record_) {
        record_->SetName(name);
        record_->SetMatrix(matrix);
    }
    QDialog::accept();
}

}  // namespace vintrel
