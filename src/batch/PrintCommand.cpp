// vintrel-batch print: a project's labels to a PDF, a CUPS printer, PNG pages, or raw
// dot-matrix jobs, as the program's print run makes them.

#include "batch/BatchCommand.h"
#include "batch/ProjectWarnings.h"
#include "batch/StopSignal.h"
#include "labels/CLabelLayout.h"
#include "labels/Symbology.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"
#include "platform/SettingsStore.h"
#include "platform/FileIo.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"
#include "printing/Calibration.h"
#include "printing/CupsRawSink.h"
#include "printing/FileRawSink.h"
#include "printing/PrintOptions.h"
#include "printing/PrintRefusal.h"
#include "printing/RawJob.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PageOutput.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "print";

// Blank samples and blank analyses: the pages' counters run from 0 to 100.
constexpr long long kMaxBlanks = 100;
// A run larger than this needs --max-labels: a typo of a few zeros must not start a run of days.
constexpr int64_t kDefaultMaxLabels = 100000;
// The largest sequence number a label can carry.
constexpr int64_t kMaxSequenceNumber = 2147483647;

std::string Plural(unsigned long long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Progress for a person watching (only when stderr is a terminal), and the place where a
// run stops between two labels when Ctrl-C or SIGTERM came.
PageProgress Progress(const char* what) {
    const bool terminal = isatty(STDERR_FILENO);
    return [what, terminal](uint64_t done, uint64_t total) {
        if (terminal) {
            std::fprintf(stderr, "\r%s %llu of %llu", what, (unsigned long long)done,
                         (unsigned long long)total);
            if (done == total || StopSignal() != 0) {
                std::fputs("\r\033[K", stderr);
            }
            std::fflush(stderr);
        }
        return StopSignal() == 0;
    };
}

// A raw file that a stopped run leaves as it was: the labels written so far are thrown away
// instead of being put in the file's place.
class StoppableFileRawSink : public FileRawSink {
public:
    using FileRawSink::FileRawSink;

protected:
    bool DoFinish(std::string& error) override {
        if (StopSignal() != 0) {
            error = "stopped";
            return false;
        }
        return FileRawSink::DoFinish(error);
    }
};

// Says how far a stopped run got and what became of its output; the exit status.
int Stopped(uint64_t done, uint64_t total, const std::string& what) {
    std::fprintf(stderr, "vintrel-batch: stopped by %s after %llu of %llu labels; %s\n",
                 StopSignalName(StopSignal()), (unsigned long long)done, (unsigned long long)total,
                 what.c_str());
    return 128 + StopSignal();
}

// What a stopped run left at an output path. A FIFO or a device is written into as the run
// goes (it cannot be replaced at the end), so its reader already has part of the run.
std::string LeftAtOutput(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
        return path + " received only part of the run";
    }
    return path + " was left as it was";
}

// Removes the page images a stopped run wrote into dir (it held none before the run).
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

// A page image of an earlier run in dir ("page-0001.png"), or empty: old pages left beside
// a shorter new run would pass for part of it.
std::string OldPage(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("page-", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".png") == 0) {
            return name;
        }
    }
    return {};
}

// The run's plan on stdout, for --dry-run: nothing is written or sent. The symbology is
// named when it is not Code 39, so a Code 39 run's plan reads as it always has.
int PrintPlan(const RunRenderer& renderer, int32_t rawDriver, bool numbered, uint64_t across,
              Symbology symbology) {
    const PrintRun& run = renderer.Run();
    const uint64_t labels = run.LabelsToPrint();
    std::printf("labels: %llu\n", (unsigned long long)labels);
    if (rawDriver >= 0) {
        std::printf("raw jobs: %llu (driver %d, one job per label)\n", (unsigned long long)labels,
                    int(rawDriver));
    } else {
        std::printf("%s: %llu\n", run.IsContinuous() ? "pages" : "sheets",
                    (unsigned long long)run.PageCount());
    }
    if (numbered) {
        const int64_t first = run.Input().SeqStart;
        std::printf("sequence numbers: %08lld to %08lld\n", (long long)first,
                    (long long)(first + int64_t(labels) - 1));
    } else {
        std::printf("sequence numbers: none\n");
    }
    if (symbology != Symbology::Code39) {
        std::printf("bar code: %s\n", SymbologyTitle(symbology));
    }
    if (!run.IsContinuous() && rawDriver < 0) {
        if (auto last = run.Page(run.PageCount())) {
            const uint64_t slot = last->FirstSlot + last->LabelCount - 1;
            std::printf("last label: sheet %llu, row %llu, column %llu\n",
                        (unsigned long long)run.PageCount(),
                        (unsigned long long)((slot - 1) / across + 1),
                        (unsigned long long)((slot - 1) % across + 1));
        }
    }
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

bool ToCp1252(const std::string& utf8, std::string& out) {
    return Utf8ToCp1252(utf8, out);
}

// "FROM-TO" (or one number) of label positions from 1, FROM not above TO.
bool ParseLabelRange(const std::string& text, uint64_t& from, uint64_t& to) {
    auto number = [](const std::string& t, uint64_t& v) {
        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        v = std::stoull(t);
        return v >= 1;
    };
    size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return number(text, from) && number(text, to);
    }
    return number(text.substr(0, dash), from) && number(text.substr(dash + 1), to) && from <= to;
}

