#include "printing/PrintPipeline.h"

#include "labels/CLabelLayout.h"
#include "platform/FileIo.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/Calibration.h"
#include "printing/CupsDocumentJob.h"
#include "printing/FileRawSink.h"
#include "printing/PrinterChoices.h"
#include "printing/RawJob.h"
#include "printing/StreamRawSink.h"

#include <ctime>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vintrel {
namespace {

using Output = PrintChoices::Output;
using Status = PrintOutcome::Status;

const char* const kCancelledAtServer =
    "the job was cancelled at the print server; nothing was printed";

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// What a stopped run left at an output path. A FIFO or a device is written into as the run
// goes (it cannot be replaced at the end), so its reader already has part of the run.
std::string LeftAtOutput(const std::string& path) {
    if (path == PrintPipeline::kStandardOutput) {
        return "standard output received only part of the run";
    }
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
        return path + " received only part of the run";
    }
    return path + " was left as it was";
}

// The page images of the run in dir ("page-0001.png", ...).
void RemovePages(const std::string& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("page-", 0) == 0 && entry.path().extension() == ".png") {
            pages.push_back(entry.path());
        }
    }
    for (const auto& page : pages) {
        std::filesystem::remove(page, ec);
    }
}

// A raw file that a stopped run leaves as it was: the labels written so far are thrown away
// instead of being put in the file's place.
class StoppableFileRawSink : public FileRawSink {
public:
    StoppableFileRawSink(std::string path, const bool& stopped)
        : FileRawSink(std::move(path)), stopped_(stopped) {}

protected:
    bool DoFinish(std::string& error) override {
        if (stopped_) {
            error = "stopped";
            return false;
        }
        return FileRawSink::DoFinish(error);
    }

private:
    const bool& stopped_;
};

// The run's progress, which sets stopped once the caller's hook asks the run to stop.
RunProgress StopOnRequest(const PrintHooks& hooks, bool& stopped) {
    return [&stopped, &hooks](uint64_t done, uint64_t total) {
        if (hooks.Progress && !hooks.Progress(done, total)) {
            stopped = true;
        }
        return !stopped;
    };
}

bool StopAsked(const PrintHooks& hooks) {
    return hooks.StopAsked && hooks.StopAsked();
}

PrintOutcome Refused(std::string why, PrintRefusal refusal = PrintRefusal::None) {
    PrintOutcome o;
    o.status = Status::Refused;
    o.refusal = refusal;
    o.Problem = std::move(why);
    return o;
}

}  // namespace

int32_t PrintPipeline::RunDriver(bool continuous, int32_t chosen, Output output) {
    if (!continuous) {
        return PrintOptions::kWindowsDriver;
    }
    if (output == Output::PdfFile || output == Output::PngPages) {
        return PrintOptions::kWindowsDriver;
    }
    if (chosen < 0 || chosen > PrintOptions::kWindowsDriver) {
        return 1;  // a remembered driver outside the list: the usual Epson 24-pin
    }
    return chosen;
}

PrintPipeline::PrintPipeline(const CSampleDoc& doc, PrintChoices choices)
    : doc_(doc), choices_(std::move(choices)) {
    RunRequest request = choices_.Run;
    PrintRun counts(MakeRunInput(doc_, request));
    raw_ = counts.IsContinuous() &&
           (choices_.output == Output::Printer || choices_.output == Output::RawFile) &&
           choices_.Driver >= 0 && choices_.Driver < PrintOptions::kWindowsDriver;
    request.Offsets = {};
    if (!raw_) {
        // Raw jobs have no positions to move; PNG pages are no destination and take only
        // offsets given for the run.
        CalibrationOffsets stored;
        if (choices_.output == Output::Printer) {
            stored = LoadCalibration(AppSettingsStore(), choices_.Destination);
        } else if (choices_.output == Output::PdfFile) {
            stored = LoadCalibration(AppSettingsStore(), kPdfDestination);
        }
        request.Offsets.XInches = choices_.OffsetX.value_or(stored.XInches);
        request.Offsets.YInches = choices_.OffsetY.value_or(stored.YInches);
    }
    if (!raw_ && choices_.output == Output::Printer && request.DotsPerInch == 0) {
        // The pages are drawn for the printer's own dots, so its bar codes print whole dots.
        request.DotsPerInch = QueueResolution(
            choices_.Destination, LoadPrinterChoices(AppSettingsStore(), choices_.Destination));
    }
    renderer_ = std::make_unique<RunRenderer>(doc_, request);
}

