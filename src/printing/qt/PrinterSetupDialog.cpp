/*
 * Builds one form whose first row is the printer list. Below it sits one list per option of the
 * printer shown, rebuilt by Show each time the printer changes. The first look at a printer
 * creates its PrinterSetupModel in models_, asking for its options and loading its saved choices.
 * The model is kept there, so going back to that printer shows the choices already made. The
 * option lists write into their model as they change, and nothing reaches the settings until OK.
 * OK saves each model whose choices differ from the stored ones and, for Print Setup, the printer
 * shown as the default.
 */
#include "printing/qt/PrinterSetupDialog.h"

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "printing/PrinterChoices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vintrel {
namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(const std::vector<std::string>& destinations,
                                       const std::string& current, bool picksDefault,
                                       QWidget* parent)
    : QDialog(parent), picksDefault_(picksDefault) {
    setWindowTitle(picksDefault_ ? tr("Print Setup") : tr("Printer Options"));
    auto* layout = new QVBoxLayout(this);
    // One form for the printer and its options, so that their lists line up.
    form_ = new QFormLayout;
    destination_ = new QComboBox;
    destination_->setObjectName("printer");
    for (const std::string& d : destinations) {
        // Each item carries its name as data too, which findData and Show read back.
        destination_->addItem(Text(d), Text(d));
    }
    // From the print dialog the printer is fixed, so the list only shows it.
    destination_->setEnabled(picksDefault_);
    form_->addRow(tr("&Printer:"), destination_);
    layout->addLayout(form_);
    note_ = new QLabel;
    note_->setWordWrap(true);
    layout->addWidget(note_);
    if (picksDefault_) {
        auto* hint =
            new QLabel(tr("Printing without the print dialog (vintrel -p) uses this "
                          "printer."));
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    // A current printer not in the list falls back to the first. The index is set before the
    // signal is connected, so Show runs once, below, rather than twice.
    int index = destination_->findData(Text(current));
    destination_->setCurrentIndex(index >= 0 ? index : 0);
    connect(destination_, &QComboBox::currentIndexChanged, this,
            [this] { Show(destination_->currentData().toString().toStdString()); });
    // With no printers Show never runs, so shown_ stays empty, Destination is empty and Model is
    // null.
    if (destination_->count() == 0) {
        note_->setText(tr("The print server offers no printers."));
    } else {
        Show(destination_->currentData().toString().toStdString());
    }
}

PrinterSetupDialog::~PrinterSetupDialog() = default;

std::string PrinterSetupDialog::Destination() const {
    return shown_;
}

const PrinterSetupModel* PrinterSetupDialog::Model() const {
    auto it = models_.find(shown_);
    return it == models_.end() ? nullptr : it->second.get();
}

void PrinterSetupDialog::Show(const std::string& queue) {
    shown_ = queue;
    // Row 0 is the printer list. Every later row holds the previous printer's options and is
    // removed with its widgets.
    while (form_->rowCount() > 1) {
        form_->removeRow(1);
    }
    auto& model = models_[queue];
    std::string error;
    // Only the first Show of a printer asks for its options. A later Show finds the model and
    // leaves error empty, so a read failure is reported only on that first look.
    if (!model) {
        std::vector<PrinterOption> options = AskPrinterOptions(queue, error);
        model = std::make_unique<PrinterSetupModel>(queue, std::move(options),
                                                    LoadPrinterChoices(AppSettingsStore(), queue));
    }
    int row = 0;
    for (const PrinterOption& option : model->Options()) {
        auto* box = new QComboBox;
        box->setObjectName(Text(option.Name));
        // The first entry has empty data and stands for the printer's default. A saved choice
        // missing from the list also selects it.
        box->addItem(Text(model->DefaultText(option)), QString());
        for (const PrinterOptionChoice& c : option.Choices) {
            box->addItem(Text(c.Label), Text(c.Value));
        }
        int chosen = box->findData(Text(model->Chosen(option.Name)));
        box->setCurrentIndex(chosen >= 0 ? chosen : 0);
        // The model stays in models_ for the dialog's whole life, so the raw pointer the lambda
        // keeps outlives the box.
        PrinterSetupModel* m = model.get();
        const std::string name = option.Name;
        connect(box, &QComboBox::currentIndexChanged, this,
                [m, name, box] { m->Choose(name, box->currentData().toString().toStdString()); });
        form_->addRow(Text(option.Label) + QStringLiteral(":"), box);
        ++row;
    }
    if (!error.empty()) {
        note_->setText(tr("The options of %1 could not be read: %2").arg(Text(queue), Text(error)));
    } else if (row == 0) {
        // Reached both for a printer that truly has no options and for one whose options came back
        // empty without an error.
        note_->setText(tr("%1 has no options to choose from.").arg(Text(queue)));
    } else {
        note_->setText(tr("Every run to %1 prints with these choices.").arg(Text(queue)));
    }
    // The window resizes to the new number of rows.
    adjustSize();
}

void PrinterSetupDialog::accept() {
    SettingsStore& store = AppSettingsStore();
    bool written = true;
    for (const auto& [queue, model] : models_) {
        // A printer only looked at keeps what it had.
        if (model->Choices() != LoadPrinterChoices(store, queue)) {
            // Each save is tried even after an earlier one failed, and written ends false if any
            // failed. For example, if the first of two printers fails to save, the second is still
            // written.
            written = SavePrinterChoices(store, queue, model->Choices()) && written;
        }
    }
    // The default is written only when it changes, and never when no printer is shown.
    if (picksDefault_ && !shown_.empty() && LoadDefaultPrinter(store) != shown_) {
        written = SaveDefaultPrinter(store, shown_) && written;
    }
    if (!written) {
        Report(kAppCaption, "The printer choices could not be saved: " + store.LastError(),
               MessageIcon::Warning);
    }
    // The dialog still closes after a failed save, once the warning has been shown.
    QDialog::accept();
}

void RunPrintSetup(QWidget* parent) {
    // With no saved default, the dialog opens on DefaultDestination's answer.
    std::string current = LoadDefaultPrinter(AppSettingsStore());
    if (current.empty()) {
        current = DefaultDestination();
    }
    PrinterSetupDialog dialog(ListDestinations(), current, true, parent);
    dialog.exec();
}

}  // namespace vintrel
