#pragma once
// Print Setup (File menu) and the print dialog's "Setup...": the printer's own options as
// CUPS reports them (PrinterSetupModel), one list per option with the printer's default
// first. OK keeps the choices per destination in the settings, where every run to that
// destination takes them. From the File menu the dialog also picks the printer that
// printing without a dialog (vintrel -p) uses.

#include "printing/PrinterSetup.h"

#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;

namespace vintrel {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // destinations: the printers to choose from; current: the one shown first. picksDefault:
    // Print Setup, whose printer becomes the one for printing without a dialog; else (the
    // print dialog's "Setup...") the printer is the dialog's and cannot be changed here.
    PrinterSetupDialog(const std::vector<std::string>& destinations, const std::string& current,
                       bool picksDefault, QWidget* parent = nullptr);
    ~PrinterSetupDialog() override;

    // The printer shown when OK was pressed.
    std::string Destination() const;
    const PrinterSetupModel* Model() const;

public slots:
    void accept() override;

private:
    void Show(const std::string& queue);

    std::map<std::string, std::unique_ptr<PrinterSetupModel>> models_;
    std::string shown_;
    QComboBox* destination_ = nullptr;
    QFormLayout* form_ = nullptr;
    QLabel* note_ = nullptr;
    bool picksDefault_ = false;
};

// Print Setup from the File menu: the printer for printing without a dialog and its options.
void RunPrintSetup(QWidget* parent);

}  // namespace vintrel