PrintPipeline::~PrintPipeline() = default;

const PrintRun& PrintPipeline::Plan() const {
    return renderer_->Run();
}

std::string PrintPipeline::JobTitle() const {
    std::string name = doc_.FilePath.empty() ? std::string("Untitled") : FileName(doc_.FilePath);
    return name + " (" + Plural(Plan().LabelsToPrint(), "label") + ")";
}

RunNumbers PrintPipeline::Numbers() const {
    // Raw codes carry the number as text only; a drawn label as text or in its bar code.
    const CLabelLayout layout(doc_.GetLabelType());
    const bool seq = doc_.GetSeqOn() != 0;
    const bool shown =
        (seq && layout.SeqNumFits()) || (!raw_ && doc_.GetBarCodeOn() != 0 && layout.BarCodeFits());
    if (!shown || Plan().LabelsToPrint() == 0) {
        return {};
    }
    RunNumbers n;
    n.Printed = true;
    n.First = int64_t(doc_.GetSeqStart()) + int64_t(Plan().FirstPrinted());
    // Without sequential numbers every bar code carries the first number.
    n.Last = seq ? n.First + int64_t(Plan().LabelsToPrint()) - 1 : n.First;
    return n;
}

bool PrintPipeline::WritesToStandardOutput() const {
    return raw_ && choices_.output == Output::RawFile && choices_.Destination == kStandardOutput;
}

std::optional<PrintOutcome> PrintPipeline::OutputRefusal() const {
    const std::string& where = choices_.Destination;
    const bool file = choices_.output == Output::PdfFile || choices_.output == Output::RawFile;
    if (!file || where.empty() || WritesToStandardOutput()) {
        return std::nullopt;
    }
    std::optional<PrintOutcome> refused;
    // Nothing may take the project's place, not even through a link; nor the report's,
    // which is written first and would then be written over by the labels.
    if (!doc_.FilePath.empty() && IsSameFile(where, doc_.FilePath)) {
        refused = Refused(where + " is the project file " + doc_.FilePath);
    } else if (choices_.report != PrintChoices::Report::None &&
               IsSamePlace(where, doc_.SummaryReportPath())) {
        refused = Refused(where + " is the summary report this run writes");
    }
    if (refused) {
        refused->AtOutput = true;
    }
    return refused;
}

std::optional<PrintOutcome> PrintPipeline::Check() const {
    const RunRequest& r = choices_.Run;
    PrintRefusal refusal =
        CheckPrintable(doc_.Samples.size(), r.BlankSamples, doc_.Analyses.size(), r.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        return Refused(RefusalText(refusal), refusal);
    }
    if (std::string why = Plan().Refusal(); !why.empty()) {
        return Refused(why);
    }
    if (Plan().LabelsToPrint() == 0) {
        // Analyses whose container counts are all 0 (or below): a run of no labels would
        // leave an empty document behind and look like success.
        return Refused("nothing to print: no analysis has a container");
    }
    if (!raw_) {
        // A bar code that cannot print readably at the destination's resolution.
        const int units = choices_.output == Output::PngPages
                              ? choices_.PngDpi
                              : PdfUnitsPerInch(renderer_->DotsPerInch());
        if (std::string why = renderer_->Refusal(units, units); !why.empty()) {
            return Refused(why);
        }
    }
    // A label carries a number of at most ten digits: a run past it would repeat the last.
    if (const RunNumbers n = Numbers(); n.Printed && n.Last > kMaxSequenceNumber) {
        return Refused("the sequence numbers would run from " + std::to_string(n.First) + " to " +
                       std::to_string(n.Last) + ", past the largest a label can carry (" +
                       std::to_string(kMaxSequenceNumber) + "): lower SeqStart");
    }
    return OutputRefusal();
}

