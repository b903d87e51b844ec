#include "shell/qt/DefaultProjectPage.h"

#include "groups/qt/GroupText.h"
#include "platform/qt/LimitedLineEdit.h"
#include "shell/OptionsValues.h"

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
}

std::string DefaultProjectPage::Read(OptionsValues& values) {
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
    return {};
}

}  // namespace vintrel
