/*
 * Builds the Project page of the Options sheet: four project-line boxes, a sampled-by box and a
 * bar-code symbology list. Show fills the boxes from OptionsValues, turning stored Windows-1252
 * text into display text. Read hands each text box to DefaultFieldRefusal in turn and stops at the
 * first refusal, with that box focused and selected. The symbology is written only after every
 * text field has passed.
 */
#include "shell/qt/DefaultProjectPage.h"

#include "groups/qt/GroupText.h"
#include "platform/qt/LimitedLineEdit.h"
#include "shell/OptionsValues.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vintrel {

DefaultProjectPage::DefaultProjectPage(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        // Typing stops at the limit; a longer stored value is shown whole and refused on OK.
        lines_[i] = new LimitedLineEdit(kDefaultLineLimit[i], this);
        form->addRow(tr("Line &%1:").arg(i + 1), lines_[i]);
    }
    sampledBy_ = new LimitedLineEdit(kDefaultSampledByLimit, this);
    sampledBy_->setMaximumWidth(
        sampledBy_->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    form->addRow(tr("&Sampled by:"), sampledBy_);

    symbology_ = new QComboBox(this);
    for (Symbology s : kSymbologies) {
        // Each item carries its Symbology value as data. Show finds an item by that value with
        // findData, and Read turns the chosen item back into a Symbology through currentData.
        symbology_->addItem(QString::fromLatin1(SymbologyTitle(s)), int(s));
    }
    symbology_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    symbology_->setToolTip(
        tr("The bar code printed for the sequence number on every project's labels. It is kept "
           "in your settings, not in the project file."));
    // In the same form as the lines, so its box stands in their column.
    auto* printing = new QLabel(tr("Printing:"), this);
    printing->setContentsMargins(0, 8, 0, 0);
    form->addRow(printing);
    form->addRow(tr("Bar &code:"), symbology_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Default Project Information:"), this));
    layout->addLayout(form);
    layout->addStretch();
}

void DefaultProjectPage::Show(const OptionsValues& values) {
    for (int i = 0; i < 4; ++i) {
        lines_[i]->setText(FromCp1252(values.DefaultLine[i]));
    }
    sampledBy_->setText(FromCp1252(values.DefaultSampledBy));
    // A symbology with no matching item gives findData -1, which leaves the list with no current
    // item.
    symbology_->setCurrentIndex(symbology_->findData(int(values.BarCodeSymbology)));
}

std::string DefaultProjectPage::Read(OptionsValues& values) {
    // Fields below 4 are the line boxes and any later field is the sampled-by box. A non-empty
    // reason ends the loop, so later fields are not checked.
    for (int field = 0; field <= kDefaultSampledByField; ++field) {
        QLineEdit* box = field < 4 ? lines_[field] : sampledBy_;
        std::string& value = field < 4 ? values.DefaultLine[field] : values.DefaultSampledBy;
        if (std::string why = DefaultFieldRefusal(field, box->text().toStdString(), value);
            !why.empty()) {
            box->setFocus();
            box->selectAll();
            return why;
        }
    }
    // Reached only when no field was refused.
    values.BarCodeSymbology = Symbology(symbology_->currentData().toInt());
    return {};
}

}  // namespace vintrel
