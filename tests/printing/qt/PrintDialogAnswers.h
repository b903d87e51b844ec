#pragma once
// Answering the print dialog in widget tests (the shared helpers in PrintTestSupport.h stay
// free of widgets: core tests include them too).

#include "printing/qt/CLabelPrintDialog.h"
#include "support/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QSpinBox>

#include <string>

namespace vintrel::test {

// Answers the print dialog with a PDF file, a start row and column and the report box, then
// the file question with path.
inline void AnswerPrintDialog(const std::string& path, int row, int column, bool report) {
    WhenShown<CLabelPrintDialog>([=](CLabelPrintDialog* d) {
        auto* destination = d->findChild<QComboBox*>("destination");
        destination->setCurrentIndex(destination->findText(CLabelPrintDialog::PdfChoiceText()));
        d->findChild<QSpinBox*>("startRow")->setValue(row);
        d->findChild<QSpinBox*>("startColumn")->setValue(column);
        d->findChild<QCheckBox*>("summary")->setChecked(report);
        WhenShown<QFileDialog>([=](QFileDialog* ask) {
            ask->setOption(QFileDialog::DontConfirmOverwrite);  // an existing file: no question
            ask->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(ask)->accept();  // QFileDialog hides it
        });
        d->accept();
    });
}

}  // namespace vintrel::test
