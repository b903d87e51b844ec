/*
 * Builds the sample editor and, on OK, checks both fields and writes them into the caller's
 * record. The constructor fills the editable matrix list with fixed choices. In Edit mode with a
 * record, it presets the name and matrix from that record; otherwise the matrix starts blank.
 * accept hands both fields to TakeItemFields as table columns 1 and 2. Only when both pass does it
 * call SetName and SetMatrix and close.
 */
#include "groups/qt/SampleDialog.h"

#include "grid/TableLayout.h"
#include "groups/qt/ItemFields.h"
#include "platform/qt/LimitedLineEdit.h"
#include "project/CSample.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vintrel {

SampleDialog::SampleDialog(CSample* record, Mode mode, QWidget* parent)
    : QDialog(parent),
      record_(record),
      // Typing stops at the table's limit; a longer stored name is shown whole and refused
      // on OK, never cut in silence.
      name_(new LimitedLineEdit(TableLayout::Sample().columns[0].limit, this)),
      matrix_(new QComboBox(this)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    matrix_->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list stays at its eight fixed entries.
    matrix_->setInsertPolicy(QComboBox::NoInsert);
    // The list in alphabetical order; any other text may still be typed.
    for (const char* m : {"Air", "Fluid", "Sedim", "Sludg", "Soil", "Solid", "Waste", "Water"}) {
        matrix_->addItem(QString::fromLatin1(m));
    }
    // Keeps the box wide enough to show eight characters.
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
    // About 32 average characters wide.
    name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 32);

    // Edit mode without a record falls back to the Add title and a blank matrix.
    if (mode == Edit && record_) {
        setWindowTitle(tr("Edit Sample"));
        name_->setText(FromCp1252(record_->GetName()));
        matrix_->setEditText(FromCp1252(record_->GetMatrix()));
    } else {
        setWindowTitle(tr("Add Sample"));
        // An editable combo with items otherwise shows its first item, "Air", as the current text.
        matrix_->setEditText(QString());
    }
    name_->setFocus();
}

void SampleDialog::accept() {
    std::string name, matrix;
    // For an editable combo this is the typed text, which need not be one of the list entries.
    const QString matrixText = matrix_->currentText();
    // The setText lambdas let TakeItemFields cut a field's text inside its own widget type.
    const ItemField fields[] = {
        {1, name_->text(), &name, name_, [this](const QString& t) { name_->setText(t); }},
        {2, matrixText, &matrix, matrix_, [this](const QString& t) { matrix_->setEditText(t); }},
    };
    if (!TakeItemFields(GroupKind::SampleLibrary, fields, truncate_, this)) {
        return;  // the user confirms again with OK
    }
    // With no record, OK still checks the fields but writes nothing.
    if (record_) {
        record_->SetName(name);
        record_->SetMatrix(matrix);
    }
    QDialog::accept();
}

}  // namespace vintrel
