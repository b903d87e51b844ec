// vintrel-batch print: a project's labels to a PDF, a CUPS printer, PNG pages, or raw
// dot-matrix jobs, as the program's print run makes them.

#include "batch/BatchCommand.h"
#include "batch/OutputGuard.h"
#include "batch/ProjectReading.h"
#include "batch/ProjectWarnings.h"
#include "batch/RunOptions.h"
#include "batch/StopSignal.h"
#include "labels/CLabelLayout.h"
#include "labels/qt/QtTextMeasure.h"
#include "labels/qt/RunFonts.h"
#include "labels/Symbology.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"
#include "platform/SettingsStore.h"
#include "platform/FileIo.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"
#include "printing/Calibration.h"
#include "printing/CupsQueue.h"
#include "printing/CupsRawSink.h"
#include "printing/PrintOptions.h"
#include "printing/PrintPipeline.h"
#include "printing/PrintRefusal.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PageOutput.h"
#include "printing/qt/QtDrawnOutput.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vintrel::batch {
namespace {

// Prints a project's labels to a PDF, PNG pages, a raw dot-matrix file or a print queue, or only
// shows the plan. Run calls four steps in order: ReadOptions, ReadProject, ChooseOutput and
// CheckRun. Each leaves its findings in the fields below for the next step (request_, doc_ and
// layout_, then choices_ with raw_ and runDriver_, then pipeline_), and returns kGoOn or the
// status that ends the command. Then come the warnings and the --strict refusal, and either the
// dry-run plan or the run itself. Signals are caught before the run, and its outcome is reported,
// following the print job with --wait.
constexpr const char* kName = "print";

// A run larger than this needs --max-labels: a typo of a few zeros must not start a run of days.
constexpr int64_t kDefaultMaxLabels = 100000;

// The run's plan on stdout, for --dry-run: nothing is written or sent. The symbology is
// named when it is not Code 39, so a Code 39 run's plan reads as it always has.
int PrintPlan(const PrintPipeline& pipeline, int32_t rawDriver, uint64_t across,
              const std::string& barCode) {
    // Everything printed here comes from the pipeline's plan; nothing is drawn or sent.
    const PrintRun& run = pipeline.Plan();
    const uint64_t labels = run.LabelsToPrint();
    std::printf("labels: %llu\n", (unsigned long long)labels);
    if (rawDriver >= 0) {
        std::printf("raw jobs: %llu (driver %d, one job per label)\n", (unsigned long long)labels,
                    int(rawDriver));
    } else {
        std::printf("%s: %llu\n", run.IsContinuous() ? "pages" : "sheets",
                    (unsigned long long)run.PageCount());
    }
    // Numbers that are printed with First equal to Last on a run of several labels mean one number
    // repeated on every label. Numbers are zero-padded to eight digits, so 42 prints as 00000042.
    if (const RunNumbers numbers = pipeline.Numbers(); !numbers.Printed) {
        std::printf("sequence numbers: none\n");
    } else if (numbers.First == numbers.Last && labels > 1) {
        std::printf("sequence numbers: %08lld on every label\n", (long long)numbers.First);
    } else {
        std::printf("sequence numbers: %08lld to %08lld\n", (long long)numbers.First,
                    (long long)numbers.Last);
    }
    if (!barCode.empty()) {
        std::printf("bar code: %s\n", barCode.c_str());
    }
    if (!run.IsContinuous() && rawDriver < 0) {
        // A sheet run's last slot is turned into a row and column, counted from 1. With 3 across,
        // FirstSlot 1 and 7 labels on the last sheet, slot 7 gives row (6 / 3) + 1 = 3 and column
        // (6 % 3) + 1 = 1.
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

// "FROM-TO" (or one number) of label positions from 1, FROM not above TO.
bool ParseLabelRange(const std::string& text, uint64_t& from, uint64_t& to) {
    auto number = [](const std::string& t, uint64_t& v) {
        // Digits only, at most 18 of them, so stoull cannot overflow; zero is refused, because
        // positions count from 1.
        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        v = std::stoull(t);
        return v >= 1;
    };
    // A text without a dash, such as "5", sets FROM and TO both to 5. In "1-2-3", the part after
    // the first dash still holds a dash and is refused. "28-15" is refused because FROM is above
    // TO.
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
    // The shared pointer lets every copy of the returned callback share one last-printed time. It
    // starts at the clock's epoch, so the first call prints at once.
    auto last = std::make_shared<Clock::time_point>();
    bool tty = isatty(STDERR_FILENO);
    return [queue, last, tty](int64_t jobs) {
        auto now = Clock::now();
        if (tty) {
            // \r with ESC[K returns to the start of the line and clears it, so a terminal shows
            // one line that is rewritten on each call.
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
        // Returning false asks the caller to stop waiting, which happens once a stop signal has
        // arrived.
        return StopSignal() == 0;
    };
}

// Run() is the run's steps in order; each step returns kGoOn to let the next one come, or
// the exit status that ends the command there.
class PrintCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override;
    int Run() override;

private:
    // The value steps return to let Run go on; Run ends on any other value, including a success
    // status.
    static constexpr int kGoOn = -1;

    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    // The options that need no project: date and time, offsets, the label range.
    int ReadOptions();
    // The project, the run's label type and the options that depend on it.
    int ReadProject();
    // Raw or drawn, where the labels go, and the options that need a certain destination.
    int ChooseOutput();
    // What the pipeline refuses, in the command line's words.
    int CheckRun();
    // Labels that will come out wrong: said once each, and the run goes on.
    void SayWarnings();
    // --dry-run: the plan on stdout, nothing written or sent.
    int DryRun();
    // Ctrl-C, SIGTERM and SIGHUP (and SIGXFSZ, SIGPIPE for a file or a pipe) from here on
    // stop the run between labels.
    void CatchSignals();
    // The run itself, with progress on a terminal.
    PrintOutcome Execute();
    // The outcome's line (stdout, or stderr when stdout holds the codes) and the exit status.
    int SayOutcome(const PrintOutcome& outcome);
    // --wait: follows the job to its end; the outcome's line waits for it.
    int Wait(const PrintOutcome& outcome);

    CLI::App* command_ = nullptr;
    std::string project_, summary_;
    RunOptions run_;
    int driver_ = -1;
    int64_t startRow_ = 1, startColumn_ = 1;
    int type_ = -1;
    int64_t maxLabels_ = kDefaultMaxLabels;
    bool firstLabel_ = false;
    bool compact_ = false;
    std::string offsetX_, offsetY_, labels_;
    bool oneJob_ = false;
    bool acceptDamaged_ = false;
    std::string symbology_;
    double waitTimeout_ = 0;

    // What the steps find out, in the order they find it.
    RunRequest request_;
    CalibrationOffsets givenOffsets_;
    uint64_t rangeTo_ = 0;
    AppSettings settings_;
    std::unique_ptr<CSampleDoc> doc_;
    std::unique_ptr<CLabelLayout> layout_;
    PrintChoices choices_;
    // runDriver_ holds the driver the pipeline settles on, which may differ from driver_, the one
    // the user asked for.
    int32_t runDriver_ = PrintOptions::kWindowsDriver;
    bool raw_ = false;
    std::unique_ptr<PrintPipeline> pipeline_;
};

void PrintCommand::Declare(CLI::App& command) {
    command_ = &command;
    AddFileArgument(command, project_, "project file");

    DeclareRunOptions(
        command, run_,
        {"Where the labels go (one of)", "page-0001.png",
         "labels for N samples written in by hand, 0 to 100 (default 0)",
         "labels for N analyses written in by hand, 0 to 100 (default 0)",
         "the sampling date on the labels, as it is to print (up to 8 characters, e.g. "
         "12/15/26); without it the labels carry a write-in blank",
         "the sampling time on the labels (up to 5 characters, e.g. 09:30); without it a "
         "write-in blank",
         "show the plan (labels, pages, sequence numbers, last slot) and write or send nothing",
         true});
    command
        .add_option("--wait-timeout", waitTimeout_,
                    "with --wait: give up waiting after SECONDS (the job stays in the queue; "
                    "exit 1)")
        ->type_name("SECONDS")
        ->check(CLI::Range(1.0, 31536000.0))
        ->needs("--wait");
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
        .add_flag("--compact", compact_,
                  "write a smaller PDF (about an eighth smaller, compressed harder) more slowly")
        ->disable_flag_override();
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
        .add_flag("--accept-damaged", acceptDamaged_,
                  "print a damaged project (one that ends early, or has lines the program "
                  "cannot read) with what could be read, warning about what is missing")
        ->disable_flag_override();
    command
        .add_option("--symbology", symbology_,
                    "the bar code's symbology for this run: code39, code128, datamatrix or qr "
                    "(default: the one chosen in Tools > Options, else code39)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"code39", "code128", "datamatrix", "qr"}, CLI::ignore_case));
}

// The steps run through member-function pointers in their fixed order, since each relies on the
// fields the earlier ones set.
int PrintCommand::Run() {
    for (int (PrintCommand::*step)() : {&PrintCommand::ReadOptions, &PrintCommand::ReadProject,
                                        &PrintCommand::ChooseOutput, &PrintCommand::CheckRun}) {
        if (int status = (this->*step)(); status != kGoOn) {
            return status;
        }
    }
    SayWarnings();
    // This comes after the warnings and before --dry-run, so --strict refuses a dry run too.
    if (int status = StrictRefusal(run_.Strict, "nothing was printed"); status != kExitOk) {
        return status;
    }
    if (run_.DryRun) {
        return DryRun();
    }
    // Signals are caught only once every check has passed and a real run is about to start.
    CatchSignals();
    return SayOutcome(Execute());
}

int PrintCommand::ReadOptions() {
    request_.BlankSamples = uint64_t(run_.BlankSamples);
    request_.BlankAnalyses = uint64_t(run_.BlankAnalyses);
    if (!ReadDateTime(*command_, run_, request_.DateText, request_.TimeText)) {
        return UsageError(kName, kDateTimeRefusal);
    }
    // Each tuple pairs an option with a copy of its text and the field it fills. An offset that is
    // not given stays unset here, and ChooseOutput then leaves the pipeline's own offset alone.
    for (auto [option, text, value] :
         {std::tuple{"--offset-x", offsetX_, &givenOffsets_.XInches},
          std::tuple{"--offset-y", offsetY_, &givenOffsets_.YInches}}) {
        if (Has(option) && !ParseOffset(text, *value)) {
            return UsageError(kName, std::string(option) +
                                         " takes inches from -0.50 to 0.50 with at most two "
                                         "decimals, e.g. 0.05 or -0.1");
        }
    }
    // A report of the whole run beside a part of it would claim labels nobody printed.
    if (firstLabel_ && !summary_.empty()) {
        return UsageError(kName,
                          "--summary reports the whole run; it is not written when "
                          "--first-label prints one label");
    }
    if (Has("--labels")) {
        uint64_t rangeFrom = 0;
        if (!ParseLabelRange(labels_, rangeFrom, rangeTo_)) {
            return UsageError(kName,
                              "--labels takes FROM-TO, label numbers of the run from 1 "
                              "with FROM not above TO, e.g. 15-28");
        }
        if (!summary_.empty()) {
            return UsageError(kName,
                              "--summary reports the whole run; it is not written when "
                              "--labels prints part of it");
        }
        // The range becomes zero-based: "15-28" gives RangeFirst 14 and RangeCount 14. rangeTo_ is
        // kept for CheckRun, which compares it with the run's length.
        request_.RangeFirst = rangeFrom - 1;
        request_.RangeCount = rangeTo_ - rangeFrom + 1;
    }
    return kGoOn;
}

int PrintCommand::ReadProject() {
    settings_.LoadSettings(AppSettingsStore());
    doc_ = std::make_unique<CSampleDoc>(settings_);
    CSampleDoc& doc = *doc_;
    if (int status =
            ReadProjectFile(project_, doc, acceptDamaged_ ? OnDamage::Accept : OnDamage::Refuse,
                            "nothing was printed (--accept-damaged prints what was read)");
        status != kExitOk) {
        return status;
    }
    // An explicit --symbology wins over the symbology stored in the settings.
    request_.BarCodeSymbology =
        Has("--symbology") ? *ParseSymbology(symbology_) : ChosenSymbology(settings_);

    if (Has("--png")) {
        // A directory that already holds page images is refused, so the new pages cannot mix with
        // the old ones.
        if (std::string old = OldPage(run_.Png, "page-"); !old.empty()) {
            return Refuse(kName, "--png " + run_.Png + " already holds page images (" + old +
                                     "): give an empty or a new directory");
        }
    }

    // The type changes only the document in memory; the file on disk keeps the project's own type.
    if (type_ >= 0) {
        doc.SetLabelType(type_);
    }
    layout_ = std::make_unique<CLabelLayout>(doc.GetLabelType());
    const CLabelLayout& layout = *layout_;
    const std::string typeName = "label type " + std::to_string(doc.GetLabelType());
    // The layout has no rows down on continuous stock, which makes start places meaningless there.
    // On a laser sheet, --driver is refused instead.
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
        // CLI11 only limits these to 1..1000000; the sheet itself sets the real bound. With 3
        // columns across, --start-column 4 is refused here.
        if (startRow_ > layout.Down() || startColumn_ > layout.Across()) {
            return UsageError(kName, "the sheet of " + typeName + " has " +
                                         Plural(uint64_t(layout.Down()), "row") + " and " +
                                         Plural(uint64_t(layout.Across()), "column") +
                                         ": --start-row 1 to " + std::to_string(layout.Down()) +
                                         ", --start-column 1 to " +
                                         std::to_string(layout.Across()));
        }
    }
    return kGoOn;
}

int PrintCommand::ChooseOutput() {
    const CLabelLayout& layout = *layout_;
    PrintOptions options;
    options.SetSheetLayout(layout.Down(), layout.Across());
    options.Open(settings_);
    // These are set after Open(settings_), so they are what GetStartSlot and IsFirstLabelOnly see.
    options.StartRow = int32_t(startRow_);
    options.StartColumn = int32_t(startColumn_);
    options.RangeMode = firstLabel_ ? 1 : 0;
    request_.StartSlot = options.GetStartSlot();
    request_.FirstLabelOnly = options.IsFirstLabelOnly();

    PrintChoices& choices = choices_;
    // The first output given wins, in the order pdf, png, raw, then the printer; the destination
    // is chosen in the same order.
    choices.output = Has("--pdf")   ? PrintChoices::Output::PdfFile
                     : Has("--png") ? PrintChoices::Output::PngPages
                     : Has("--raw") ? PrintChoices::Output::RawFile
                                    : PrintChoices::Output::Printer;
    choices.Destination = Has("--pdf")   ? run_.Pdf
                          : Has("--png") ? run_.Png
                          : Has("--raw") ? run_.Raw
                                         : run_.Printer;

    // Continuous stock goes out as raw printer codes unless the driver is 4; a PDF or PNG
    // can only hold drawn labels, so there the remembered driver gives way to drawing.
    const bool continuous = options.IsContinuous();
    const bool drawnTarget = Has("--pdf") || Has("--png");
    // Only a driver from 0 to 3 given explicitly is refused. Without --driver, the remembered
    // driver is passed to RunDriver together with the drawn output.
    if (continuous && drawnTarget && driver_ >= 0 && driver_ != PrintOptions::kWindowsDriver) {
        return UsageError(kName, "driver " + std::to_string(driver_) +
                                     " sends printer codes: use --printer or --raw, or "
                                     "--driver 4 to draw the labels");
    }
    runDriver_ = PrintPipeline::RunDriver(
        continuous, driver_ >= 0 ? int32_t(driver_) : options.DriverIndex, choices.output);
    // A run is raw only on continuous stock with a driver other than 4, the one that draws.
    raw_ = continuous && runDriver_ != PrintOptions::kWindowsDriver;
    if (Has("--raw") && !raw_) {
        return UsageError(kName, continuous ? "--raw writes printer codes; driver 4 draws labels"
                                            : "--raw writes dot-matrix printer codes; label type " +
                                                  std::to_string(doc_->GetLabelType()) +
                                                  " is a laser sheet");
    }
    // Each option from here on is refused unless its destination and run kind match what its help
    // promises.
    if (oneJob_ && !(raw_ && Has("--printer"))) {
        return UsageError(kName,
                          "--one-job sends a raw run to a printer as one job: it needs "
                          "--printer and a dot-matrix driver from 0 to 3");
    }
    if (compact_ && (raw_ || Has("--png"))) {
        return UsageError(kName,
                          "--compact compresses a PDF: it needs --pdf, or --printer with a "
                          "laser sheet or driver 4");
    }
    if (run_.Wait && (raw_ || !Has("--printer"))) {
        return UsageError(kName,
                          "--wait follows the print job of drawn labels: it needs --printer "
                          "and a laser sheet or driver 4");
    }
    choices.Driver = runDriver_;
    choices.OneJob = oneJob_;
    // The pipeline gets its own copy of the request, so this is the point where request_ must be
    // final.
    choices.Run = request_;
    if (Has("--offset-x")) {
        choices.OffsetX = givenOffsets_.XInches;
    }
    if (Has("--offset-y")) {
        choices.OffsetY = givenOffsets_.YInches;
    }
    choices.PngDpi = run_.Dpi;
    if (!summary_.empty()) {
        choices.report =
            summary_ == "replace" ? PrintChoices::Report::Replace : PrintChoices::Report::Append;
        choices.ReportRequired = true;
    }
    return kGoOn;
}

int PrintCommand::CheckRun() {
    const std::string& project = project_;
    // The pipeline is built once here, and DryRun, Execute and SayOutcome all use this same
    // instance.
    pipeline_ = std::make_unique<PrintPipeline>(*doc_, choices_);
    const PrintPipeline& pipeline = *pipeline_;
    const PrintRun& plan = pipeline.Plan();
    const std::optional<PrintOutcome> refused = pipeline.Check();
    // Nothing to label is said in the command line's words, not the window's.
    if (refused && refused->refusal != PrintRefusal::None) {
        return Failure(project + " has no " +
                       (refused->refusal == PrintRefusal::NoSamples ? "samples" : "analyses"));
    }
    // This is a problem at the output path, reported under --pdf or else --raw.
    if (refused && refused->AtOutput) {
        return Refuse(kName, (Has("--pdf") ? "--pdf " : "--raw ") + refused->Problem);
    }
    for (const char* option : {"--pdf", "--raw"}) {
        const std::string& output = std::string(option) == "--pdf" ? run_.Pdf : run_.Raw;
        // why is declared in the if statement itself, and InputAtOutput runs only for an option
        // that was given.
        if (std::string why; Has(option) && !(why = InputAtOutput(output, project)).empty()) {
            return Refuse(kName, std::string(option) + " " + output + " " + why);
        }
    }
    if (!summary_.empty()) {
        const std::string report = doc_->SummaryReportPath();
        if (std::string why = InputAtOutput(report, project); !why.empty()) {
            return Refuse(kName, "the summary report " + report + " " + why);
        }
    }
    // Printer codes on a terminal garble it and print nothing.
    if (pipeline.WritesToStandardOutput() && !run_.DryRun && isatty(STDOUT_FILENO)) {
        return Refuse(kName,
                      "--raw - writes printer codes to standard output, which is a terminal: "
                      "redirect it to a file or a pipe");
    }
    // This is checked against the whole run: a run of 20 labels refuses --labels 15-28.
    if (Has("--labels") && plan.LabelCount() < rangeTo_) {
        return Failure(project + ": the run has " + Plural(plan.LabelCount(), "label") +
                       "; --labels " + labels_ + " goes past its end");
    }
    if (refused) {
        return Failure(project + ": " + refused->Problem);
    }
    const uint64_t labels = plan.LabelsToPrint();
    // LabelsToPrint counts the labels after --labels or --first-label: 250000 labels with the
    // default limit of 100000 are refused.
    if (labels > uint64_t(maxLabels_)) {
        return UsageError(kName, project + ": the run has " + Plural(labels, "label") +
                                     ", more than --max-labels " + std::to_string(maxLabels_) +
                                     " allows; raise --max-labels to print it");
    }
    if (!summary_.empty() && IsSameFile(doc_->SummaryReportPath(), project)) {
        return Refuse(kName, "the summary report " + doc_->SummaryReportPath() +
                                 " is the project file " + project);
    }
    return kGoOn;
}

void PrintCommand::SayWarnings() {
    const CLabelLayout& layout = *layout_;
    // A PDF's labels need a few font files, not the whole font database. Before the first
    // text is measured; PNG pages keep the fonts' rendering as the system configures it.
    if (!raw_ && (Has("--pdf") || Has("--printer"))) {
        // The four faces the layout uses are the only fonts the run loads.
        UseRunFontsOnly({layout.ProjectFont().face, layout.CaptionFont().face,
                         layout.ValueFont().face, layout.NumberFont().face});
    }
    std::string fileBytes, readError;
    // Warnings about the type come only when --type replaces the project's own type.
    if (type_ >= 0) {
        for (const std::string& warning : TypeWarnings(*doc_, project_)) {
            Warning(warning);
        }
    }
    if (Has("--symbology")) {
        for (const std::string& warning : SymbologyWarnings(*doc_, project_, symbology_)) {
            Warning(warning);
        }
    }
    // The project file is read again for the warnings that need its bytes; if that read fails,
    // those warnings are skipped and the run still goes on.
    if (ReadFile(project_, fileBytes, readError)) {
        const QtTextMeasure measure;  // raw codes print characters, not drawn text
        for (const std::string& warning :
             ProjectWarnings(*doc_, project_, fileBytes, request_.DateText, request_.TimeText,
                             raw_ ? nullptr : &measure, request_.BarCodeSymbology)) {
            Warning(warning);
        }
    }
}

int PrintCommand::DryRun() {
    // The queue is asked as the run would ask it: a plan for a queue that refuses the run is
    // no plan.
    if (Has("--printer")) {
        // A non-empty answer means the queue would refuse the run, so the plan is refused too. Its
        // warnings are passed on as they come.
        if (std::string why = AskBeforeSending(
                run_.Printer, [](const std::string& warning) { Warning(warning); });
            !why.empty()) {
            return Failure(why);
        }
    }
    // A drawn run whose resolution is known now is refused as the run would refuse it.
    if (!raw_ && !Has("--printer")) {
        // PNG pages use --dpi and a PDF uses kPdfDpi. A printer's resolution is known only when
        // sending, so a printer run is not checked here.
        const int planDpi = Has("--png") ? run_.Dpi : kPdfDpi;
        if (std::string why = pipeline_->Renderer().Refusal(planDpi, planDpi); !why.empty()) {
            return Failure(why);
        }
    }
    // -1 marks a drawn run for PrintPlan. The count across turns the last slot into a row and a
    // column.
    return PrintPlan(*pipeline_, raw_ ? runDriver_ : -1, uint64_t(layout_->Across()),
                     PlanBarCode(*doc_, request_.BarCodeSymbology, Has("--symbology")));
}

void PrintCommand::CatchSignals() {
    // A printer run is stopped only by the usual signals; a file or pipe output also takes SIGXFSZ
    // and SIGPIPE as a stop.
    CatchStopSignals(Has("--printer") ? StopOutput::Other : StopOutput::FileOrPipe);
}

PrintOutcome PrintCommand::Execute() {
    // The report says the run's date and time as the labels do.
    doc_->SetDateText(request_.DateText);
    doc_->SetTimeText(request_.TimeText);
    PrintHooks hooks;
    // The hooks connect the pipeline to this command: progress, the queue-wait notice, warnings on
    // stderr, and StopAsked, which is polled between labels.
    hooks.Progress = Progress("label");
    hooks.WaitNotice = WaitNotice(run_.Printer);
    hooks.Warning = [](const std::string& warning) { Warning(warning); };
    hooks.StopAsked = [] { return StopSignal() != 0; };
    QtDrawnOutput drawn(compact_ ? PdfCompression::Compact : PdfCompression::Fast);
    PrintOutcome outcome;
    {
        // A raw run's own message box text would repeat what the lines below say.
        CollectingReporter quiet;
        ScopedReporter scoped(quiet);
        outcome = pipeline_->Execute(drawn, hooks);
    }
    // Clears the progress line a terminal kept rewriting, so the outcome line starts clean.
    if (isatty(STDERR_FILENO)) {
        std::fputs("\r\033[K", stderr);
    }
    return outcome;
}

int PrintCommand::SayOutcome(const PrintOutcome& outcome) {
    switch (outcome.status) {
        case PrintOutcome::Status::Refused:
            return Failure(outcome.Problem);
        case PrintOutcome::Status::Stopped:
            return Stopped(outcome.Labels, pipeline_->Plan().LabelsToPrint(), "label",
                           outcome.Problem);
        case PrintOutcome::Status::Failed:
            // After a lost server, only completed jobs count as printed. The resume range starts
            // after the last confirmed label: LastConfirmed 40 and LastOfRun 100 suggest --labels
            // 41-100.
            if (!outcome.Queue.empty() && outcome.FirstUnsent > 0 && outcome.ServerGone) {
                // A server that went away may lose jobs it had accepted: only the ones it
                // completed are known to be printed.
                const uint64_t first = pipeline_->Plan().FirstPrinted();
                return Failure(Format(
                    "%s The server confirmed %s; check the queue (lpstat -W completed -o %s) "
                    "before printing the rest with --labels %llu-%llu",
                    outcome.Problem.c_str(),
                    outcome.LastConfirmed > first
                        ? Format("labels up to number %llu as printed",
                                 (unsigned long long)outcome.LastConfirmed)
                              .c_str()
                        : "none of the labels as printed",
                    outcome.Queue.c_str(), (unsigned long long)outcome.LastConfirmed + 1,
                    (unsigned long long)outcome.LastOfRun));
            }
            // Without a lost server, the jobs sent are kept, and the rest starts at FirstUnsent:
            // 37 of a run ending at 100 gives --labels 37-100.
            if (!outcome.Queue.empty() && outcome.FirstUnsent > 0) {
                // A raw run to a queue keeps what went: the line says how to finish it.
                return Failure(Format("%s Print the rest with --labels %llu-%llu",
                                      outcome.Problem.c_str(),
                                      (unsigned long long)outcome.FirstUnsent,
                                      (unsigned long long)outcome.LastOfRun));
            }
            return Failure(outcome.Problem);
        case PrintOutcome::Status::Printed:
            break;
    }
    // With --raw -, stdout carries only printer codes, so the outcome line goes to stderr.
    if (pipeline_->WritesToStandardOutput()) {
        // Standard output holds the printer codes and nothing else.
        std::fprintf(stderr, "vintrel-batch: %s\n", outcome.Line.c_str());
        return kExitOk;
    }
    // Waiting needs a job id from the queue; without one, the line is printed at once.
    if (run_.Wait && outcome.JobId > 0) {
        return Wait(outcome);
    }
    std::printf("%s\n", outcome.Line.c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

int PrintCommand::Wait(const PrintOutcome& outcome) {
    // Standard output says "printed" only once the printer has completed the job.
    return WaitForJob(outcome, waitTimeout_,
                      "printed " + Plural(outcome.Labels, "label") + " on " +
                          Plural(outcome.Pages, "page") + " to " + outcome.Queue);
}

CommandRegistrar reg({kName,
                      "print FILE.prj (--pdf FILE | --printer QUEUE | --raw FILE | --png DIR "
                      "[--dpi N]) [--driver 0..4] [--start-row R --start-column C] "
                      "[--first-label] [--blank-samples N] [--blank-analyses N] "
                      "[--summary replace|append] [--date TEXT] [--time TEXT] [--offset-x IN] "
                      "[--offset-y IN] [--labels FROM-TO] [--one-job] [--wait] "
                      "[--wait-timeout SECONDS] [--type N] [--max-labels N] [--symbology NAME] "
                      "[--accept-damaged] [--strict] [--compact] [--dry-run]",
                      "print the project's labels", Make<PrintCommand>, true});

}  // namespace
}  // namespace vintrel::batch
