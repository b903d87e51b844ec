#pragma once
// One print run from the choices to the outcome, for the window and for vintrel-batch alike.
// The front ends gather the choices (a dialog, options), show progress and show the outcome;
// everything between is decided here, once:
//
//   - the refusals: nothing to label, a run of no labels, a range past the run's end,
//     sequence numbers past the largest a label can carry;
//   - raw printer codes or drawn pages, and the calibration offsets of the destination;
//   - a printer queue is asked before anything is sent: one that does not accept jobs (or
//     is not there, or whose server does not answer) refuses the run, a stopped one is
//     warned about;
//   - an output that would take the place of the project or of the summary report the run
//     writes is refused;
//   - the summary report, written before the first label;
//   - where the labels go: a PDF file, PNG pages, a raw file or standard output, one CUPS
//     job per raw label or one for the run, or one application/pdf CUPS job streamed page
//     by page as drawn;
//   - what became of the run: the final line names the job, a stopped run says what was
//     printed (a job stopped before its document was closed is cancelled at the server:
//     nothing prints), and the job can be followed until it ends.

#include "printing/CupsQueue.h"
#include "printing/CupsRawSink.h"
#include "printing/DrawnOutput.h"
#include "printing/PrintOptions.h"
#include "printing/PrintRefusal.h"
#include "printing/RunOutcome.h"
#include "printing/RunRenderer.h"
#include "project/CSampleDoc.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vintrel {

struct PrintChoices {
    enum class Output { Printer, PdfFile, RawFile, PngPages };
    Output output = Output::PdfFile;
    // The queue, the PDF or raw file, the PNG folder (UTF-8); for raw codes
    // PrintPipeline::kStandardOutput ("-") is standard output.
    std::string Destination;
    // Counts, start slot, range, date and time. Its offsets are not used: see OffsetX/Y.
    RunRequest Run;
    // The driver of a continuous-stock run (RunDriver); sheets are always drawn.
    int32_t Driver = PrintOptions::kWindowsDriver;
    bool OneJob = false;  // a raw run to a printer as one job
    enum class Report { None, Replace, Append };
    Report report = Report::None;
    // A report that cannot be written refuses the run before its first label (vintrel-batch:
    // a script must not take a run without its report for a whole one); otherwise
    // ReportFailed is told and the run goes on, as the window's run does.
    bool ReportRequired = false;
    // Offsets given for this run; the one not given is the destination's stored offset.
    std::optional<double> OffsetX, OffsetY;
    int PngDpi = 150;
};

struct PrintHooks {
    // Each label drawn or sent; false stops the run there.
    RunProgress Progress;
    // While a full print server is waited for (raw runs).
    QueueWaitNotice WaitNotice;
    // A warning that lets the run go on (a stopped printer).
    std::function<void(const std::string&)> Warning;
    // The summary report could not be written and the run goes on (not ReportRequired).
    std::function<void(const std::string& path, const std::string& error)> ReportFailed;
    // A stop asked for that Progress has not answered yet: a signal that made a write fail
    // (a closed pipe, a file-size limit), or came after the last label, before the job's
    // document was closed. True turns such a failure into a stop.
    std::function<bool()> StopAsked;
};

struct PrintOutcome {
    enum class Status {
        Printed,  // everything asked for went out
        Refused,  // nothing was done
        Failed,   // something went out, or nothing, and the rest failed
        Stopped,  // progress asked to stop
    };
    Status status = Status::Printed;
    PrintRefusal refusal =
        PrintRefusal::None;  // NoSamples, NoAnalyses: said in the front end's words
    // The summary line of a run that went out: "printed 48 labels on 4 pages to labels as job
    // labels-42", "sent 6 labels as 6 jobs to dots"; a failed raw run's count of what went.
    std::string Line;
    // Refused, Failed: why, in one line. Stopped: what became of the output ("nothing was
    // printed", "old.pdf was left as it was").
    std::string Problem;
    // Refused: the output is a file the run must not write over (the project, the summary
    // report); Problem names it ("site.rpt is the summary report this run writes").
    bool AtOutput = false;
    uint64_t Total = 0;   // labels the run was to print
    uint64_t Labels = 0;  // labels drawn or handed on
    uint64_t Sent = 0;    // raw runs: labels of Labels that reached the destination
    uint64_t Pages = 0;
    std::string Queue;  // a CUPS job's queue
    int JobId = 0;      // the drawn run's CUPS job, once its document was closed
    std::string Job;    // "labels-42"
    // A failed raw run: the first label (from 1, in the whole run) that did not go out, and
    // the last of the run, for a reprint of the rest.
    uint64_t FirstUnsent = 0;
    uint64_t LastOfRun = 0;
    // The print server stopped answering part-way (a printer run): what it had accepted may
    // be lost. A raw run's last label (in the whole run) whose job it confirmed as completed,
    // all before it too; FirstPrinted when none was.
    bool ServerGone = false;
    uint64_t LastConfirmed = 0;
    // What the window's message box says of a run that did not print everything.
    RunOutcome Window;
};

