#pragma once
// Where a print dialog sends its output: every CUPS destination, then "PDF file"; and the
// question that names the PDF file. The Print dialog and the custody form's dialog share it.

#include "printing/PrintTarget.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace vintrel {

class DestinationBox : public QComboBox {
    Q_OBJECT
public:
    // chosen is selected at first; without it (or when it is not among printers), the PDF
    // file is.
    DestinationBox(const QStringList& printers, const QString& chosen, QWidget* parent = nullptr);

    // The chosen destination; a PDF file without its path (asked for at OK).
    PrintTarget Target() const;

    static QString PdfChoiceText();
    // The printer chosen in Print Setup, else the one CUPS chooses.
    static QString StartingPrinter();
};

// Asks for the PDF file's name, starting at suggested; the path chosen, or empty when the
// question was cancelled.
QString AskPdfPath(QWidget* parent, const QString& title, const QString& suggested);

}  // namespace vintrel
