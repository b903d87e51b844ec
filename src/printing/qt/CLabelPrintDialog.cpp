#include "printing/qt/CLabelPrintDialog.h"

#include "platform/Cp1252.h"
#include "printing/qt/SheetPicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vintrel {
namespace {

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

}  // namespace

QString CLabelPrintDialog::PdfChoiceText() {
    return tr("PDF file");
}

CLabelPrintDialog::CLabelPrintDialog(const PrintRunInput& counts, int32_t rows, int32_t columns,
                                     AppSettings& settings, const QStringList& printers,
                                     const QString& defaultPrinter, const QString& suggestedPdf,
                                     QWidget* parent)
    : QDialog(parent),
      model_(counts, rows, columns, settings),
      settings_(settings),
      suggestedPdf_(suggestedPdf) {
    Build(printers, defaultPrinter);
}

CLabelPrintDialog::CLabelPrintDialog(const PrintRunInput& counts, int32_t rows, int32_t columns,
                                     AppSettings& settings, const QString& suggestedPdf,
                                     QWidget* parent)
    : CLabelPrintDialog(counts, rows, columns, settings, QPrinterInfo::availablePrinterNames(),
                        QPrinterInfo::defaultPrinterName(), suggestedPdf, parent) {}

CLabelPrintDialog::~CLabelPrintDialog() = default;