// While a full print server is waited for: a line when the wait begins and then every ten
// seconds, or one line kept up to date on a terminal.
QueueWaitNotice WaitNotice(const std::string& queue) {
    using Clock = std::chrono::steady_clock;
    auto last = std::make_shared<Clock::time_point>();
    bool tty = isatty(STDERR_FILENO);
    return [queue, last, tty](int64_t jobs) {
        auto now = Clock::now();
        if (tty) {
            std::fprintf(stderr, "\r\033[Kwaiting for \"%s\" to print: %lld jobs ahead",
                         queue.c_str(), (long long)jobs);
            std::fflush(stderr);
        } else if (now - *last >= std::chrono::seconds(10)) {
            std::fprintf(stderr,
                         "vintrel-batch: the print server takes no more jobs for now; waiting "
                         "for \"%s\" to print (%lld jobs ahead)\n",
                         queue.c_str(), (long long)jobs);
            *last = now;
        }
        return true;
    };
}

class PrintCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override;
    int Run() override;

private:
    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    CLI::App* command_ = nullptr;
    std::string project_, pdf_, printer_, raw_, png_, summary_, date_, time_;
    int dpi_ = 150;
    int driver_ = -1;
    int64_t startRow_ = 1, startColumn_ = 1;
    int blankSamples_ = 0, blankAnalyses_ = 0;
    int type_ = -1;
    int64_t maxLabels_ = kDefaultMaxLabels;
    bool firstLabel_ = false;
    bool dryRun_ = false;
    std::string offsetX_, offsetY_, labels_;
    bool oneJob_ = false;
    std::string symbology_;
};

