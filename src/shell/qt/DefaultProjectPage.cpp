#include "shell/qt/DefaultProjectPage.h"

#include "groups/qt/GroupText.h"
#include "platform/Cp1252.h"
#include "shell/OptionsValues.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vintrel {
namespace {

// A field's text as Windows-1252; false when it holds a character that cannot be kept.
bool ReadField(QLineEdit* field, std::string& bytes) {
    return Utf8ToCp1252(field->text().toStdString(), bytes);
}

}  // namespace

DefaultProjectPage::DefaultProjectPage(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new QLineEdit(this);
        lines_[i]->setMaxLength(kDefaultLineLimit[i]);
        form->addRow(tr("Line &%1:").arg(i + 1), lines_[i]);
    }
    sampledBy_ = new QLineEdit(this);
    sampledBy_->setMaxLength(kDefaultSampledByLimit);
    sampledBy_->setMaximumWidth(
        sampledBy_->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    form->addRow(tr("&Sampled by:"), sampledBy_);

    symbology_ = new QComboBox(this);
    for (Symbology s : kSymbologies) {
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
    symbology_->setCurrentIndex(symbology_->findData(int(values.BarCodeSymbology)));
}

std::string DefaultProjectPage::Read(OptionsValues& values) {
    for (int i = 0; i < 4; ++i) {
        if (!ReadField(lines_[i], values.DefaultLine[i])) {
            lines_[i]->setFocus();
            return "Line " + std::to_string(i + 1) +
                   " holds a character that project files cannot keep (they are Windows-1252 "
                   "text).";
        }
    }
    if (!ReadField(sampledBy_, values.DefaultSampledBy)) {
        sampledBy_->setFocus();
        return "Sampled by holds a character that project files cannot keep (they are "
               "Windows-1252 text).";
    }
    values.BarCodeSymbology = Symbology(symbology_->currentData().toInt());
    return {};
}

}  // namespace vintrel
