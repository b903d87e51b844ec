#include "printing/qt/WindowPrint.h"

#include "labels/CLabelLayout.h"
#include "labels/qt/QtTextMeasure.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/Calibration.h"
#include "printing/CupsQueue.h"
#include "printing/CupsRawSink.h"
#include "printing/PrintOptions.h"
#include "printing/PrintPipeline.h"
#include "printing/PrintRefusal.h"
#include "printing/PrinterChoices.h"
#include "printing/RunOutcome.h"
#include "printing/RunProgress.h"
#include "printing/RunRenderer.h"
#include "printing/RunTextFit.h"
#include "printing/qt/CLabelPrintDialog.h"
#include "printing/qt/PageOutput.h"
#include "printing/qt/PrinterPages.h"
#include "printing/qt/PreviewToolbar.h"
#include "printing/qt/QtDrawnOutput.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <memory>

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

    // A last word in the window before it closes.
    void Say(const QString& text) {
        if (dialog_) {
            dialog_->setLabelText(text);
            QCoreApplication::processEvents();
        }
    }

private:
    static constexpr qint64 kRefreshMs = 30;
    Text text_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer shownFor_;
};

// A run refused before anything was sent: the string-table texts for nothing to label, the
// pipeline's reason for the rest.
void ReportProblem(const PrintOutcome& refused) {
    if (refused.refusal != PrintRefusal::None) {
        ReportRefusal(refused.refusal);
    } else {
        Report(kAppCaption, Cp1252Sentence(refused.Problem), MessageIcon::Warning);
    }
}

// Shows a print job's state in the main window's status bar until the job ends; a job that
// did not complete is told in a message box. Lives beside the window, after the run.
class JobFollower : public QObject {
public:
    JobFollower(QWidget* parent, std::string queue, int id, std::string job, QString sent)
        : QObject(QCoreApplication::instance()),
          window_(parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr),
          queue_(std::move(queue)),
          id_(id),
          job_(std::move(job)),
          sent_(std::move(sent)) {
        Show(sent_);
        connect(&timer_, &QTimer::timeout, this, &JobFollower::Poll);
        timer_.start(kPollMs);
    }

private:
    static constexpr int kPollMs = 1000;
    // A server that stops answering is given up on after this many polls.
    static constexpr int kTries = 5;

    void Show(const QString& text) {
        if (window_) {
            window_->statusBar()->showMessage(text);
        }
    }

    void Poll() {
        JobState state = AskJob(queue_, id_);
        if (!state.Error.empty()) {
            if (++failures_ >= kTries) {
                Show(QString());
                deleteLater();
                timer_.stop();
            }
            return;
        }
        failures_ = 0;
        if (!state.Ended()) {
            Show(sent_ + QStringLiteral(": ") + QString::fromLatin1(JobStateWord(state.state)));
            return;
        }
        timer_.stop();
        deleteLater();
        const std::string end = JobEndText(job_, state);
        if (state.state == JobState::State::Completed) {
            if (window_) {
                window_->statusBar()->showMessage(
                    sent_ + QStringLiteral(": ") + QString::fromLatin1(JobStateWord(state.state)),
                    kShownMs);
            }
            return;
        }
        Show(QString());
        Report(kAppCaption, Cp1252Sentence(end), MessageIcon::Warning);
    }

    static constexpr int kShownMs = 10000;
    QPointer<QMainWindow> window_;
    std::string queue_;
    int id_;
    std::string job_;
    QString sent_;
    QTimer timer_;
    int failures_ = 0;
};

}  // namespace

void FollowInStatusBar(QWidget* parent, const std::string& queue, int id, const std::string& job,
                       const QString& sent) {
    new JobFollower(parent, queue, id, job, sent);
}

namespace {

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
    TidyPreviewToolbar(preview);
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

    RunRequest request;
    request.BlankSamples = input.BlankSamples;
    request.BlankAnalyses = input.BlankAnalyses;
    request.DateText = doc.GetDateText();
    request.TimeText = doc.GetTimeText();
    request.BarCodeSymbology = ChosenSymbology(settings);