void PrintCommand::Declare(CLI::App& command) {
    command_ = &command;
    AddFileArgument(command, project_, "project file");

    // Where the labels go: exactly one of these.
    CLI::Option_group* target = command.add_option_group("Where the labels go (one of)");
    target->add_option("--pdf", pdf_, "a PDF file")->type_name("FILE");
    target->add_option("--printer", printer_, "a CUPS queue")->type_name("QUEUE");
    target->add_option("--raw", raw_, "dot-matrix printer codes into FILE (or a device)")
        ->type_name("FILE");
    CLI::Option* png =
        target->add_option("--png", png_, "one PNG image per page in DIR (page-0001.png, ...)")
            ->type_name("DIR");
    target->require_option(1);

    command.add_option("--dpi", dpi_, "the PNG pages' resolution, 30 to 1200 (default 150)")
        ->type_name("N")
        ->check(CLI::Range(30, 1200))
        ->needs(png);
    command
        .add_option("--driver", driver_,
                    "dot-matrix stock only: 0 Epson 9-pin, 1 Epson 24-pin, 2 IBM Proprinter, "
                    "3 generic 9-pin, 4 drawn through the printer's driver (default: the last "
                    "driver chosen in the program, else 1)")
        ->type_name("0..4")
        ->check(CLI::Range(0, 4));
    command
        .add_option("--start-row", startRow_,
                    "laser sheets only: the row of the first sheet's first label, from 1 to the "
                    "sheet's rows (default 1)")
        ->type_name("R")
        ->check(CLI::Range(int64_t(1), int64_t(1000000)));
    command
        .add_option("--start-column", startColumn_,
                    "laser sheets only: its column, from 1 to the sheet's columns (default 1)")
        ->type_name("C")
        ->check(CLI::Range(int64_t(1), int64_t(1000000)));
    command.add_flag("--first-label", firstLabel_, "print only the run's first label")
        ->disable_flag_override();
    command
        .add_option("--blank-samples", blankSamples_,
                    "labels for N samples written in by hand, 0 to 100 (default 0)")
        ->type_name("N")
        ->check(CLI::Range(0, int(kMaxBlanks)));
    command
        .add_option("--blank-analyses", blankAnalyses_,
                    "labels for N analyses written in by hand, 0 to 100 (default 0)")
        ->type_name("N")
        ->check(CLI::Range(0, int(kMaxBlanks)));
    command
        .add_option("--summary", summary_,
                    "write the summary report beside the project before the first label: "
                    "replace it or append to it")
        ->type_name("replace|append")
        ->check(CLI::IsMember({"replace", "append"}));
    command
        .add_option("--type", type_,
                    "print on another label type than the project's (the file is not changed): "
                    "1 to 16 as 'vintrel-batch types' lists them, 0 the Test type")
        ->type_name("N")
        ->check(CLI::Range(0, 16));
    command
        .add_option("--max-labels", maxLabels_,
                    "refuse a run of more labels than N (default 100000)")
        ->type_name("N")
        ->check(CLI::Range(int64_t(1), std::numeric_limits<int64_t>::max()));
    command
        .add_flag("--dry-run", dryRun_,
                  "show the plan (labels, pages, sequence numbers, last slot) and write or "
                  "send nothing")
        ->disable_flag_override();
    command
        .add_option("--date", date_,
                    "the sampling date on the labels, as it is to print (up to 8 characters, "
                    "e.g. 12/15/26); without it the labels carry a write-in blank")
        ->type_name("TEXT");
    command
        .add_option("--time", time_,
                    "the sampling time on the labels (up to 5 characters, e.g. 09:30); "
                    "without it a write-in blank")
        ->type_name("TEXT");
    command
        .add_option("--offset-x", offsetX_,
                    "move everything drawn right by IN inches (left when negative), -0.5 to 0.5 "
                    "in hundredths; default: the offset stored for the destination "
                    "(vintrel-batch calibrate --save)")
        ->type_name("IN");
    command
        .add_option("--offset-y", offsetY_,
                    "move everything drawn down by IN inches (up when negative); default: the "
                    "offset stored for the destination")
        ->type_name("IN");
    command
        .add_option("--labels", labels_,
                    "print only labels FROM to TO of the run (counted from 1), each as the whole "
                    "run has it, starting at the start slot; no summary report")
        ->type_name("FROM-TO");
    command
        .add_flag("--one-job", oneJob_,
                  "a raw run to a printer goes as one job, the same bytes in the same order, "
                  "instead of a job per label")
        ->disable_flag_override();
    command
        .add_option("--symbology", symbology_,
                    "the bar code's symbology for this run: code39, code128, datamatrix or qr "
                    "(default: the one chosen in Tools > Options, else code39)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"code39", "code128", "datamatrix", "qr"}, CLI::ignore_case));
}

int PrintCommand::Run() {
    std::string error;
    const std::string& project = project_;
    RunRequest request;
    request.BlankSamples = uint64_t(blankSamples_);
    request.BlankAnalyses = uint64_t(blankAnalyses_);
    if ((Has("--date") && !ToCp1252(date_, request.DateText)) ||
        (Has("--time") && !ToCp1252(time_, request.TimeText))) {
        return UsageError(kName, "--date and --time take text that Windows-1252 can hold");
    }
    CalibrationOffsets givenOffsets;
    for (auto [option, text, value] : {std::tuple{"--offset-x", offsetX_, &givenOffsets.XInches},
                                       std::tuple{"--offset-y", offsetY_, &givenOffsets.YInches}}) {
        if (Has(option) && !ParseOffset(text, *value)) {
            return UsageError(kName, std::string(option) +
                                         " takes inches from -0.50 to 0.50 with at most two "
                                         "decimals, e.g. 0.05 or -0.1");
        }
    }
    uint64_t rangeFrom = 0, rangeTo = 0;
    if (Has("--labels")) {
        if (!ParseLabelRange(labels_, rangeFrom, rangeTo)) {
            return UsageError(kName,
                              "--labels takes FROM-TO, label numbers of the run from 1 "
                              "with FROM not above TO, e.g. 15-28");
        }
        if (!summary_.empty()) {
            return UsageError(kName,
                              "--summary reports the whole run; it is not written when "
                              "--labels prints part of it");
        }
        request.RangeFirst = rangeFrom - 1;
        request.RangeCount = rangeTo - rangeFrom + 1;
    }
    const long long row = startRow_, column = startColumn_;
    const long long driverOption = driver_;
    const long long dpi = dpi_;
    const std::string& summary = summary_;

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    if (!doc.ReadProject(project, error)) {
        return Failure(error);
    }
    request.BarCodeSymbology =
        Has("--symbology") ? *ParseSymbology(symbology_) : ChosenSymbology(settings);

    // Nothing may take the project's place, not even through a link.
    for (const char* output : {"--pdf", "--raw"}) {
        const std::string& path = std::string(output) == "--pdf" ? pdf_ : raw_;
        if (Has(output) && IsSameFile(path, project)) {
            return Refuse(kName,
                          std::string(output) + " " + path + " is the project file " + project);
        }
    }
    if (Has("--png")) {
        if (std::string old = OldPage(png_); !old.empty()) {
            return Refuse(kName, "--png " + png_ + " already holds page images (" + old +
                                     "): give an empty or a new directory");
        }
    }

    if (type_ >= 0) {
        doc.SetLabelType(type_);
    }
    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), request.BlankSamples,
                                          doc.Analyses.size(), request.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        return Failure(project + " has no " +
                       (refusal == PrintRefusal::NoSamples ? "samples" : "analyses"));
    }

    CLabelLayout layout(doc.GetLabelType());
    const std::string typeName = "label type " + std::to_string(doc.GetLabelType());
    if (layout.Down() == 0) {
        if (Has("--start-row") || Has("--start-column")) {
            return UsageError(kName,
                              "--start-row and --start-column choose a place on a laser "
                              "sheet; " +
                                  typeName + " is continuous stock");
        }
    } else {
        if (Has("--driver")) {
            return UsageError(
                kName, "--driver is for dot-matrix stock; " + typeName + " is a laser sheet");
        }
        if (startRow_ > layout.Down() || startColumn_ > layout.Across()) {
            return UsageError(kName, "the sheet of " + typeName + " has " +
                                         Plural(uint64_t(layout.Down()), "row") + " and " +
                                         Plural(uint64_t(layout.Across()), "column") +
                                         ": --start-row 1 to " + std::to_string(layout.Down()) +
                                         ", --start-column 1 to " +
                                         std::to_string(layout.Across()));
        }
    }
    PrintOptions options;
    options.SetSheetLayout(layout.Down(), layout.Across());
    options.Open(settings);
    options.StartRow = int32_t(row);
    options.StartColumn = int32_t(column);
    options.RangeMode = firstLabel_ ? 1 : 0;
    request.StartSlot = options.GetStartSlot();
    request.FirstLabelOnly = options.IsFirstLabelOnly();

    // Continuous stock goes out as raw printer codes unless the driver is 4; a PDF or PNG
    // can only hold drawn labels, so there the remembered driver gives way to drawing.
    bool continuous = options.IsContinuous();
    int32_t driver = PrintOptions::kWindowsDriver;
    if (continuous) {
        driver = driverOption >= 0 ? int32_t(driverOption) : options.DriverIndex;
        if (driver < 0) {
            driver = 1;  // a remembered driver outside the list: the usual default
        }
        bool drawnTarget = Has("--pdf") || Has("--png");
        if (drawnTarget && driver != PrintOptions::kWindowsDriver) {
            if (driverOption >= 0) {
                return UsageError(kName, "driver " + std::to_string(driver) +
                                             " sends printer codes: use --printer or --raw, or "
                                             "--driver 4 to draw the labels");
            }
            driver = PrintOptions::kWindowsDriver;
        }
    }
    bool raw = continuous && driver != PrintOptions::kWindowsDriver;
    if (Has("--raw") && !raw) {
        return UsageError(kName, continuous ? "--raw writes printer codes; driver 4 draws labels"
                                            : "--raw writes dot-matrix printer codes; label type " +
                                                  std::to_string(doc.GetLabelType()) +
                                                  " is a laser sheet");
    }

    if (oneJob_ && !(raw && Has("--printer"))) {
        return UsageError(kName,
                          "--one-job sends a raw run to a printer as one job: it needs "
                          "--printer and a dot-matrix driver from 0 to 3");
    }

    // The destination's stored offsets, unless given for this run. Raw jobs have no
    // positions to move; PNG pages are no destination and take only given offsets.
    if (!raw) {
        CalibrationOffsets stored;
        if (Has("--pdf")) {
            stored = LoadCalibration(AppSettingsStore(), kPdfDestination);
        } else if (Has("--printer")) {
            stored = LoadCalibration(AppSettingsStore(), printer_);
        }
        request.Offsets.XInches = Has("--offset-x") ? givenOffsets.XInches : stored.XInches;
        request.Offsets.YInches = Has("--offset-y") ? givenOffsets.YInches : stored.YInches;
    }

    RunRenderer renderer(doc, request);
    if (Has("--labels") && renderer.Run().LabelCount() < rangeTo) {
        return Failure(project + ": the run has " + Plural(renderer.Run().LabelCount(), "label") +
                       "; --labels " + labels_ + " goes past its end");
    }
    if (renderer.Run().LabelsToPrint() == 0) {
        // Analyses whose container counts are all 0 (or below): a run of no labels would
        // leave an empty document behind and look like success.
        return Failure(project + ": nothing to print: no analysis has a container");
    }
    const PrintRun& plan = renderer.Run();
    const uint64_t labels = plan.LabelsToPrint();
    if (labels > uint64_t(maxLabels_)) {
        return UsageError(kName, project + ": the run has " + Plural(labels, "label") +
                                     ", more than --max-labels " + std::to_string(maxLabels_) +
                                     " allows; raise --max-labels to print it");
    }
    // A label carries a number of at most ten digits: a run past it would repeat the last.
    const bool numbered = doc.GetSeqOn() != 0 || doc.GetBarCodeOn() != 0;
    const int64_t firstNumber = doc.GetSeqStart();
    const int64_t lastNumber = firstNumber + int64_t(labels) - 1;
    if (numbered && lastNumber > kMaxSequenceNumber) {
        return Failure(project + ": the sequence numbers would run from " +
                       std::to_string(firstNumber) + " to " + std::to_string(lastNumber) +
                       ", past the largest a label can carry (" +
                       std::to_string(kMaxSequenceNumber) + "): lower SeqStart");
    }
    if (!summary.empty() && IsSameFile(doc.SummaryReportPath(), project)) {
        return Refuse(kName, "the summary report " + doc.SummaryReportPath() +
                                 " is the project file " + project);
    }
    // Labels that will come out wrong: said once each, and the run goes on.
    std::string fileBytes, readError;
    if (ReadFile(project, fileBytes, readError)) {
        for (const std::string& warning :
             ProjectWarnings(doc, project, fileBytes, request.DateText, request.TimeText)) {
            Warning(warning);
        }
    }

    if (dryRun_) {
        // A drawn run whose resolution is known now is refused as the run would refuse it.
        if (!raw && !Has("--printer")) {
            const int planDpi = Has("--png") ? int(dpi) : kPdfDpi;
            if (std::string why = renderer.Refusal(planDpi, planDpi); !why.empty()) {
                return Failure(why);
            }
        }
        return PrintPlan(renderer, raw ? driver : -1, numbered, uint64_t(layout.Across()),
                         request.BarCodeSymbology);
    }

    CatchStopSignals();

    // One question before the run instead of a failed job per label.
    if (raw && Has("--printer")) {
        if (std::string problem = CheckRawQueue(printer_); !problem.empty()) {
            return Failure(problem);
        }
    }

    // The report comes before the first label, and its failure does not stop the run.
    if (!summary.empty()) {
        doc.SetDateText(request.DateText);
        doc.SetTimeText(request.TimeText);
        std::string reportError;
        std::tm now{};
        std::time_t t = std::time(nullptr);
        localtime_r(&t, &now);
        if (!doc.WriteSummaryReport(summary == "replace", now, reportError,
                                    request.BlankAnalyses)) {
            std::fprintf(stderr, "vintrel-batch: summary report not written: %s\n",
                         reportError.c_str());
        }
    }

    if (raw) {
        std::unique_ptr<RawSink> sink;
        if (Has("--raw")) {
            sink = std::make_unique<StoppableFileRawSink>(raw_);
        } else if (oneJob_) {
            std::string title = std::filesystem::path(project).filename().string() + " (" +
                                Plural(renderer.Run().LabelsToPrint(), "label") + ")";
            sink = std::make_unique<CupsOneJobSink>(printer_, title, WaitNotice(printer_));
        } else {
            sink = std::make_unique<CupsRawSink>(printer_, WaitNotice(printer_));
        }
        // The run's own message box text would repeat what the lines below say.
        CollectingReporter quiet;
        RawRunResult result;
        {
            ScopedReporter scoped(quiet);
            result = renderer.SendRaw(*sink, driver, Progress("label"));
        }
        if (StopSignal() != 0) {
            return Stopped(
                result.Labels, labels,
                Has("--raw") ? LeftAtOutput(raw_) : "the labels sent are in the queue " + printer_);
        }
        if (Has("--raw")) {
            if (!result.Ok()) {
                return Failure(RawRunFailureText(result, sink->Destination()));
            }
            std::printf("wrote %s to %s\n", Plural(result.Labels, "label").c_str(),
                        sink->Destination().c_str());
            return kExitOk;
        }
        if (isatty(STDERR_FILENO)) {
            std::fputs("\r\033[K", stderr);
        }
        if (!result.Ok()) {
            std::printf("sent %s as %s to %s (%llu failed: %s)\n",
                        Plural(result.Labels, "label").c_str(),
                        oneJob_ ? "one job" : Plural(result.Labels, "job").c_str(),
                        sink->Destination().c_str(), (unsigned long long)result.Failed,
                        result.FirstError.c_str());
            // The run already said what failed and where; this says how to finish it.
            uint64_t last = renderer.Run().FirstPrinted() + renderer.Run().LabelsToPrint();
            return Failure(Format("%s of %s reached %s; print the rest with --labels %llu-%llu",
                                  std::to_string(result.Sent).c_str(),
                                  Plural(result.Labels, "label").c_str(), printer_.c_str(),
                                  (unsigned long long)result.FirstUnsent,
                                  (unsigned long long)last));
        }
        std::printf("sent %s as %s to %s\n", Plural(result.Labels, "label").c_str(),
                    oneJob_ ? "one job" : Plural(result.Labels, "job").c_str(),
                    sink->Destination().c_str());
        return kExitOk;
    }

    const uint64_t pagesInRun = plan.PageCount();
    OutputResult out;
    std::string target;
    if (Has("--pdf")) {
        target = pdf_;
        out = PrintToPdf(renderer, target, Progress("label"));
    } else if (Has("--png")) {
        target = png_;
        out = PrintToPng(renderer, target, int(dpi), Progress("label"));
    } else {
        target = printer_;
        out = PrintToPrinter(renderer, target, Progress("label"));
    }
    if (StopSignal() != 0 && (out.Cancelled || out.Pages < pagesInRun)) {
        if (Has("--png")) {
            RemovePages(png_);
        }
        return Stopped(out.Labels, labels,
                       Has("--pdf")   ? LeftAtOutput(pdf_)
                       : Has("--png") ? "the pages written were removed"
                                      : "the job was abandoned");
    }
    if (!out.Ok) {
        return Failure(out.Error);
    }
    std::printf("printed %s on %s to %s\n", Plural(out.Labels, "label").c_str(),
                Plural(out.Pages, "page").c_str(), target.c_str());
    return kExitOk;
}

CommandRegistrar reg({kName,
                      "print FILE.prj (--pdf FILE | --printer QUEUE | --raw FILE | --png DIR "
                      "[--dpi N]) [--driver 0..4] [--start-row R --start-column C] "
                      "[--first-label] [--blank-samples N] [--blank-analyses N] "
                      "[--summary replace|append] [--date TEXT] [--time TEXT] [--offset-x IN] "
                      "[--offset-y IN] [--labels FROM-TO] [--one-job] [--type N] "
                      "[--max-labels N] [--symbology NAME] [--dry-run]",
                      "print the project's labels", Make<PrintCommand>, true});

}  // namespace
}  // namespace vintrel::batch
