#pragma once
// The Print dialog: where the labels go (a CUPS destination or a PDF file), the summary
// report, the range, and where on the first sheet printing starts or, on continuous stock,
// the dot-matrix driver. What the choices mean is PrintDialogModel's; the widgets show its
// answers and pass the user's choices in. The line above OK says what the run will be, so
// nobody feeds a sheet for a run they did not mean.
//
// On OK the remembered report box and driver change in the settings (in memory); a PDF file
// is asked for then, and cancelling that question keeps the dialog open. The chosen
// destination's calibration offsets are shown beside "Calibrate...", which opens the
// calibration dialog for that destination; what it stores is used by the run.

#include "printing/PrintDialogModel.h"
#include "project/AppSettings.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vintrel {

class DestinationBox;
class SheetPicture;

class CLabelPrintDialog : public QDialog {
    Q_OBJECT
public:
    // counts: the run's counts as the project makes them. rows and columns: Down and Across of
    // the label type (continuous stock: 0 and 1). printers: the CUPS destinations, of which
    // defaultPrinter is chosen at first; without one the PDF file is. suggestedPdf: the name
    // the PDF question starts from.
    CLabelPrintDialog(const PrintRunInput& counts, int32_t rows, int32_t columns,
                      AppSettings& settings, const QStringList& printers,
                      const QString& defaultPrinter, const QString& suggestedPdf = {},
                      QWidget* parent = nullptr);
    // The same with the destinations CUPS knows.
    CLabelPrintDialog(const PrintRunInput& counts, int32_t rows, int32_t columns,
                      AppSettings& settings, const QString& suggestedPdf = {},
                      QWidget* parent = nullptr);
    ~CLabelPrintDialog() override;

    const PrintDialogModel& Model() const { return model_; }
    // The project's label type: the calibration sheet is drawn for it. Until it is set,
    // "Calibrate..." is greyed.
    void SetLabelType(int32_t type);

    // The run's texts cut at the label's edge even narrowed: the line under the summary
    // counts their labels and "Show..." lists them.
    void SetCutTexts(RunTextFit cutTexts);

    // The text of the destination list's PDF entry.
    static QString PdfChoiceText();

public slots:
    void accept() override;

private:
    void Build(const QStringList& printers, const QString& defaultPrinter);
    // Build's steps, one for each row or group box of the dialog.
    QHBoxLayout* BuildPrinterRow(const QStringList& printers, const QString& defaultPrinter);
    QHBoxLayout* BuildCalibrationRow();
    QGroupBox* BuildSummaryBox();
    QGroupBox* BuildRangeBox();
    void BuildOptionsBox();
    QHBoxLayout* BuildRunLines();
    QHBoxLayout* BuildButtonRow();
    void SetTabOrder();
    void ConnectChoices();
    void DestinationChanged();
    void ChoicesChanged();
    void CellClicked(int index);
    void Setup();
    void Refresh();
    bool AskPdfPath();
    void Calibrate();
    void LoadOffsets();
    void ShowCutTexts();

    PrintDialogModel model_;
    AppSettings& settings_;
    QString suggestedPdf_;
    bool refreshing_ = false;
    int32_t labelType_ = -1;

    DestinationBox* destination_ = nullptr;
    QCheckBox* summary_ = nullptr;
    QRadioButton* replace_ = nullptr;
    QRadioButton* append_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* firstLabel_ = nullptr;
    QRadioButton* labelRange_ = nullptr;
    QSpinBox* rangeFrom_ = nullptr;
    QSpinBox* rangeTo_ = nullptr;
    QLabel* reportNote_ = nullptr;
    QLabel* offsets_ = nullptr;
    QPushButton* calibrate_ = nullptr;
    QCheckBox* oneJob_ = nullptr;
    QGroupBox* options_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QSpinBox* row_ = nullptr;
    QSpinBox* column_ = nullptr;
    SheetPicture* picture_ = nullptr;
    QComboBox* driver_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* runSummary_ = nullptr;
    QLabel* cutTexts_ = nullptr;
    QPushButton* showCutTexts_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* setup_ = nullptr;
};

}  // namespace vintrel