bool PrintPipeline::WriteReport(const PrintHooks& hooks, std::string& why) {
    if (choices_.report == PrintChoices::Report::None) {
        return true;
    }
    std::tm now{};
    std::time_t t = std::time(nullptr);
    localtime_r(&t, &now);
    std::string error;
    // Kept so that a run that does not print everything can put the report back.
    const std::string path = doc_.SummaryReportPath();
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::string bytes, readError;
        reportKept_ = ReadFile(path, bytes, readError);
        if (reportKept_) {
            reportBefore_ = std::move(bytes);
        }
    } else {
        reportKept_ = true;
    }
    if (doc_.WriteSummaryReport(choices_.report == PrintChoices::Report::Replace, now, error,
                                choices_.Run.BlankAnalyses)) {
        reportWritten_ = true;
        return true;
    }
    if (choices_.ReportRequired) {
        why = "the summary report could not be written: " + error + "; nothing was printed";
        return false;
    }
    if (hooks.ReportFailed) {
        hooks.ReportFailed(doc_.SummaryReportPath(), error);
    }
    return true;
}

std::string PrintPipeline::PutReportBack() {
    const std::string path = doc_.SummaryReportPath();
    if (!reportWritten_) {
        return {};
    }
    reportWritten_ = false;
    if (reportKept_ && !reportBefore_) {
        std::error_code ec;
        if (std::filesystem::remove(path, ec) || !ec) {
            return "the summary report " + path + " was removed again";
        }
    } else if (reportKept_) {
        SaveFile file(path);
        if (file.Open() && file.Write(*reportBefore_) && file.Commit()) {
            return "the summary report " + path + " was put back as it was";
        }
    }
    return "the summary report " + path + " could not be put back as it was";
}

PrintOutcome PrintPipeline::Execute(DrawnOutput& drawn, const PrintHooks& hooks) {
    if (auto refused = Check()) {
        return *refused;
    }
    if (choices_.output == Output::Printer) {
        if (std::string why = AskBeforeSending(choices_.Destination, hooks.Warning); !why.empty()) {
            return Refused(why);
        }
    }
    // The report comes before the first label.
    if (std::string why; !WriteReport(hooks, why)) {
        return Refused(why);
    }

    bool stopped = false;
    RunProgress progress = StopOnRequest(hooks, stopped);
    PrintOutcome o = raw_ ? Raw(hooks, progress, stopped) : Drawn(drawn, hooks, progress, stopped);
    // A report must not claim labels that were not printed.
    if (o.status == Status::Stopped || o.status == Status::Failed) {
        if (std::string said = PutReportBack(); !said.empty()) {
            if (!o.Problem.empty() && o.Problem.back() == '.') {
                o.Problem += " T" + said.substr(1) + ".";  // "the summary report ..."
            } else {
                o.Problem += "; " + said;
            }
            o.Window.Report = said;
        }
    }
    return o;
}

PrintOutcome PrintPipeline::Raw(const PrintHooks& hooks, const RunProgress& progress,
                                bool& stopped) {
    PrintOutcome o;
    o.Total = Plan().LabelsToPrint();
    const std::string& where = choices_.Destination;
    const bool toFile = choices_.output == Output::RawFile;
    std::unique_ptr<RawSink> sink;
    CupsRawSink* jobSink = nullptr;  // a job per label: it knows which the server completed
    if (WritesToStandardOutput()) {
        sink = std::make_unique<StreamRawSink>(STDOUT_FILENO, "standard output");
    } else if (toFile) {
        sink = std::make_unique<StoppableFileRawSink>(where, stopped);
    } else {
        // Waiting for room in the queue is where a stop is most likely asked for.
        QueueWaitNotice notice = [&hooks, &stopped](int64_t jobs) {
            if (hooks.WaitNotice && !hooks.WaitNotice(jobs)) {
                stopped = true;
            }
            return !stopped;
        };
        if (choices_.OneJob) {
            sink = std::make_unique<CupsOneJobSink>(where, JobTitle(), notice);
        } else {
            auto jobs = std::make_unique<CupsRawSink>(where, notice);
            jobSink = jobs.get();
            sink = std::move(jobs);
        }
    }
    RawRunResult result = renderer_->SendRaw(*sink, choices_.Driver, progress);
    if (!result.Ok() && !result.Refused && StopAsked(hooks)) {
        stopped = true;
    }
    // A stop that failed a label counts what arrived.
    o.Labels = stopped && !result.Ok() ? result.Sent : result.Labels;
    o.Window = {RunOutcome::Output::Raw,
                where,
                o.Total,
                result.Labels,
                result.Failed,
                result.Cancelled,
                false,
                {},
                {},
                {}};
    if (result.Refused) {
        return Refused(result.FirstError);
    }
    if (stopped) {
        o.status = Status::Stopped;
        o.Problem = toFile            ? LeftAtOutput(where)
                    : choices_.OneJob ? "the job was cancelled; nothing was printed"
                                      : "the labels sent are in the queue " + where;
        return o;
    }
    const std::string jobs = choices_.OneJob ? "one job" : Plural(result.Labels, "job");
    if (!result.Ok()) {
        // One account of the run, what failed and how far it got; no summary line beside it.
        o.status = Status::Failed;
        o.Problem = RawRunFailureText(result, sink->Destination());
        if (!toFile) {
            o.Queue = where;
        }
        o.Sent = result.Sent;
        o.FirstUnsent = result.FirstUnsent;
        o.LastOfRun = Plan().FirstPrinted() + Plan().LabelsToPrint();
        if (jobSink && jobSink->ServerGone()) {
            jobSink->ConfirmCompleted();  // in case it answers again
            o.ServerGone = true;
            o.LastConfirmed = Plan().FirstPrinted() + jobSink->ConfirmedCount();
        }
        return o;
    }
    o.Sent = result.Sent;
    o.Line = toFile ? "wrote " + Plural(result.Labels, "label") + " to " + sink->Destination()
                    : "sent " + Plural(result.Labels, "label") + " as " + jobs + " to " + where;
    return o;
}

