#pragma once
// File > Print Custody Form...: where the project's chain-of-custody form goes (a CUPS
// destination or a PDF file, as in the Print dialog), what it will hold, the texts it cuts at
// their cells, and a preview of its pages. The form is drawn from the document as it stands,
// with the Sample and Analysis pages' blank counts as its blank rows and columns.

#include "custody/CustodyForm.h"
#include "printing/PrintTarget.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QPushButton;

namespace vintrel {

class DestinationBox;

class CustodyDialog : public QDialog {
    Q_OBJECT
public:
    // printers: the CUPS destinations, of which defaultPrinter is chosen at first; without
    // one, the PDF file is. suggestedPdf: the name the PDF question starts from.
    CustodyDialog(const CustodyForm& form, const QStringList& printers,
                  const QString& defaultPrinter, const QString& suggestedPdf,
                  QWidget* parent = nullptr);
    // The same with the destinations CUPS knows.
    CustodyDialog(const CustodyForm& form, const QString& suggestedPdf, QWidget* parent = nullptr);

    // The chosen destination; a PDF file's path once the dialog was accepted.
    const PrintTarget& Target() const { return target_; }

    // Shows the pages in a print preview.
    void ShowPreview();

public slots:
    void accept() override;

private:
    void DestinationChanged();
    bool AskPdfPath();

    const CustodyForm& form_;
    QString suggestedPdf_;
    PrintTarget target_;
    DestinationBox* destination_ = nullptr;
    QLabel* cuts_ = nullptr;
    QPushButton* print_ = nullptr;
};

struct CustodyPrintInput {
    const CSampleDoc* Doc = nullptr;
    uint64_t BlankSamples = 0;
    uint64_t BlankAnalyses = 0;
    // Where the PDF question starts when the project was never saved.
    std::string ProjectDir;
};

// The window's command: refuses a project with nothing to list, shows the dialog and prints
// the form where it says. True when the form was printed; false when it was refused,
// cancelled or failed (the user has been told why).
bool RunCustodyPrint(QWidget* parent, const CustodyPrintInput& input);

}  // namespace vintrel