void CLabelPrintDialog::Build(const QStringList& printers, const QString& defaultPrinter) {
    setWindowTitle(tr("Print"));

    // Where the labels go: every CUPS destination, then a PDF file.
    destination_ = new QComboBox;
    destination_->setObjectName("destination");
    for (const QString& name : printers) {
        destination_->addItem(name, name);
    }
    destination_->addItem(PdfChoiceText());
    int chosen = printers.indexOf(defaultPrinter);
    destination_->setCurrentIndex(chosen >= 0 ? chosen : destination_->count() - 1);
    auto* printerLabel = new QLabel(tr("Printer:"));
    printerLabel->setBuddy(destination_);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(destination_, 1);

    summary_ = new QCheckBox(tr("&Create Summary Report"));
    summary_->setObjectName("summary");
    replace_ = new QRadioButton(tr("&Replace"));
    replace_->setObjectName("replace");
    append_ = new QRadioButton(tr("A&ppend"));
    append_->setObjectName("append");
    auto* reportGroup = new QButtonGroup(this);
    reportGroup->addButton(replace_);
    reportGroup->addButton(append_);
    auto* summaryBox = new QGroupBox(tr("Summary Report"));
    auto* summaryLayout = new QGridLayout(summaryBox);
    summaryLayout->addWidget(summary_, 0, 0, 1, 2);
    summaryLayout->setColumnMinimumWidth(0, 16);
    summaryLayout->addWidget(replace_, 1, 1);
    summaryLayout->addWidget(append_, 2, 1);

    all_ = new QRadioButton(tr("&All"));
    all_->setObjectName("all");
    firstLabel_ = new QRadioButton(tr("&First Label"));
    firstLabel_->setObjectName("firstLabel");
    auto* rangeGroup = new QButtonGroup(this);
    rangeGroup->addButton(all_);
    rangeGroup->addButton(firstLabel_);
    auto* rangeBox = new QGroupBox(tr("Print Range"));
    auto* rangeLayout = new QVBoxLayout(rangeBox);
    rangeLayout->addWidget(all_);
    rangeLayout->addWidget(firstLabel_);
    rangeLayout->addStretch(1);

    // Laser sheets: the start row and column beside a picture of the first sheet.
    // Continuous stock: the dot-matrix driver and its note in the same box.
    options_ = new QGroupBox;
    options_->setObjectName("options");
    startLabel_ = new QLabel(options_);
    row_ = new QSpinBox(options_);
    row_->setObjectName("startRow");
    column_ = new QSpinBox(options_);
    column_->setObjectName("startColumn");
    // The arrows step through the sheet; a number beyond it could only mean slot 1.
    row_->setRange(1, std::max(1, model_.Options.MaxRow()));
    column_->setRange(1, std::max(1, model_.Options.MaxColumn()));
    auto* rowLabel = new QLabel(tr("Row:"), options_);
    rowLabel->setBuddy(row_);
    auto* columnLabel = new QLabel(tr("Column:"), options_);
    columnLabel->setBuddy(column_);
    picture_ = new SheetPicture(options_);
    picture_->setObjectName("sheetPicture");
    driver_ = new QComboBox(options_);
    driver_->setObjectName("driver");
    for (const char* name : PrintDialogModel::DriverNames()) {
        driver_->addItem(FromCp1252(name));
    }
    note_ = new QLabel(FromCp1252(PrintDialogModel::DriverNote()).simplified(), options_);
    note_->setWordWrap(true);
    startLabel_->setBuddy(model_.IsContinuous() ? static_cast<QWidget*>(driver_) : row_);

    auto* optionsLayout = new QGridLayout(options_);
    optionsLayout->addWidget(startLabel_, 0, 0, 1, 4);
    if (model_.IsContinuous()) {
        optionsLayout->addWidget(driver_, 0, 4);
        optionsLayout->addWidget(note_, 1, 0, 1, 5);
        for (QWidget* w : {static_cast<QWidget*>(row_), static_cast<QWidget*>(column_),
                           static_cast<QWidget*>(rowLabel), static_cast<QWidget*>(columnLabel),
                           static_cast<QWidget*>(picture_)}) {
            w->hide();
        }
    } else {
        optionsLayout->addWidget(rowLabel, 1, 0);
        optionsLayout->addWidget(row_, 1, 1);
        optionsLayout->addWidget(columnLabel, 1, 2);
        optionsLayout->addWidget(column_, 1, 3);
        optionsLayout->setRowStretch(2, 1);
        optionsLayout->setColumnStretch(4, 1);
        optionsLayout->addWidget(picture_, 0, 5, 3, 1, Qt::AlignRight);
        driver_->hide();
        note_->hide();
    }

    runSummary_ = new QLabel;
    runSummary_->setObjectName("runSummary");
    runSummary_->setWordWrap(true);
    QFont bold = runSummary_->font();
    bold.setBold(true);
    runSummary_->setFont(bold);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    setup_ = new QPushButton(tr("&Setup..."));
    setup_->setObjectName("setup");
    setup_->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addLayout(printerRow, 0, 0, 1, 2);
    top->addWidget(summaryBox, 1, 0);
    top->addWidget(rangeBox, 1, 1);
    top->addWidget(options_, 2, 0, 1, 2);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(runSummary_);
    // Setup... belongs to the printer, apart from the buttons that close the dialog.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(setup_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    // Wide enough for the usual run summary on one line; within 640 x 480.
    setMinimumWidth(440);

    // Tab order follows the page: printer, report, range, start (or driver), then the buttons.
    setTabOrder(destination_, summary_);
    setTabOrder(summary_, replace_);
    setTabOrder(replace_, append_);
    setTabOrder(append_, all_);
    setTabOrder(all_, firstLabel_);
    if (model_.IsContinuous()) {
        setTabOrder(firstLabel_, driver_);
    } else {
        setTabOrder(firstLabel_, row_);
        setTabOrder(row_, column_);
    }

    connect(destination_, &QComboBox::currentIndexChanged, this,
            &CLabelPrintDialog::DestinationChanged);
    connect(summary_, &QCheckBox::toggled, this, &CLabelPrintDialog::ChoicesChanged);
    for (QRadioButton* b : {replace_, append_, all_, firstLabel_}) {
        connect(b, &QRadioButton::toggled, this, &CLabelPrintDialog::ChoicesChanged);
    }
    connect(row_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(column_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(driver_, &QComboBox::currentIndexChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(picture_, &SheetPicture::cellClicked, this, &CLabelPrintDialog::CellClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLabelPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLabelPrintDialog::reject);
    connect(setup_, &QPushButton::clicked, this, &CLabelPrintDialog::Setup);

    DestinationChanged();
}

void CLabelPrintDialog::DestinationChanged() {
    QVariant queue = destination_->currentData();
    if (queue.isValid()) {
        model_.Target = PrintTarget::Printer(queue.toString().toStdString());
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(queue.toString()),
                                              QPrinter::HighResolution);
    } else {
        model_.Target = PrintTarget::Pdf();
        printer_.reset();
    }
    Refresh();
}

void CLabelPrintDialog::ChoicesChanged() {
    if (refreshing_) {
        return;
    }
    PrintOptions& o = model_.Options;
    o.SummaryOn = summary_->isChecked() ? 1 : 0;
    o.ReportMode = replace_->isChecked() ? 1 : append_->isChecked() ? 0 : -1;
    o.RangeMode = firstLabel_->isChecked() ? 1 : all_->isChecked() ? 0 : -1;
    if (!model_.IsContinuous()) {
        o.StartRow = row_->value();
        o.StartColumn = column_->value();
    } else {
        o.DriverIndex = driver_->currentIndex();
    }
    Refresh();
}

void CLabelPrintDialog::CellClicked(int index) {
    model_.PickCell(index);
    Refresh();
}

void CLabelPrintDialog::Refresh() {
    refreshing_ = true;
    const PrintOptions& o = model_.Options;
    summary_->setChecked(o.SummaryOn != 0);
    replace_->setEnabled(model_.ReportModeEnabled());
    append_->setEnabled(model_.ReportModeEnabled());
    replace_->setChecked(o.ReportMode > 0);
    append_->setChecked(o.ReportMode == 0);
    all_->setChecked(o.RangeMode == 0);
    firstLabel_->setChecked(o.RangeMode > 0);
    options_->setTitle(FromCp1252(model_.OptionsTitle()));
    startLabel_->setText(FromCp1252(model_.StartLabelText()));
    if (model_.StartSlotShown()) {
        row_->setValue(o.StartRow);
        column_->setValue(o.StartColumn);
        picture_->SetCells(o.Rows, o.Columns, model_.FirstSheetCells());
    }
    driver_->setCurrentIndex(o.DriverIndex);
    driver_->setEnabled(model_.DriverEnabled());
    note_->setEnabled(model_.DriverEnabled());
    runSummary_->setText(FromCp1252(model_.SummaryText()));
    ok_->setEnabled(model_.CanAccept());
    setup_->setEnabled(model_.SetupEnabled() && printer_ != nullptr);
    refreshing_ = false;
}

void CLabelPrintDialog::Setup() {
    if (!printer_) {
        return;
    }
    QPageSetupDialog setup(printer_.get(), this);
    setup.exec();
}

bool CLabelPrintDialog::AskPdfPath() {
    QFileDialog ask(this, tr("Print to PDF File"));
    ask.setAcceptMode(QFileDialog::AcceptSave);
    ask.setFileMode(QFileDialog::AnyFile);
    ask.setNameFilter(tr("PDF files (*.pdf)"));
    ask.setDefaultSuffix("pdf");
    if (!suggestedPdf_.isEmpty()) {
        QFileInfo suggested(suggestedPdf_);
        ask.setDirectory(suggested.absolutePath());
        ask.selectFile(suggested.fileName());
    }
    if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty()) {
        return false;
    }
    QString path = ask.selectedFiles().constFirst();
    model_.Target.PdfPath = QFile::encodeName(path).toStdString();
    suggestedPdf_ = path;
    return true;
}

void CLabelPrintDialog::accept() {
    ChoicesChanged();
    if (!model_.CanAccept()) {
        return;
    }
    if (model_.Target.IsPdf() && !AskPdfPath()) {
        return;  // no file named: the choices stay on screen
    }
    model_.Accept(settings_);
    QDialog::accept();
}

}  // namespace vintrel
