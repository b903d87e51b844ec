/*
 * Qt front end for printing the custody form. RunCustodyPrint checks that the project can print
 * and builds a CustodyRequest with the project's sampling date and time and today's date. It then
 * runs CustodyDialog, which shows the form's summary, the cut texts and a preview, and tracks
 * whether the destination is a printer or a PDF file. Only after the dialog is accepted does
 * RunCustodyPrint write the PDF or send the job to the chosen queue, reporting any failure to the
 * user.
 */
#include "custody/qt/CustodyDialog.h"

#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "printing/PrintRefusal.h"
#include "printing/qt/DestinationBox.h"
#include "custody/qt/CustodyOutput.h"
#include "printing/qt/WindowPrint.h"
#include "project/CSampleDoc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

namespace vintrel {
namespace {

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// At most this many cut texts are named; the rest are counted.
constexpr size_t kCutsNamed = 4;

// With six cuts the first four are named, each as field and quoted text, followed by "; and 2
// more". With no cuts the result is empty, which the dialog uses to hide its label.
QString CutsText(const std::vector<CustodyCut>& cuts) {
    if (cuts.empty()) {
        return {};
    }
    QStringList named;
    for (size_t i = 0; i < cuts.size() && i < kCutsNamed; ++i) {
        named << QStringLiteral("%1 \u201c%2\u201d")
                     .arg(QString::fromStdString(cuts[i].Field), FromCp1252(cuts[i].Text));
    }
    QString text = CustodyDialog::tr("Cut at the edge of its cell: %1").arg(named.join("; "));
    if (cuts.size() > kCutsNamed) {
        text += CustodyDialog::tr("; and %1 more").arg(cuts.size() - kCutsNamed);
    }
    return text + ".";
}

QString SamplingText(const std::string& date, const std::string& time) {
    // Each value left empty is said to be written in; when both are empty a single sentence says
    // so.
    if (date.empty() && time.empty()) {
        return CustodyDialog::tr("Sampling date and time: left to write in.");
    }
    QString d = date.empty() ? CustodyDialog::tr("written in") : FromCp1252(date);
    QString t = time.empty() ? CustodyDialog::tr("written in") : FromCp1252(time);
    return CustodyDialog::tr("Sampling date: %1; time: %2.").arg(d, t);
}

QString SuggestedPdf(const CustodyPrintInput& input) {
    const CSampleDoc& doc = *input.Doc;
    // A saved project puts the PDF beside it. completeBaseName drops only the last suffix, so
    // "site.v2.vsd" suggests "site.v2-custody.pdf".
    if (!doc.FilePath.empty()) {
        // FilePath is decoded as a local file name, whereas ProjectDir below is taken as
        // Windows-1252 text.
        QFileInfo project(QFile::decodeName(QByteArray::fromStdString(doc.FilePath)));
        return project.absoluteDir().filePath(project.completeBaseName() + "-custody.pdf");
    }
    QString dir = input.ProjectDir.empty() ? QDir::currentPath() : FromCp1252(input.ProjectDir);
    return QDir(dir).filePath("custody.pdf");
}

}  // namespace

CustodyDialog::CustodyDialog(const CustodyForm& form, const QStringList& printers,
                             const QString& defaultPrinter, const QString& suggestedPdf,
                             QWidget* parent)
    : QDialog(parent), form_(form), suggestedPdf_(suggestedPdf) {
    setWindowTitle(tr("Print Custody Form"));

    destination_ = new DestinationBox(printers, defaultPrinter);
    auto* printerLabel = new QLabel(tr("&Printer:"));
    printerLabel->setBuddy(destination_);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(destination_, 1);

    auto* formBox = new QGroupBox(tr("Chain of custody form"));
    auto* formLayout = new QVBoxLayout(formBox);
    auto* summary = new QLabel(QString::fromStdString(form.Summary()) + ".");
    summary->setObjectName("summary");
    summary->setWordWrap(true);
    formLayout->addWidget(summary);
    // The sentences differ when blanks add labels. Six samples of 8 containers with 2 blank rows
    // and 1 blank column give a total of 48 but 8 × 9 = 72 run labels.
    auto* labels = new QLabel(
        form.RunLabels() == form.GrandTotal()
            ? tr("The total is the number of labels the project prints.")
            : tr("The total is the labels of the samples listed; with the blank rows and "
                 "columns the project prints %1 labels.")
                  .arg(form.RunLabels()));
    labels->setObjectName("labels");
    labels->setWordWrap(true);
    formLayout->addWidget(labels);
    auto* sampling = new QLabel(SamplingText(form.Request().DateText, form.Request().TimeText));
    sampling->setObjectName("sampling");
    sampling->setWordWrap(true);
    formLayout->addWidget(sampling);
    cuts_ = new QLabel(CutsText(CustodyCutTexts(form)));
    cuts_->setObjectName("cuts");
    cuts_->setWordWrap(true);
    // The label shows only when CutsText found something to report.
    cuts_->setVisible(!cuts_->text().isEmpty());
    formLayout->addWidget(cuts_);
    auto* note =
        new QLabel(tr("US Letter, landscape. Blank rows and columns come from the "
                      "Sample and Analysis pages."));
    note->setWordWrap(true);
    note->setEnabled(false);  // a remark, shown dim
    formLayout->addWidget(note);

    auto* buttons = new QDialogButtonBox;
    auto* preview = new QPushButton(tr("Pre&view..."));
    preview->setObjectName("preview");
    // Without auto-default, Enter goes to Print, the default button, rather than to Preview.
    preview->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(preview);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    print_ = buttons->addButton(tr("Print"), QDialogButtonBox::AcceptRole);
    print_->setObjectName("print");
    print_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CustodyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(preview, &QPushButton::clicked, this, &CustodyDialog::ShowPreview);
    connect(destination_, &QComboBox::currentIndexChanged, this,
            &CustodyDialog::DestinationChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addWidget(formBox);
    layout->addStretch(1);
    layout->addLayout(buttonRow);
    setMinimumWidth(420);
    setMaximumWidth(620);
    // Called once here so that target_ and the button's text match the destination first selected,
    // before the user changes anything.
    DestinationChanged();
}

CustodyDialog::CustodyDialog(const CustodyForm& form, const QString& suggestedPdf, QWidget* parent)
    : CustodyDialog(form, QPrinterInfo::availablePrinterNames(), DestinationBox::StartingPrinter(),
                    suggestedPdf, parent) {}

void CustodyDialog::DestinationChanged() {
    target_ = destination_->Target();
    // A PDF destination turns the button into Save PDF, since accepting will ask for a file name.
    print_->setText(target_.IsPdf() ? tr("&Save PDF...") : tr("&Print"));
}

void CustodyDialog::ShowPreview() {
    QPrinter printer(QPrinter::HighResolution);
    // The preview uses a high-resolution printer so that the drawing matches the output's
    // resolution.
    SetUpCustodyPreview(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Custody Form Preview"));
    preview.resize(window()->size().expandedTo(QSize(640, 480)));
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [this](QPrinter* target) { DrawCustodyPreview(form_, *target); });
    // The preview shows; printing and page setup belong to this dialog.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    // Actions are matched by their translated text. Any action whose text differs from these stays
    // visible.
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == printText || action->text() == setupText) {
            action->setVisible(false);
        }
    }
    preview.exec();
}

