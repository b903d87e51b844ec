/*
 * Lets the user measure and store the print offsets of one destination. The constructor builds two
 * spin boxes for the right and down offsets and fills them from the stored calibration. Print
 * Calibration Sheet sends a test sheet with the offsets on screen, through an injected printer
 * when one is given and otherwise to a PDF file or the destination. Save writes the offsets to the
 * store and closes the dialog; if storing fails, the dialog stays open with the store's error
 * shown.
 */
#include "printing/qt/CalibrationDialog.h"

#include "platform/SettingsStore.h"
#include "printing/qt/CalibrationOutput.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vintrel {
namespace {

QDoubleSpinBox* OffsetBox(QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    // Offsets are limited to ±kMaxOffsetInches, shown to two decimals, and stepped by one
    // hundredth of an inch.
    box->setRange(-kMaxOffsetInches, kMaxOffsetInches);
    box->setDecimals(2);
    box->setSingleStep(0.01);
    box->setSuffix(QStringLiteral(" in"));
    return box;
}

// The spin box shows hundredths; the value kept is exactly the hundredths shown.
double Hundredths(double v) {
    // Rounds to the nearest hundredth: 0.126 gives round(12.6) = 13, which is 0.13.
    return std::round(v * 100) / 100;
}

}  // namespace

CalibrationDialog::CalibrationDialog(const std::string& destination, int32_t type,
                                     SettingsStore& store, QWidget* parent, SheetPrinter printer)
    : QDialog(parent),
      destination_(destination),
      type_(type),
      store_(store),
      printer_(std::move(printer)) {
    setWindowTitle(tr("Calibrate Printer"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Print the calibration sheet and hold it against a blank sheet of labels. Enter how "
           "far the print must move to sit on the labels, print again to check, then save."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    form->addRow(tr("Printer:"), new QLabel(QString::fromStdString(destination), this));
    x_ = OffsetBox(this);
    y_ = OffsetBox(this);
    form->addRow(tr("Move &right by:"), x_);
    form->addRow(tr("Move &down by:"), y_);
    layout->addLayout(form);
    auto* hint = new QLabel(tr("Negative values move left and up."), this);
    layout->addWidget(hint);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    print_ = buttons->addButton(tr("&Print Calibration Sheet"), QDialogButtonBox::ActionRole);
    save_ = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // Enter saves, since Save is the default button.
    save_->setDefault(true);
    connect(print_, &QPushButton::clicked, this, &CalibrationDialog::PrintSheet);
    connect(save_, &QPushButton::clicked, this, &CalibrationDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Starts from what is stored, so reopening the dialog shows the offsets that a run would use.
    SetOffsets(LoadCalibration(store_, destination_));
}

CalibrationOffsets CalibrationDialog::Offsets() const {
    return {Hundredths(x_->value()), Hundredths(y_->value())};
}

void CalibrationDialog::SetOffsets(const CalibrationOffsets& offsets) {
    x_->setValue(offsets.XInches);
    y_->setValue(offsets.YInches);
}

QString CalibrationDialog::Status() const {
    return status_->text();
}

void CalibrationDialog::PrintSheet() {
    std::string error;
    // An injected printer, when given, takes the place of every real output path and returns an
    // error text, empty on success.
    if (printer_) {
        error = printer_(Offsets());
    } else if (destination_ == kPdfDestination) {
        QString path = QFileDialog::getSaveFileName(this, tr("Save Calibration Sheet"),
                                                    QStringLiteral("calibration.pdf"),
                                                    tr("PDF files (*.pdf)"));
        // A cancelled file question leaves the status line as it was.
        if (path.isEmpty()) {
            return;
        }
        OutputResult out = PrintCalibrationToPdf(type_, Offsets(), path.toStdString());
        // An empty error string is what the status line below reads as success.
        error = out.Ok ? std::string() : out.Error;
    } else {
        OutputResult out = PrintCalibrationToPrinter(type_, Offsets(), destination_);
        error = out.Ok ? std::string() : out.Error;
    }
    status_->setText(
        error.empty()
            ? tr("The calibration sheet was printed.")
            : tr("The calibration sheet was not printed: %1").arg(QString::fromStdString(error)));
}

void CalibrationDialog::Save() {
    // The offsets are rounded by Offsets, so the stored values are exactly the ones shown.
    if (!SaveCalibration(store_, destination_, Offsets())) {
        status_->setText(tr("The offsets could not be stored: %1")
                             .arg(QString::fromStdString(store_.LastError())));
        return;  // the dialog stays open: nothing the user entered is lost
    }
    accept();
}

}  // namespace vintrel