// The numbers a run's labels carry, as text or in the bar code.
struct RunNumbers {
    bool Printed = false;  // false: numbering is off, or the labels have no place for it
    int64_t First = 0;     // the first printed label's
    int64_t Last = 0;      // the last one's; First when every label carries the same
};

class PrintPipeline {
public:
    // The largest sequence number a label can carry.
    static constexpr int64_t kMaxSequenceNumber = 2147483647;
    // The raw-file destination that is standard output.
    static constexpr const char* kStandardOutput = "-";

    // The driver a run uses: sheets are drawn (4); on continuous stock the chosen driver,
    // Epson 24-pin (1) for one outside the list, and drawn labels for a PDF or PNG pages.
    static int32_t RunDriver(bool continuous, int32_t chosen, PrintChoices::Output output);

    // The document must outlive the pipeline (its label type is the one the run prints).
    PrintPipeline(const CSampleDoc& doc, PrintChoices choices);
    ~PrintPipeline();

    // Refuses what cannot be printed before anything is shown, asked or written; nothing when
    // the run may go.
    std::optional<PrintOutcome> Check() const;
    const PrintRun& Plan() const;
    const RunRenderer& Renderer() const { return *renderer_; }
    bool IsRaw() const { return raw_; }
    // The numbers the labels that print carry (a range starts with its place in the run).
    RunNumbers Numbers() const;
    // The raw codes go to standard output: the front end says its outcome elsewhere.
    bool WritesToStandardOutput() const;
    // "site.prj (42 labels)": a run's title in the print queue.
    std::string JobTitle() const;

    // Asks the queue, writes the report, sends the run. Check() first.
    PrintOutcome Execute(DrawnOutput& drawn, const PrintHooks& hooks);

private:
    PrintOutcome Drawn(DrawnOutput& drawn, const PrintHooks& hooks, const RunProgress& progress,
                       bool& stopped);
    PrintOutcome Raw(const PrintHooks& hooks, const RunProgress& progress, bool& stopped);
    // False with why when the run must not go on.
    bool WriteReport(const PrintHooks& hooks, std::string& why);
    // After a run that did not print everything: the report as it was before the run (the
    // old file, or none); what the outcome's Problem gains.
    std::string PutReportBack();
    std::optional<PrintOutcome> OutputRefusal() const;

    const CSampleDoc& doc_;
    PrintChoices choices_;
    bool raw_ = false;
    std::unique_ptr<RunRenderer> renderer_;
    // The summary report before this run wrote it: written, and its old bytes if it existed.
    bool reportWritten_ = false;
    std::optional<std::string> reportBefore_;
    bool reportKept_ = false;  // the old bytes could be read, so they can be put back
};

// Asks the queue once, before anything is sent to it: the line that refuses the job, or
// empty when it may go (a stopped queue's warning goes to warning).
std::string AskBeforeSending(const std::string& queue,
                             const std::function<void(const std::string&)>& warning);

// Writes a drawn document into out, calling progress after each part (a page, a label);
// progress answering false stops it there (OutputResult::Cancelled).
using DocumentWriter = std::function<OutputResult(ByteStream& out, const RunProgress& progress)>;

// A drawn document on US Letter that is not a label run (the custody form) to a queue, the
// way a run's drawn pages go: the queue asked first, one application/pdf job titled title
// streamed as write draws it, cancelled at the server when hooks.Progress stops it. The
// outcome's Pages, Queue, JobId and Job are set; its Line is the caller's to word.
PrintOutcome SendDocumentToQueue(const std::string& queue, const std::string& title,
                                 const DocumentWriter& write, const PrintHooks& hooks);

// Follows a job until it is completed, aborted or cancelled: told its state about every
// poll (and at once when it changes); answering false stops following (the job goes on).
JobState FollowJob(const std::string& queue, int jobId,
                   const std::function<bool(const JobState&)>& notice,
                   std::chrono::milliseconds poll = std::chrono::milliseconds(500));
// "job labels-42 completed"; "job labels-42 aborted: the printer is not responding".
std::string JobEndText(const std::string& job, const JobState& state);

}  // namespace vintrel