PrintOutcome PrintPipeline::Drawn(DrawnOutput& drawn, const PrintHooks& hooks,
                                  const RunProgress& progress, bool& stopped) {
    PrintOutcome o;
    const PrintRun& plan = Plan();
    o.Total = plan.LabelsToPrint();
    const std::string& where = choices_.Destination;
    o.Window.Destination = where;
    o.Window.Total = o.Total;
    OutputResult out;
    switch (choices_.output) {
        case Output::PdfFile: {
            std::error_code ec;
            o.Window.output = RunOutcome::Output::Pdf;
            o.Window.OldFileKept = std::filesystem::exists(where, ec);
            out = drawn.PdfFile(*renderer_, where, progress);
            break;
        }
        case Output::PngPages:
            out = drawn.PngPages(*renderer_, where, choices_.PngDpi, progress);
            break;
        case Output::RawFile:
            o.status = Status::Failed;
            o.Problem = where + ": dot-matrix printer codes need a driver from 0 to 3";
            return o;
        case Output::Printer: {
            o.Window.output = RunOutcome::Output::Printer;
            o.Queue = where;
            const double length = plan.PageCount() > 0 ? plan.Page(1)->LengthInches : 0;
            CupsDocumentJob job(where, JobTitle(),
                                JobOptionsFor(where, LoadPrinterChoices(AppSettingsStore(), where),
                                              plan.IsContinuous(), length));
            out = job.Send([&](ByteStream& stream) {
                OutputResult written =
                    drawn.StreamPdf(*renderer_, stream, DestinationOrigin(where), progress);
                // A stop after the last page still comes before the document is closed.
                if (written.Ok && !written.Cancelled && StopAsked(hooks)) {
                    stopped = true;
                    written.Cancelled = true;
                }
                return written;
            });
            // A job cancelled at the server (cancel -a, the web page) while it was sent may
            // still have its document accepted, or refused at its close: asked once, it is
            // said as what it is.
            if (!out.Cancelled && job.Id() > 0 && out.Pages == plan.PageCount()) {
                const JobState now = AskJob(where, job.Id());
                if (now.state == JobState::State::Cancelled ||
                    now.state == JobState::State::Aborted) {
                    out.Ok = false;
                    out.Error = "job " + job.Name() + " was " + JobStateWord(now.state) +
                                " at the print server before it completed" +
                                (now.Message.empty() ? std::string() : ": " + now.Message);
                }
            }
            if (out.Ok) {
                o.JobId = job.Id();
                o.Job = job.Name();
            }
            break;
        }
    }
    if (!out.Ok && !out.Cancelled && StopAsked(hooks)) {
        stopped = true;
    }
    o.Labels = out.Labels;
    o.Pages = out.Pages;
    o.Window.Done = out.Labels;
    o.Window.Job = o.Job;
    if (stopped && (out.Cancelled || !out.Ok || out.Pages < plan.PageCount() || !o.Job.empty())) {
        o.status = Status::Stopped;
        o.Window.Cancelled = true;
        switch (choices_.output) {
            case Output::PdfFile:
                o.Problem = LeftAtOutput(where);
                break;
            case Output::PngPages:
                RemovePages(where);
                o.Problem = "the pages written were removed";
                break;
            case Output::RawFile:
            case Output::Printer:
                o.Problem = o.Job.empty() ? kCancelledAtServer
                                          : "the job " + o.Job + " was sent whole; `cancel " +
                                                o.Job + "` withdraws it";
                break;
        }
        return o;
    }
    if (!out.Ok) {
        o.status = Status::Failed;
        o.Problem = out.Error;
        if (choices_.output == Output::Printer && o.JobId == 0 &&
            AskQueue(where).answer == QueueState::Answer::NoServer) {
            // "Broken pipe" says nothing of where the labels are.
            o.ServerGone = true;
            o.Problem = "the print server " + PrintServerName() + " stopped answering after " +
                        std::to_string(out.Labels) + " of " + Plural(o.Total, "label") +
                        "; the job's document was never closed, so it prints nothing; check " +
                        "the queue (lpstat -W completed -o " + where + ") before printing again";
        }
        o.Window.Error = o.Problem;
        return o;
    }
    // A job handed to the server is queued, not printed: following it tells the end.
    o.Line = (o.Job.empty() ? "printed " : "sent ") + Plural(out.Labels, "label") + " on " +
             Plural(out.Pages, "page") + " to " + where +
             (o.Job.empty() ? std::string() : " as job " + o.Job);
    return o;
}

