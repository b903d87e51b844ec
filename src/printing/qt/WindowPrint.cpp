#include "printing/qt/WindowPrint.h"

#include "labels/CLabelLayout.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "printing/Calibration.h"
#include "printing/CupsRawSink.h"
#include "printing/PrintOptions.h"
#include "printing/PrintRefusal.h"
#include "printing/RunOutcome.h"
#include "printing/RunProgress.h"
#include "printing/RunRenderer.h"
#include "printing/qt/CLabelPrintDialog.h"
#include "printing/qt/PageOutput.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace vintrel {
namespace {

// The start slot and range of the last print run. Print Preview shows the labels as that run
// placed them (slot 1 and all labels before the first run), as the print state of the view
// did in the Windows program.
struct LastRunChoices {
    int64_t StartSlot = 1;
    bool FirstLabelOnly = false;
    uint64_t RangeFirst = 0;
    uint64_t RangeCount = UINT64_MAX;
};

LastRunChoices& LastRun() {
    static LastRunChoices last;
    return last;
}

QString Tr(const char* text) {
    return QCoreApplication::translate("WindowPrint", text);
}

// The PDF the question starts from: beside the project, named after it.
QString SuggestedPdf(const CSampleDoc& doc, const AppSettings& settings) {
    if (!doc.FilePath.empty()) {
        QFileInfo project(QFile::decodeName(QByteArray::fromStdString(doc.FilePath)));
        return project.absoluteDir().filePath(project.completeBaseName() + ".pdf");
    }
    QString dir = settings.ProjectDir.empty()
                      ? QDir::currentPath()
                      : QString::fromStdString(Cp1252ToUtf8(settings.ProjectDir));
    return QDir(dir).filePath("labels.pdf");
}

// A progress window for runs long enough to want one; its Cancel stops the run between two
// labels. Shorter runs get no window and no way to stop.
class ProgressWindow {
public:
    // text: the line shown for labels done of total.
    using Text = std::function<QString(uint64_t done, uint64_t total)>;

    ProgressWindow(QWidget* parent, bool shown, uint64_t total, Text text)
        : text_(std::move(text)) {
        if (!shown) {
            return;
        }
        dialog_ = std::make_unique<QProgressDialog>(parent);
        dialog_->setWindowTitle(Tr("Printing"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setMinimumWidth(360);
        dialog_->setMaximum(int(std::min<uint64_t>(total, INT32_MAX)));
        dialog_->setValue(0);
        dialog_->setLabelText(text_(0, total));
        dialog_->show();
        QCoreApplication::processEvents();
        shownFor_.start();
    }

    RunProgress Callback() {
        if (!dialog_) {
            return {};
        }
        return [this](uint64_t done, uint64_t total) {
            // Drawing a label takes far less than a screen refresh: the window is brought up
            // to date (and a click on Cancel seen) a few dozen times a second, and at the end.
            if (done == total || shownFor_.hasExpired(kRefreshMs)) {
                dialog_->setMaximum(int(std::min<uint64_t>(total, INT32_MAX)));
                dialog_->setValue(int(std::min<uint64_t>(done, INT32_MAX)));
                dialog_->setLabelText(text_(done, total));
                QCoreApplication::processEvents();
                shownFor_.start();
            }
            return !dialog_->wasCanceled();
        };
    }

    // While a full print server is waited for (it holds too many jobs to take the next
    // label): the window says so and its Cancel still answers.
    QueueWaitNotice WaitNotice(const QString& queue) {
        if (!dialog_) {
            return {};
        }
        return [this, queue](int64_t jobs) {
            dialog_->setLabelText(
                Tr("Waiting for %1 to print: %2 jobs ahead").arg(queue).arg(jobs));
            QCoreApplication::processEvents();
            return !dialog_->wasCanceled();
        };
    }

private:
    static constexpr qint64 kRefreshMs = 30;
    Text text_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer shownFor_;
};

// The title of a run sent as one job, as the print queue lists it: "site.prj (42 labels)".
std::string OneJobTitle(const CSampleDoc& doc, uint64_t labels) {
    std::string name = doc.FilePath.empty()
                           ? std::string("Untitled")
                           : QFileInfo(QFile::decodeName(QByteArray::fromStdString(doc.FilePath)))
                                 .fileName()
                                 .toStdString();
    return name + " (" + std::to_string(labels) + (labels == 1 ? " label)" : " labels)");
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Tells the user what a cancelled or failed run printed; true when it printed everything.
bool Finish(const RunOutcome& outcome) {
    std::string text = RunOutcomeText(outcome);
    if (!text.empty()) {
        Report(kAppCaption, text, MessageIcon::Warning);
    }
    return !outcome.Cancelled && outcome.Error.empty() && outcome.Failed == 0;
}

// The preview's own Print button asks for the print dialog, as File Print does: printing
// from Qt's dialog would skip the report, the start slot and the raw drivers (a dot-matrix
// queue would get a PDF). Page setup has nothing to set: the run chooses its paper.
enum class PreviewEnd { Closed, PrintAsked };

PreviewEnd Preview(QWidget* parent, const RunRenderer& renderer) {
    QPrinter printer(QPrinter::HighResolution);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // No printer to ask for its printable area: show the pages as the PDF has them.
        double margin = renderer.Run().IsContinuous() ? 0.0 : kSheetMarginInches * 72.0;
        printer.setPageMargins(QMarginsF(margin, margin, 0, 0), QPageLayout::Point);
    }
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(Tr("Print Preview"));
    preview.resize(parent ? parent->window()->size().expandedTo(QSize(640, 480)) : QSize(800, 600));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&renderer](QPrinter* target) { PrintToPrinter(renderer, *target); });
    bool printAsked = false;
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == printText) {
            QObject::disconnect(action, nullptr, &preview, nullptr);
            QObject::connect(action, &QAction::triggered, &preview, [&] {
                printAsked = true;
                preview.accept();
            });
        } else if (action->text() == setupText) {
            action->setVisible(false);
        }
    }
    preview.exec();
    return printAsked ? PreviewEnd::PrintAsked : PreviewEnd::Closed;
}

}  // namespace

