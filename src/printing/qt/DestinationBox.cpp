/*
 * A combo box lists printer names, each with its name as item data, and then a PDF entry without
 * data; Target tells them apart by whether the current item has data. StartingPrinter supplies the
 * first choice, and AskPdfPath asks for the PDF's path.
 */
#include "printing/qt/DestinationBox.h"

#include "platform/SettingsStore.h"
#include "printing/PrinterChoices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>

namespace vintrel {

DestinationBox::DestinationBox(const QStringList& printers, const QString& chosen, QWidget* parent)
    : QComboBox(parent) {
    setObjectName("destination");
    for (const QString& name : printers) {
        // Only printer entries carry data; the PDF entry added below has none, and Target reads
        // that as a PDF.
        addItem(name, name);
    }
    addItem(PdfChoiceText());
    const int index = printers.indexOf(chosen);
    // An unknown or empty chosen gives -1 from indexOf, which selects the last entry, the PDF
    // file.
    setCurrentIndex(index >= 0 ? index : count() - 1);
}

PrintTarget DestinationBox::Target() const {
    const QVariant queue = currentData();
    return queue.isValid() ? PrintTarget::Printer(queue.toString().toStdString())
                           : PrintTarget::Pdf();
}

QString DestinationBox::PdfChoiceText() {
    return tr("PDF file");
}

QString DestinationBox::StartingPrinter() {
    std::string chosen = LoadDefaultPrinter(AppSettingsStore());
    // The stored printer is used only while CUPS still lists it; otherwise the system default is
    // returned, which may be empty.
    if (!chosen.empty() &&
        QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(chosen))) {
        return QString::fromStdString(chosen);
    }
    return QPrinterInfo::defaultPrinterName();
}

QString AskPdfPath(QWidget* parent, const QString& title, const QString& suggested) {
    QFileDialog ask(parent, title);
    ask.setAcceptMode(QFileDialog::AcceptSave);
    ask.setFileMode(QFileDialog::AnyFile);
    ask.setNameFilter(DestinationBox::tr("PDF files (*.pdf)"));
    ask.setDefaultSuffix("pdf");
    if (!suggested.isEmpty()) {
        // The suggestion is split into its folder and its file name so the dialog opens there with
        // the name filled in.
        QFileInfo start(suggested);
        ask.setDirectory(start.absolutePath());
        ask.selectFile(start.fileName());
    }
    // A cancelled dialog or an empty selection returns an empty QString.
    if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty()) {
        return {};
    }
    return ask.selectedFiles().constFirst();
}

}  // namespace vintrel