std::string AskBeforeSending(const std::string& queue,
                             const std::function<void(const std::string&)>& warning) {
    // One question before the run instead of a failed job, or one per label.
    QueueState state = AskQueue(queue);
    if (std::string why = QueueRefusalText(queue, state); !why.empty()) {
        return why;
    }
    if (std::string said = QueueWarningText(queue, state); !said.empty() && warning) {
        warning(said);
    }
    return {};
}

PrintOutcome SendDocumentToQueue(const std::string& queue, const std::string& title,
                                 const DocumentWriter& write, const PrintHooks& hooks) {
    if (std::string why = AskBeforeSending(queue, hooks.Warning); !why.empty()) {
        return Refused(why);
    }
    bool stopped = false;
    RunProgress progress = StopOnRequest(hooks, stopped);
    CupsDocumentJob job(
        queue, title,
        JobOptionsFor(queue, LoadPrinterChoices(AppSettingsStore(), queue), false, 0));
    OutputResult out = job.Send([&](ByteStream& stream) { return write(stream, progress); });
    PrintOutcome o;
    o.Queue = queue;
    o.Pages = out.Pages;
    if (out.Cancelled) {
        o.status = Status::Stopped;
        o.Problem = kCancelledAtServer;
    } else if (!out.Ok) {
        o.status = Status::Failed;
        o.Problem = out.Error;
    } else {
        o.JobId = job.Id();
        o.Job = job.Name();
    }
    return o;
}

JobState FollowJob(const std::string& queue, int jobId,
                   const std::function<bool(const JobState&)>& notice,
                   std::chrono::milliseconds poll) {
    // A server that does not answer a few times in a row is given up on.
    constexpr int kTries = 5;
    int failures = 0;
    for (;;) {
        JobState state = AskJob(queue, jobId);
        if (!state.Error.empty()) {
            if (++failures >= kTries) {
                return state;
            }
        } else {
            failures = 0;
            if (state.Ended()) {
                if (notice) {
                    notice(state);
                }
                return state;
            }
        }
        if (notice && !notice(state)) {
            return state;
        }
        std::this_thread::sleep_for(poll);
    }
}

std::string JobEndText(const std::string& job, const JobState& state) {
    if (!state.Error.empty()) {
        return "job " + job + ": its state could not be asked: " + state.Error;
    }
    std::string text = "job " + job + " " + JobStateWord(state.state);
    if (state.state != JobState::State::Completed && !state.Message.empty()) {
        text += ": " + state.Message;
    }
    return text;
}

}  // namespace vintrel