bool CustodyDialog::AskPdfPath() {
    const QString path = vintrel::AskPdfPath(this, tr("Save Custody Form as PDF"), suggestedPdf_);
    // An empty path means the file dialog was cancelled; target_ keeps its previous path.
    if (path.isEmpty()) {
        return false;
    }
    // The path is stored in local file-name encoding, and it becomes the suggestion if the dialog
    // asks again.
    target_.PdfPath = QFile::encodeName(path).toStdString();
    suggestedPdf_ = path;
    return true;
}

void CustodyDialog::accept() {
    // For a printer the dialog closes at once. For a PDF it closes only once a file has been
    // named.
    if (target_.IsPdf() && !AskPdfPath()) {
        return;  // no file named: the dialog stays
    }
    QDialog::accept();
}

bool RunCustodyPrint(QWidget* parent, const CustodyPrintInput& input) {
    // With no document nothing is shown or reported.
    if (!input.Doc) {
        return false;
    }
    const CSampleDoc& doc = *input.Doc;
    // The refusal is checked before a form is built, so the form and the dialog only ever see
    // counts that can print.
    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), input.BlankSamples,
                                          doc.Analyses.size(), input.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        ReportRefusal(refusal);
        return false;
    }
    CustodyRequest request;
    request.BlankSamples = input.BlankSamples;
    request.BlankAnalyses = input.BlankAnalyses;
    request.DateText = doc.GetDateText();
    request.TimeText = doc.GetTimeText();
    std::time_t t = std::time(nullptr);
    std::tm now{};
    // The printed date is the local calendar day.
    localtime_r(&t, &now);
    request.PrintedDate = CustodyPrintedDate(now);
    CustodyForm form(doc, request);

    CustodyDialog dialog(form, SuggestedPdf(input), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const PrintTarget& target = dialog.Target();
    if (target.IsPdf()) {
        // A PDF failure is reported with its error, and the result is returned as is.
        const OutputResult result = CustodyToPdf(form, target.PdfPath);
        if (!result.Ok) {
            Report(kAppCaption, "The custody form was not printed: " + result.Error,
                   MessageIcon::Warning);
        }
        return result.Ok;
    }
    PrintHooks hooks;
    hooks.Warning = [](const std::string& warning) {
        // Warnings from the print path are shown as they arrive, converted from Windows-1252 text
        // into a sentence.
        Report(kAppCaption, Cp1252Sentence(warning), MessageIcon::Warning);
    };
    const PrintOutcome outcome = PrintCustodyToQueue(form, target.Queue, hooks);
    // Any status other than Printed counts as failure and is reported with the outcome's problem
    // text.
    if (outcome.status != PrintOutcome::Status::Printed) {
        Report(kAppCaption, "The custody form was not printed: " + outcome.Problem,
               MessageIcon::Warning);
        return false;
    }
    const QString sent =
        CustodyDialog::tr("Custody form sent to %1 as job %2")
            .arg(QString::fromStdString(outcome.Queue), QString::fromStdString(outcome.Job));
    // On success the job is followed in the parent's status bar under its queue and job id.
    FollowInStatusBar(parent, outcome.Queue, outcome.JobId, outcome.Job, sent);
    return true;
}

}  // namespace vintrel
