/*
 * Builds and runs the Print dialog over a PrintDialogModel. Build creates every widget, lays them
 * out, sets the tab order and wires the signals, and then DestinationChanged gives the first
 * Refresh. A change to a widget lands in ChoicesChanged, which copies the whole widget state into
 * the model and calls Refresh. Refresh writes the model's answers back into every widget, and
 * refreshing_ stops its own setChecked and setValue calls from feeding back. Calibrate,
 * SetLabelType, SetCutTexts and CellClicked change the model by other routes and also end in
 * Refresh.
 */
#include "printing/qt/CLabelPrintDialog.h"

#include "labels/LabelTextFit.h"
#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"
#include "printing/PrinterChoices.h"
#include "printing/qt/CalibrationDialog.h"
#include "printing/qt/DestinationBox.h"
#include "printing/qt/PrinterSetupDialog.h"
#include "printing/qt/SheetPicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vintrel {
namespace {

// The model's texts are CP1252 bytes; they become UTF-8 before they reach a QString.
QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

}  // namespace

QString CLabelPrintDialog::PdfChoiceText() {
    return DestinationBox::PdfChoiceText();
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

// Delegates with the printers Qt reports and DestinationBox's starting choice, so both
// constructors reach Build along the same path.
CLabelPrintDialog::CLabelPrintDialog(const PrintRunInput& counts, int32_t rows, int32_t columns,
                                     AppSettings& settings, const QString& suggestedPdf,
                                     QWidget* parent)
    : CLabelPrintDialog(counts, rows, columns, settings, QPrinterInfo::availablePrinterNames(),
                        DestinationBox::StartingPrinter(), suggestedPdf, parent) {}

CLabelPrintDialog::~CLabelPrintDialog() = default;

// The dialog from top to bottom: the printer and its calibration, the Summary Report and
// Print Range boxes side by side, the start (or driver) box, the run's lines, the buttons.
void CLabelPrintDialog::Build(const QStringList& printers, const QString& defaultPrinter) {
    setWindowTitle(tr("Print"));
    QHBoxLayout* printerRow = BuildPrinterRow(printers, defaultPrinter);
    QHBoxLayout* calibrationRow = BuildCalibrationRow();
    QGroupBox* summaryBox = BuildSummaryBox();
    QGroupBox* rangeBox = BuildRangeBox();
    BuildOptionsBox();
    QHBoxLayout* cutRow = BuildRunLines();
    QHBoxLayout* buttonRow = BuildButtonRow();

    // Column stretch 3:2 gives the Summary Report box more width than Print Range when the dialog
    // grows.
    auto* top = new QGridLayout;
    top->addLayout(printerRow, 0, 0, 1, 2);
    top->addLayout(calibrationRow, 1, 0, 1, 2);
    top->addWidget(summaryBox, 2, 0);
    top->addWidget(rangeBox, 2, 1);
    top->addWidget(options_, 3, 0, 1, 2);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(runSummary_);
    layout->addLayout(cutRow);
    layout->addLayout(buttonRow);
    // Wide enough for the usual run summary on one line; within 640 x 480.
    setMinimumWidth(440);

    // These run last because Refresh, reached through DestinationChanged, touches every widget
    // pointer, and all of them must exist by then. ConnectChoices comes before that first Refresh,
    // but refreshing_ keeps the signals it fires from reaching the model.
    SetTabOrder();
    ConnectChoices();
    DestinationChanged();
}

// Where the labels go: every CUPS destination, then a PDF file.
QHBoxLayout* CLabelPrintDialog::BuildPrinterRow(const QStringList& printers,
                                                const QString& defaultPrinter) {
    destination_ = new DestinationBox(printers, defaultPrinter);
    auto* printerLabel = new QLabel(tr("Printer:"));
    printerLabel->setBuddy(destination_);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(destination_, 1);
    return printerRow;
}

// The destination's calibration offsets, and the way to measure and change them.
QHBoxLayout* CLabelPrintDialog::BuildCalibrationRow() {
    offsets_ = new QLabel;
    offsets_->setObjectName("offsets");
    calibrate_ = new QPushButton(tr("Cali&brate..."));
    calibrate_->setObjectName("calibrate");
    // Not auto-default, so Enter in the dialog still means OK and not Calibrate.
    calibrate_->setAutoDefault(false);
    // Stays greyed until Refresh finds both a label type and offsets that apply.
    calibrate_->setEnabled(false);
    auto* calibrationRow = new QHBoxLayout;
    calibrationRow->addWidget(offsets_, 1);
    calibrationRow->addWidget(calibrate_);
    return calibrationRow;
}

QGroupBox* CLabelPrintDialog::BuildSummaryBox() {
    summary_ = new QCheckBox(tr("&Create Summary Report"));
    summary_->setObjectName("summary");
    replace_ = new QRadioButton(tr("&Replace"));
    replace_->setObjectName("replace");
    append_ = new QRadioButton(tr("A&ppend"));
    append_->setObjectName("append");
    // The group makes Replace and Append exclusive; the dialog owns it because it is not a widget.
    auto* reportGroup = new QButtonGroup(this);
    reportGroup->addButton(replace_);
    reportGroup->addButton(append_);
    auto* summaryBox = new QGroupBox(tr("Summary Report"));
    auto* summaryLayout = new QGridLayout(summaryBox);
    summaryLayout->addWidget(summary_, 0, 0, 1, 2);
    summaryLayout->setColumnMinimumWidth(0, 16);
    summaryLayout->addWidget(replace_, 1, 1);
    summaryLayout->addWidget(append_, 2, 1);
    reportNote_ = new QLabel(summaryBox);
    reportNote_->setObjectName("reportNote");
    reportNote_->setWordWrap(true);
    reportNote_->setEnabled(false);  // a remark, shown dim like the box it explains
    summaryLayout->addWidget(reportNote_, 3, 0, 1, 2);
    return summaryBox;
}

QGroupBox* CLabelPrintDialog::BuildRangeBox() {
    all_ = new QRadioButton(tr("&All"));
    all_->setObjectName("all");
    firstLabel_ = new QRadioButton(tr("&First Label"));
    firstLabel_->setObjectName("firstLabel");
    // Labels from ... to ...: positions in the whole run, so a jammed sheet can be reprinted
    // with the numbers it had.
    labelRange_ = new QRadioButton(tr("&Labels from"));
    labelRange_->setObjectName("labelRange");
    // Its words stay whole beside the wide number boxes ("Labels fron" otherwise).
    labelRange_->setMinimumWidth(labelRange_->sizeHint().width());
    rangeFrom_ = new QSpinBox;
    rangeFrom_->setObjectName("rangeFrom");
    rangeTo_ = new QSpinBox;
    rangeTo_->setObjectName("rangeTo");
    // Any number can be typed; the line above OK says when it lies outside the run.
    for (QSpinBox* box : {rangeFrom_, rangeTo_}) {
        box->setRange(0, 99999999);
        box->setAccessibleName(box == rangeFrom_ ? tr("First label") : tr("Last label"));
    }
    auto* rangeToLabel = new QLabel(tr("to"));
    rangeToLabel->setBuddy(rangeTo_);
    auto* rangeGroup = new QButtonGroup(this);
    rangeGroup->addButton(all_);
    rangeGroup->addButton(firstLabel_);
    rangeGroup->addButton(labelRange_);
    auto* rangeBox = new QGroupBox(tr("Print Range"));
    auto* rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(all_, 0, 0, 1, 4);
    rangeLayout->addWidget(firstLabel_, 1, 0, 1, 4);
    rangeLayout->addWidget(labelRange_, 2, 0);
    rangeLayout->addWidget(rangeFrom_, 2, 1);
    rangeLayout->addWidget(rangeToLabel, 2, 2);
    rangeLayout->addWidget(rangeTo_, 2, 3);
    rangeLayout->setColumnStretch(4, 1);
    rangeLayout->setRowStretch(3, 1);
    return rangeBox;
}

// Laser sheets: the start row and column beside a picture of the first sheet.
// Continuous stock: the dot-matrix driver and its note in the same box.
void CLabelPrintDialog::BuildOptionsBox() {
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
    // Items go in DriverNames order, so the combo index and the model's DriverIndex mean the same
    // driver.
    for (const char* name : PrintDialogModel::DriverNames()) {
        driver_->addItem(FromCp1252(name));
    }
    // simplified() folds the note's line breaks and runs of spaces into single spaces, so word
    // wrap sets the lines.
    note_ = new QLabel(FromCp1252(PrintDialogModel::DriverNote()).simplified(), options_);
    note_->setWordWrap(true);
    oneJob_ = new QCheckBox(tr("Send as &one print job"), options_);
    oneJob_->setObjectName("oneJob");
    oneJob_->setToolTip(
        tr("The labels' printer codes go to the printer as one job, in the "
           "same order, instead of one job for each label"));
    // The cast gives the two branches a common pointer type; the buddy is whichever control the
    // visible layout shows first.
    startLabel_->setBuddy(model_.IsContinuous() ? static_cast<QWidget*>(driver_) : row_);

    auto* optionsLayout = new QGridLayout(options_);
    optionsLayout->addWidget(startLabel_, 0, 0, 1, 4);
    // Both sets of controls exist in either case, so Refresh and ChoicesChanged never meet a null
    // pointer; the set that does not fit the stock is only hidden.
    if (model_.IsContinuous()) {
        optionsLayout->addWidget(driver_, 0, 4);
        optionsLayout->addWidget(oneJob_, 1, 0, 1, 5);
        optionsLayout->addWidget(note_, 2, 0, 1, 5);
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
        oneJob_->hide();
    }
}

// The line above OK that says what the run will be, and the labels whose text will come out
// cut: said before the run, with the list a click away.
QHBoxLayout* CLabelPrintDialog::BuildRunLines() {
    runSummary_ = new QLabel;
    runSummary_->setObjectName("runSummary");
    runSummary_->setWordWrap(true);
    QFont bold = runSummary_->font();
    bold.setBold(true);
    runSummary_->setFont(bold);

    cutTexts_ = new QLabel;
    cutTexts_->setObjectName("cutTexts");
    cutTexts_->setWordWrap(true);
    QPalette warn = cutTexts_->palette();
    // Dark red text marks the line as a warning.
    warn.setColor(QPalette::WindowText, QColor(150, 0, 0));
    cutTexts_->setPalette(warn);
    showCutTexts_ = new QPushButton(tr("Sho&w..."));
    showCutTexts_->setObjectName("showCutTexts");
    showCutTexts_->setAutoDefault(false);
    showCutTexts_->setAccessibleName(tr("Show the labels whose text does not fit"));
    auto* cutRow = new QHBoxLayout;
    cutRow->addWidget(cutTexts_, 1);
    cutRow->addWidget(showCutTexts_);
    return cutRow;
}

QHBoxLayout* CLabelPrintDialog::BuildButtonRow() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so that Refresh can grey OK whenever the model cannot accept.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    setup_ = new QPushButton(tr("&Setup..."));
    setup_->setObjectName("setup");
    setup_->setAutoDefault(false);

    // Setup... belongs to the printer, apart from the buttons that close the dialog.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(setup_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    // Goes to this class's accept override, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CLabelPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLabelPrintDialog::reject);
    connect(setup_, &QPushButton::clicked, this, &CLabelPrintDialog::Setup);
    return buttonRow;
}