    // A run that cannot print anything is refused before any window opens.
    {
        PrintChoices counts;
        counts.Run = request;
        if (auto refused = PrintPipeline(doc, counts).Check()) {
            ReportProblem(*refused);
            return false;
        }
    }
    CLabelLayout layout(doc.GetLabelType());
    const int32_t rows = layout.Down(), columns = layout.Across();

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
    PrintChoices choices;
    if (mode == WindowPrintMode::Dialog) {
        CLabelPrintDialog dialog(MakeRunInput(doc, request), rows, columns, settings,
                                 SuggestedPdf(doc, settings), parent);
        dialog.SetLabelType(doc.GetLabelType());
        dialog.SetCutTexts(RunTextFit(doc, request.DateText, request.TimeText, QtTextMeasure(),
                                      request.BarCodeSymbology));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        const PrintDialogModel& model = dialog.Model();
        options = model.Options;
        target = model.Target;
        choices.Driver = model.RunDriver();
        const PrintRunInput chosen = model.Run().Input();
        request.RangeFirst = chosen.RangeFirst;
        request.RangeCount = chosen.RangeCount;
        choices.OneJob = model.SendsOneJob();
        if (model.WritesReport()) {
            choices.report = options.ReplaceReport() ? PrintChoices::Report::Replace
                                                     : PrintChoices::Report::Append;
        }
        LastRun() = {options.GetStartSlot(), options.IsFirstLabelOnly(), request.RangeFirst,
                     request.RangeCount};
    } else {
        options = PrintOptions::ForDirectPrint(settings, rows, columns);
        // The destination picked in Print Setup, else the one CUPS chooses.
        std::string queue = LoadDefaultPrinter(AppSettingsStore());
        if (queue.empty()) {
            queue = DefaultDestination();
        }
        if (queue.empty()) {
            Report(kAppCaption,
                   "There is no default printer. Choose one in File > Print Setup or with "
                   "\"lpoptions -d QUEUE\", or print through File Print.",
                   MessageIcon::Warning);
            return false;
        }
        target = PrintTarget::Printer(queue);
        choices.Driver = PrintPipeline::RunDriver(options.IsContinuous(), options.DriverIndex,
                                                  PrintChoices::Output::Printer);
    }
    request.StartSlot = options.GetStartSlot();
    request.FirstLabelOnly = options.IsFirstLabelOnly();
    choices.output = target.IsPdf() ? PrintChoices::Output::PdfFile : PrintChoices::Output::Printer;
    choices.Destination = target.IsPdf() ? target.PdfPath : target.Queue;
    choices.Run = request;
    PrintPipeline pipeline(doc, choices);
    const uint64_t total = pipeline.Plan().LabelsToPrint();

    // The line names where the labels go, so a run to the wrong place is seen and stopped.
    const QString where =
        target.IsPdf()
            ? QFileInfo(QFile::decodeName(QByteArray::fromStdString(target.PdfPath))).fileName()
            : QString::fromStdString(target.Queue);
    const bool raw = pipeline.IsRaw();
    ProgressWindow::Text text;
    if (raw) {
        text = [where](uint64_t done, uint64_t all) {
            return Tr("Sending label %1 of %2 to %3")
                .arg(done)
                .arg(all ? QString::number(all) : QStringLiteral("..."))
                .arg(where);
        };
    } else {
        const QString line = total == 1 ? Tr("Printing 1 label to %1").arg(where)
                                        : Tr("Printing %1 labels to %2").arg(total).arg(where);
        text = [line](uint64_t, uint64_t) { return line; };
    }
    ProgressWindow progress(parent, RunShowsProgress(raw, pipeline.Plan().PageCount(), total),
                            total, text);
    PrintHooks hooks;
    hooks.Progress = progress.Callback();
    hooks.WaitNotice = progress.WaitNotice(where);
    hooks.Warning = [](const std::string& warning) {
        Report(kAppCaption, Cp1252Sentence(warning), MessageIcon::Warning);
    };
    hooks.ReportFailed = [](const std::string& path, const std::string&) {
        Report("Can't Open!", path, MessageIcon::None);
    };
    QtDrawnOutput drawn;
    PrintOutcome outcome = pipeline.Execute(drawn, hooks);
    if (outcome.status == PrintOutcome::Status::Refused) {
        ReportProblem(outcome);
        return false;
    }
    // What reached the output stays in the status bar, so the run can be checked after the
    // progress window is gone.
    const QString done = QString::fromStdString(RunDoneText(outcome.Window));
    if (outcome.status == PrintOutcome::Status::Printed && outcome.JobId > 0) {
        const QString sent = !done.isEmpty() ? done
                                             : Tr("Sent to %1 as job %2")
                                                   .arg(QString::fromStdString(outcome.Queue),
                                                        QString::fromStdString(outcome.Job));
        progress.Say(sent);
        FollowInStatusBar(parent, outcome.Queue, outcome.JobId, outcome.Job, sent);
    } else if (!done.isEmpty()) {
        if (auto* window = parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr) {
            window->statusBar()->showMessage(done);
        }
    }
    return Finish(outcome.Window);
}

}  // namespace vintrel