bool RunWindowPrint(QWidget* parent, const WindowPrintInput& input, WindowPrintMode mode) {
    if (!input.Doc) {
        return false;
    }
    const CSampleDoc& doc = *input.Doc;
    AppSettings scratch;
    AppSettings& settings = input.Settings ? *input.Settings : scratch;

    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), input.BlankSamples,
                                          doc.Analyses.size(), input.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        ReportRefusal(refusal);
        return false;
    }
    CLabelLayout layout(doc.GetLabelType());
    const int32_t rows = layout.Down(), columns = layout.Across();

    RunRequest request;
    request.BlankSamples = input.BlankSamples;
    request.BlankAnalyses = input.BlankAnalyses;
    request.DateText = doc.GetDateText();
    request.TimeText = doc.GetTimeText();
    request.BarCodeSymbology = ChosenSymbology(settings);

    // A run that cannot print anything is refused before any window opens.
    {
        PrintRun plan(MakeRunInput(doc, request));
        if (std::string why = plan.Refusal(); !why.empty()) {
            Report(kAppCaption, why, MessageIcon::Warning);
            return false;
        }
        if (plan.LabelCount() == 0) {
            Report(kAppCaption, "Nothing to print: no analysis has a container.",
                   MessageIcon::Warning);
            return false;
        }
    }

    if (mode == WindowPrintMode::Preview) {
        request.StartSlot = LastRun().StartSlot;
        request.FirstLabelOnly = LastRun().FirstLabelOnly;
        request.RangeFirst = LastRun().RangeFirst;
        request.RangeCount = LastRun().RangeCount;
        if (Preview(parent, RunRenderer(doc, request)) == PreviewEnd::PrintAsked) {
            return RunWindowPrint(parent, input, WindowPrintMode::Dialog);
        }
        return true;
    }

    PrintOptions options;
    PrintTarget target;
    int32_t driver = PrintOptions::kWindowsDriver;
    std::unique_ptr<CLabelPrintDialog> dialog;
    bool oneJob = false;
    bool writeReport = false;
    if (mode == WindowPrintMode::Dialog) {
        dialog = std::make_unique<CLabelPrintDialog>(MakeRunInput(doc, request), rows, columns,
                                                     settings, SuggestedPdf(doc, settings), parent);
        dialog->SetLabelType(doc.GetLabelType());
        if (dialog->exec() != QDialog::Accepted) {
            return false;
        }
        const PrintDialogModel& model = dialog->Model();
        options = model.Options;
        target = model.Target;
        driver = model.RunDriver();
        const PrintRunInput chosen = model.Run().Input();
        request.RangeFirst = chosen.RangeFirst;
        request.RangeCount = chosen.RangeCount;
        request.Offsets = model.RunOffsets();
        oneJob = model.SendsOneJob();
        writeReport = model.WritesReport();
        LastRun() = {options.GetStartSlot(), options.IsFirstLabelOnly(), request.RangeFirst,
                     request.RangeCount};
    } else {
        options = PrintOptions::ForDirectPrint(settings, rows, columns);
        QString queue = QPrinterInfo::defaultPrinterName();
        if (queue.isEmpty()) {
            Report(kAppCaption,
                   "There is no default printer. Choose one with \"lpoptions -d QUEUE\" or "
                   "print through File Print.",
                   MessageIcon::Warning);
            return false;
        }
        target = PrintTarget::Printer(queue.toStdString());
        if (options.IsContinuous()) {
            // A remembered driver outside the list: the usual Epson 24-pin.
            driver = options.DriverIndex >= 0 ? options.DriverIndex : 1;
        }
        if (!options.IsContinuous() || driver == PrintOptions::kWindowsDriver) {
            request.Offsets = LoadCalibration(AppSettingsStore(), target.Queue);
        }
    }
    request.StartSlot = options.GetStartSlot();
    request.FirstLabelOnly = options.IsFirstLabelOnly();
    RunRenderer renderer(doc, request);
    const PrintRun& run = renderer.Run();

    // The report comes before the first label; when it cannot be written the run goes on.
    if (writeReport) {
        std::time_t t = std::time(nullptr);
        std::tm now{};
        localtime_r(&t, &now);
        std::string error;
        if (!doc.WriteSummaryReport(options.ReplaceReport(), now, error, input.BlankAnalyses)) {
            Report("Can't Open!", doc.SummaryReportPath(), MessageIcon::None);
        }
    }

    RunOutcome outcome;
    outcome.Total = run.LabelsToPrint();
    const bool raw = run.IsContinuous() && !target.IsPdf() && driver >= 0 &&
                     driver < PrintOptions::kWindowsDriver;
    if (raw) {
        outcome.output = RunOutcome::Output::Raw;
        outcome.Destination = target.Queue;
        const QString queue = QString::fromStdString(target.Queue);
        ProgressWindow progress(parent, RunShowsProgress(true, 0, outcome.Total), outcome.Total,
                                [queue](uint64_t done, uint64_t total) {
                                    return Tr("Sending label %1 of %2 to %3")
                                        .arg(done)
                                        .arg(total ? QString::number(total) : QStringLiteral("..."))
                                        .arg(queue);
                                });
        std::unique_ptr<RawSink> sink;
        if (oneJob) {
            sink = std::make_unique<CupsOneJobSink>(target.Queue, OneJobTitle(doc, outcome.Total),
                                                    progress.WaitNotice(queue));
        } else {
            sink = std::make_unique<CupsRawSink>(target.Queue, progress.WaitNotice(queue));
        }
        RawRunResult result = renderer.SendRaw(*sink, driver, progress.Callback());
        if (result.Refused) {
            return false;  // the raw run has said why
        }
        outcome.Done = result.Labels;
        outcome.Failed = result.Failed;
        outcome.Cancelled = result.Cancelled;
        return Finish(outcome);
    }

    // The line names where the labels go, so a run to the wrong place is seen and stopped.
    const QString where =
        target.IsPdf()
            ? QFileInfo(QFile::decodeName(QByteArray::fromStdString(target.PdfPath))).fileName()
            : QString::fromStdString(target.Queue);
    const QString line = outcome.Total == 1
                             ? Tr("Printing 1 label to %1").arg(where)
                             : Tr("Printing %1 labels to %2").arg(outcome.Total).arg(where);
    ProgressWindow progress(parent, RunShowsProgress(false, run.PageCount(), outcome.Total),
                            outcome.Total, [line](uint64_t, uint64_t) { return line; });
    OutputResult result;
    if (target.IsPdf()) {
        outcome.output = RunOutcome::Output::Pdf;
        outcome.Destination = target.PdfPath;
        outcome.OldFileKept = FileExists(target.PdfPath);
        result = PrintToPdf(renderer, target.PdfPath, progress.Callback());
    } else {
        outcome.output = RunOutcome::Output::Printer;
        outcome.Destination = target.Queue;
        if (dialog && dialog->Printer()) {
            result = PrintToPrinter(renderer, *dialog->Printer(), progress.Callback());
        } else {
            result = PrintToPrinter(renderer, target.Queue, progress.Callback());
        }
    }
    outcome.Done = result.Labels;
    outcome.Cancelled = result.Cancelled;
    if (!result.Ok && !result.Cancelled) {
        outcome.Error = result.Error;
    }
    return Finish(outcome);
}

}  // namespace vintrel