// Tab order follows the page: printer, calibration, report, range, start (or driver), then
// the buttons.
void CLabelPrintDialog::SetTabOrder() {
    setTabOrder(destination_, calibrate_);
    setTabOrder(calibrate_, summary_);
    setTabOrder(summary_, replace_);
    setTabOrder(replace_, append_);
    setTabOrder(append_, all_);
    setTabOrder(all_, firstLabel_);
    setTabOrder(firstLabel_, labelRange_);
    setTabOrder(labelRange_, rangeFrom_);
    setTabOrder(rangeFrom_, rangeTo_);
    // Only the controls of the visible stock kind join the chain after the range boxes.
    if (model_.IsContinuous()) {
        setTabOrder(rangeTo_, driver_);
        setTabOrder(driver_, oneJob_);
    } else {
        setTabOrder(rangeTo_, row_);
        setTabOrder(row_, column_);
    }
}

void CLabelPrintDialog::ConnectChoices() {
    connect(destination_, &QComboBox::currentIndexChanged, this,
            &CLabelPrintDialog::DestinationChanged);
    connect(summary_, &QCheckBox::toggled, this, &CLabelPrintDialog::ChoicesChanged);
    // An exclusive pair emits toggled twice per click, once off and once on; both calls are
    // harmless, since ChoicesChanged reads the whole state each time.
    for (QRadioButton* b : {replace_, append_, all_, firstLabel_, labelRange_}) {
        connect(b, &QRadioButton::toggled, this, &CLabelPrintDialog::ChoicesChanged);
    }
    connect(rangeFrom_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(rangeTo_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(oneJob_, &QCheckBox::toggled, this, &CLabelPrintDialog::ChoicesChanged);
    connect(calibrate_, &QPushButton::clicked, this, &CLabelPrintDialog::Calibrate);
    connect(row_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(column_, &QSpinBox::valueChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(driver_, &QComboBox::currentIndexChanged, this, &CLabelPrintDialog::ChoicesChanged);
    connect(picture_, &SheetPicture::cellClicked, this, &CLabelPrintDialog::CellClicked);
    connect(showCutTexts_, &QPushButton::clicked, this, &CLabelPrintDialog::ShowCutTexts);
}

void CLabelPrintDialog::DestinationChanged() {
    // A new destination can carry different offsets, so the offsets are read again before the
    // refresh.
    model_.Target = destination_->Target();
    LoadOffsets();
    Refresh();
}

void CLabelPrintDialog::LoadOffsets() {
    // Offsets are looked up under the model's calibration destination, which need not be the
    // destination's own name.
    model_.Offsets = LoadCalibration(AppSettingsStore(), model_.CalibrationDestination());
}

void CLabelPrintDialog::SetLabelType(int32_t type) {
    labelType_ = type;
    Refresh();
}

void CLabelPrintDialog::Calibrate() {
    // The button is greyed in this case as well; without a type no calibration sheet can be drawn.
    if (labelType_ < 0) {
        return;
    }
    CalibrationDialog calibration(model_.CalibrationDestination(), labelType_, AppSettingsStore(),
                                  this);
    // exec blocks until the calibration dialog closes.
    calibration.exec();
    // Saved or not, show what is stored now: that is what the run will use.
    LoadOffsets();
    Refresh();
}

void CLabelPrintDialog::ChoicesChanged() {
    // Refresh's own widget changes fire these signals; while it runs, the model is left alone.
    if (refreshing_) {
        return;
    }
    PrintOptions& o = model_.Options;
    o.SummaryOn = summary_->isChecked() ? 1 : 0;
    // Encodes 1 for Replace, 0 for Append, and -1 when neither is checked.
    o.ReportMode = replace_->isChecked() ? 1 : append_->isChecked() ? 0 : -1;
    // The range mode is kRangeLabels, 1 for First Label, 0 for All, or -1 when none is checked.
    o.RangeMode = labelRange_->isChecked()   ? PrintOptions::kRangeLabels
                  : firstLabel_->isChecked() ? 1
                  : all_->isChecked()        ? 0
                                             : -1;
    // The spin boxes never go below 0, so the cast to unsigned keeps the value.
    model_.RangeFrom = uint64_t(rangeFrom_->value());
    model_.RangeTo = uint64_t(rangeTo_->value());
    model_.OneJob = oneJob_->isChecked();
    // Only the visible set is read, so hidden controls cannot overwrite the other stock kind's
    // values.
    if (!model_.IsContinuous()) {
        o.StartRow = row_->value();
        o.StartColumn = column_->value();
    } else {
        o.DriverIndex = driver_->currentIndex();
    }
    Refresh();
}

void CLabelPrintDialog::CellClicked(int index) {
    // The model turns the clicked cell index into the start row and column; Refresh then moves the
    // spin boxes to match.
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
    summary_->setEnabled(model_.ReportAllowed());
    reportNote_->setText(FromCp1252(model_.ReportNote()));
    reportNote_->setVisible(!model_.ReportAllowed());
    all_->setChecked(o.RangeMode == 0);
    firstLabel_->setChecked(o.RangeMode == 1);
    labelRange_->setChecked(o.RangeMode == PrintOptions::kRangeLabels);
    // The model holds 64-bit positions, but a spin box takes an int, so the value is clamped to
    // the box's maximum first: a stored 200000000 shows as 99999999.
    rangeFrom_->setValue(
        int(std::min<uint64_t>(model_.RangeFrom, uint64_t(rangeFrom_->maximum()))));
    rangeTo_->setValue(int(std::min<uint64_t>(model_.RangeTo, uint64_t(rangeTo_->maximum()))));
    rangeFrom_->setEnabled(model_.RangeFieldsEnabled());
    rangeTo_->setEnabled(model_.RangeFieldsEnabled());
    offsets_->setText(FromCp1252(model_.OffsetsText()));
    // Both conditions are needed: the label type from SetLabelType, and the model saying that
    // offsets apply to this destination.
    calibrate_->setEnabled(labelType_ >= 0 && model_.OffsetsApply());
    oneJob_->setChecked(model_.OneJob);
    oneJob_->setEnabled(model_.OneJobEnabled());
    options_->setTitle(FromCp1252(model_.OptionsTitle()));
    startLabel_->setText(FromCp1252(model_.StartLabelText()));
    // Sheet-only controls are filled only when the start slot is shown.
    if (model_.StartSlotShown()) {
        row_->setValue(o.StartRow);
        column_->setValue(o.StartColumn);
        picture_->SetCells(o.Rows, o.Columns, model_.FirstSheetCells());
    }
    driver_->setCurrentIndex(o.DriverIndex);
    driver_->setEnabled(model_.DriverEnabled());
    note_->setEnabled(model_.DriverEnabled());
    runSummary_->setText(FromCp1252(model_.SummaryText()));
    // An empty line hides both the warning and its Show... button.
    const QString cut = FromCp1252(model_.CutTextLine());
    cutTexts_->setText(cut);
    cutTexts_->setVisible(!cut.isEmpty());
    showCutTexts_->setVisible(!cut.isEmpty());
    // accept checks CanAccept again after re-reading the widgets, so this greying is not the only
    // guard.
    ok_->setEnabled(model_.CanAccept());
    setup_->setEnabled(model_.SetupEnabled());
    // Cleared only at the very end, so every signal raised above is ignored.
    refreshing_ = false;
}

void CLabelPrintDialog::SetCutTexts(RunTextFit cutTexts) {
    model_.CutTexts = std::move(cutTexts);
    Refresh();
}

void CLabelPrintDialog::ShowCutTexts() {
    // A list a person reads: past this many rows it says how many it leaves out.
    constexpr size_t kShownRows = 1000;
    // Asks for one row more than it shows: 1001 rows back means there are more, so 1000 are listed
    // and the "Only the first" line appears.
    const std::vector<CutTextRow> rows = model_.CutTextRows(kShownRows + 1);
    const size_t shown = std::min(rows.size(), kShownRows);
    QDialog list(this);
    list.setWindowTitle(tr("Text That Does Not Fit"));
    auto* intro =
        new QLabel(tr("%1. Even with its letters narrowed, this text is cut at the label's edge:")
                       .arg(FromCp1252(model_.CutTextLine())));
    intro->setWordWrap(true);
    // The table takes ownership of every QTableWidgetItem set into it.
    auto* table = new QTableWidget(int(shown), 3);
    table->setObjectName("cutTextList");
    table->setHorizontalHeaderLabels({tr("Label"), tr("Field"), tr("Text")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    for (size_t i = 0; i < shown; ++i) {
        const CutTextRow& r = rows[i];
        auto* number = new QTableWidgetItem(QString::number(r.Label));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(int(i), 0, number);
        table->setItem(int(i), 1, new QTableWidgetItem(tr(FieldName(r.Field))));
        // The cell shows the text trimmed; the tooltip keeps the exact text, spaces included.
        auto* text = new QTableWidgetItem(FromCp1252(r.Text).trimmed());
        text->setToolTip(FromCp1252(r.Text));
        table->setItem(int(i), 2, text);
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* more = new QLabel(tr("Only the first %1 rows are listed.").arg(kShownRows));
    more->setVisible(rows.size() > kShownRows);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button reports as rejected, which only closes this list.
    connect(close, &QDialogButtonBox::rejected, &list, &QDialog::reject);
    auto* layout = new QVBoxLayout(&list);
    layout->addWidget(intro);
    layout->addWidget(table, 1);
    layout->addWidget(more);
    layout->addWidget(close);
    list.resize(560, 320);
    list.exec();
}

void CLabelPrintDialog::Setup() {
    // A PDF file has no printer setup to open.
    if (model_.Target.IsPdf()) {
        return;
    }
    const std::string queue = model_.Target.Queue;
    // Setup opens for this one queue, listed alone.
    PrinterSetupDialog setup({queue}, queue, false, this);
    setup.exec();
}

bool CLabelPrintDialog::AskPdfPath() {
    // An empty path means the file question was cancelled.
    const QString path = vintrel::AskPdfPath(this, tr("Print to PDF File"), suggestedPdf_);
    if (path.isEmpty()) {
        return false;
    }
    // encodeName converts the path to the local file-system encoding before it goes into the
    // model.
    model_.Target.PdfPath = QFile::encodeName(path).toStdString();
    // The next time the question is asked, it starts from the file picked now.
    suggestedPdf_ = path;
    return true;
}

void CLabelPrintDialog::accept() {
    // Reads the widgets one last time, so the model judges exactly what is on screen.
    ChoicesChanged();
    if (!model_.CanAccept()) {
        return;
    }
    // The file question comes only after the choices are valid, so a cancel here loses nothing.
    if (model_.Target.IsPdf() && !AskPdfPath()) {
        return;  // no file named: the choices stay on screen
    }
    // The model stores the remembered choices in settings_ before the dialog closes.
    model_.Accept(settings_);
    QDialog::accept();
}

}  // namespace vintrel
