#pragma once
// "Calibrate Printer": the destination's offsets, a button that prints the calibration sheet
// with the offsets as they stand, and Save, which stores them for the destination. The print
// dialog opens it from its "Calibrate..." button.

#include "printing/Calibration.h"

#include <QDialog>

#include <functional>
#include <string>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace vintrel {

class SettingsStore;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // Prints the calibration sheet with the offsets given; empty on success, else why not.
    using SheetPrinter = std::function<std::string(const CalibrationOffsets& offsets)>;

    // destination: a CUPS queue or "PDF" (UTF-8); type: the project's label type. Without a
    // sheet printer the sheet goes to the queue, or for "PDF" to a file the user picks.
    CalibrationDialog(const std::string& destination, int32_t type, SettingsStore& store,
                      QWidget* parent = nullptr, SheetPrinter printer = {});

    // The destination whose offsets are shown and stored.
    const std::string& Destination() const { return destination_; }
    CalibrationOffsets Offsets() const;
    void SetOffsets(const CalibrationOffsets& offsets);

    QDoubleSpinBox* OffsetXBox() const { return x_; }
    QDoubleSpinBox* OffsetYBox() const { return y_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* SaveButton() const { return save_; }
    // What the last print or save said ("" before either).
    QString Status() const;

private:
    void PrintSheet();
    void Save();

    std::string destination_;
    int32_t type_;
    SettingsStore& store_;
    SheetPrinter printer_;
    QDoubleSpinBox* x_;
    QDoubleSpinBox* y_;
    QLabel* status_;
    QPushButton* print_;
    QPushButton* save_;
};

}  // namespace vintrel
