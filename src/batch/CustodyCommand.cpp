// vintrel-batch custody: the project's chain-of-custody form (samples, analyses, preservatives
// and container counts, with the custody signature rows) to a PDF, a CUPS queue or PNG pages,
// drawn from the same project as its labels.

#include "batch/BatchCommand.h"
#include "batch/OutputGuard.h"
#include "batch/ProjectReading.h"
#include "batch/ProjectWarnings.h"
#include "batch/RunOptions.h"
#include "batch/StopSignal.h"
#include "custody/CustodyForm.h"
#include "custody/CustodyRecords.h"
#include "custody/qt/CustodyOutput.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/PrintRefusal.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "custody";
// Reads the project and builds a CustodyForm from it and the run options. It then sends the form
// to at most one drawn target and writes the form's container records as CSV or JSON when asked.
class CustodyCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override;
    int Run() override;

private:
    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    // Writes the records as CSV or JSON to path, or to standard output for "-".
    bool WriteData(const std::string& path, const std::string& bytes, const char* option);

    // Set in Declare and read by Has; Run depends on Declare having been called on the same
    // subcommand.
    CLI::App* command_ = nullptr;
    std::string project_;
    RunOptions run_;
    std::string csv_, json_;
};

// The same text names the group in DeclareRunOptions and in get_option_group below, so the two
// must stay equal.
constexpr const char* kTargetGroup = "Where the form goes (one of)";

void CustodyCommand::Declare(CLI::App& command) {
    command_ = &command;
    AddFileArgument(command, project_, "project file");
    // The texts are this command's wording for the shared run options, from the target group's
    // title and a sample PNG page name to the dry-run description.
    DeclareRunOptions(
        command, run_,
        {kTargetGroup, "custody-0001.png",
         "N empty sample rows to write in, 0 to 100 (default 0), as many as the labels' blank "
         "samples",
         "N empty analysis columns to write in, 0 to 100 (default 0)",
         "the sampling date of every sample, as on the labels (e.g. 12/15/26); without it the "
         "cells are left to write in",
         "the sampling time of every sample (e.g. 09:30); without it the cells are left to "
         "write in",
         "show the pages, rows and total containers, and write or send nothing"});
    // The data alone needs no form.
    command.get_option_group(kTargetGroup)->require_option(0, 1);
    // Data options sit outside the target group, so they can go with or without a drawn form.
    command
        .add_option("--csv", csv_,
                    "the custody record as CSV into FILE (- for standard output): one line per "
                    "container, its number as the bar code carries it")
        ->type_name("FILE");
    command
        .add_option("--json", json_,
                    "the custody record as JSON into FILE (- for standard output): the project, "
                    "the checklist and every container")
        ->type_name("FILE");
}

bool CustodyCommand::WriteData(const std::string& path, const std::string& bytes,
                               const char* option) {
    // "-" writes to stdout and flushes at once, so a closed pipe shows up here as a failure and
    // not as a lost tail.
    if (path == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
            std::fflush(stdout) != 0) {
            Failure(std::string(option) + " -: standard output: write failed");
            return false;
        }
        return true;
    }
    // Open, Write and Commit short-circuit: the first failing step's Error is reported and nothing
    // after it is tried.
    SaveFile save(path);
    if (!save.Open() || !save.Write(bytes) || !save.Commit()) {
        Failure(path + ": " + save.Error());
        return false;
    }
    return true;
}

int CustodyCommand::Run() {
    CustodyRequest request;
    request.BlankSamples = uint64_t(run_.BlankSamples);
    request.BlankAnalyses = uint64_t(run_.BlankAnalyses);
    // A date or time that ReadDateTime will not take is a usage error before the project is read.
    if (!ReadDateTime(*command_, run_, request.DateText, request.TimeText)) {
        return UsageError(kName, kDateTimeRefusal);
    }
    // --wait follows a print job, and only the printer target makes one.
    if (run_.Wait && !Has("--printer")) {
        return UsageError(kName, "--wait follows the form's print job: it needs --printer");
    }
    const bool drawn = Has("--pdf") || Has("--printer") || Has("--png");
    // With no drawn target and no data, the run would produce nothing.
    if (!drawn && !Has("--csv") && !Has("--json")) {
        return UsageError(kName,
                          "give where the form goes (--pdf, --printer or --png) or where its data "
                          "goes (--csv, --json)");
    }
    // The PDF must not land on the project or another input; InputAtOutput gives the reason when
    // it would.
    if (std::string why; Has("--pdf") && !(why = InputAtOutput(run_.Pdf, project_)).empty()) {
        return Refuse(kName, "--pdf " + run_.Pdf + " " + why);
    }
    // Both on stdout would mix two formats in one stream.
    if (Has("--csv") && Has("--json") && csv_ == "-" && json_ == "-") {
        return Refuse(kName, "--csv and --json cannot both write to standard output");
    }
    // "-" names no file, so it cannot collide with the project or the PDF.
    for (const auto& [option, path] : {std::pair{"--csv", &csv_}, std::pair{"--json", &json_}}) {
        if (!Has(option) || *path == "-") {
            continue;
        }
        if (IsSamePlace(*path, project_)) {
            return Refuse(kName, std::string(option) + " " + *path + " is the project file " +
                                     project_);
        }
        if (Has("--pdf") && IsSamePlace(*path, run_.Pdf)) {
            return Refuse(kName, std::string(option) + " " + *path + " is the --pdf file");
        }
    }
    // A csv_ of "-" is skipped here; both being "-" was refused above.
    if (Has("--csv") && Has("--json") && csv_ != "-" && IsSamePlace(csv_, json_)) {
        return Refuse(kName, "--csv and --json name the same file " + csv_);
    }
    if (Has("--png")) {
        // Refused when the directory already holds "custody-" pages, so new pages are never mixed
        // with the pages of an earlier run.
        if (std::string old = OldPage(run_.Png, "custody-"); !old.empty()) {
            return Refuse(kName, "--png " + run_.Png + " already holds form pages (" + old +
                                     "): give an empty or a new directory");
        }
    }

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    // A damaged project refuses the run, and the refusal ends in "nothing was printed".
    if (int status = ReadProjectFile(project_, doc, OnDamage::Refuse, "nothing was printed");
        status != kExitOk) {
        return status;
    }
    // Gets both the project's counts and the requested blank counts, so the refusal depends on
    // blanks as well as real rows.
    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), request.BlankSamples,
                                          doc.Analyses.size(), request.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        return Failure(project_ + " has no " +
                       (refusal == PrintRefusal::NoSamples ? "samples" : "analyses") +
                       ": the form would be empty");
    }
    // localtime_r fills the caller's tm rather than a shared static buffer; the printed date is
    // local time.
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    request.PrintedDate = CustodyPrintedDate(now);
    CustodyForm form(doc, request);

    // What the form cuts at its cells, said once each; the form is still made.
    for (const CustodyCut& cut : CustodyCutTexts(form)) {
        // Each cut goes through Warning and so is counted, which the strict check below relies on.
        Warning("the custody form cuts the " + cut.Field + " \"" + ShownText(cut.Text) +
                "\" at the edge of its cell");
    }

    // Asked after the last warning and before anything is written, so --strict leaves no output
    // behind.
    if (int status = StrictRefusal(run_.Strict, "nothing was printed"); status != kExitOk) {
        return status;
    }
    if (run_.DryRun) {
        std::printf("pages: %llu (%s of %s)\n", (unsigned long long)form.PageCount(),
                    Plural(form.PageSets(), "page set").c_str(),
                    Plural(form.PagesPerSet(), "page").c_str());
        std::printf("rows: %s, %s\n", Plural(doc.Samples.size(), "sample").c_str(),
                    Plural(request.BlankSamples, "blank row").c_str());
        // Spelled out because Plural is given a singular, and "analysis" takes the irregular
        // plural "analyses".
        std::printf("columns: %s, %s\n",
                    (std::to_string(doc.Analyses.size()) +
                     (doc.Analyses.size() == 1 ? " analysis" : " analyses"))
                        .c_str(),
                    Plural(request.BlankAnalyses, "blank column").c_str());
        std::printf("total containers: %llu\n", (unsigned long long)form.GrandTotal());
        std::printf("labels with the blanks: %llu\n", (unsigned long long)form.RunLabels());
        // The flush result turns a failed write to stdout into a failure instead of a success.
        return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
    }

    // The summary lines go to stderr when the data goes to standard output.
    FILE* said = csv_ == "-" || json_ == "-" ? stderr : stdout;
    // The container count in the summary lines is the form's grand total.
    const std::string containers = Plural(form.GrandTotal(), "container");
    int status = kExitOk;
    if (!drawn) {
        // Only the data.
    } else if (Has("--printer")) {
        // Signals are caught only on the printer path, where a job goes out page by page; a stop
        // reports the pages sent out of the form's page count.
        CatchStopSignals();
        PrintHooks hooks;
        hooks.Progress = Progress("page");
        // Forwards to the batch Warning, so print-time warnings reach stderr and the count.
        hooks.Warning = [](const std::string& warning) { Warning(warning); };
        const PrintOutcome outcome = PrintCustodyToQueue(form, run_.Printer, hooks);
        // Refused and Failed both end the run with the outcome's problem text; only Printed goes
        // on.
        switch (outcome.status) {
            case PrintOutcome::Status::Refused:
            case PrintOutcome::Status::Failed:
                return Failure(outcome.Problem);
            case PrintOutcome::Status::Stopped:
                return Stopped(outcome.Pages, form.PageCount(), "page", outcome.Problem);
            case PrintOutcome::Status::Printed:
                break;
        }
        std::fprintf(said, "printed the custody form (%s, %s) to %s as job %s\n",
                     Plural(outcome.Pages, "page").c_str(), containers.c_str(),
                     run_.Printer.c_str(), outcome.Job.c_str());
        std::fflush(said);
        // The job's final status is kept rather than returned, so the CSV and JSON are still
        // written.
        status = FollowToEnd(outcome, run_.Wait);
    } else {
        // Neither --printer nor --pdf means --png here, because drawn is true.
        const std::string& target = Has("--pdf") ? run_.Pdf : run_.Png;
        const OutputResult out =
            Has("--pdf") ? CustodyToPdf(form, run_.Pdf) : CustodyToPng(form, run_.Png, run_.Dpi);
        if (!out.Ok) {
            return Failure(out.Error);
        }
        std::fprintf(said, "printed the custody form (%s, %s) to %s\n",
                     Plural(out.Pages, "page").c_str(), containers.c_str(), target.c_str());
    }

    // The data comes after the form, so a failed print or drawing leaves no data files.
    if (Has("--csv") || Has("--json")) {
        const std::vector<CustodyRecord> records = CustodyRecords(form);
        const std::string count = Plural(records.size(), "container record");
        if (Has("--csv")) {
            // WriteData has already printed the failure line, so only the status is returned.
            if (!WriteData(csv_, CustodyCsv(records), "--csv")) {
                return kExitFailure;
            }
            std::fprintf(said, "wrote %s to %s\n", count.c_str(),
                         csv_ == "-" ? "standard output" : csv_.c_str());
        }
        if (Has("--json")) {
            if (!WriteData(json_, CustodyJson(form, records, {}), "--json")) {
                return kExitFailure;
            }
            std::fprintf(said, "wrote %s to %s\n", count.c_str(),
                         json_ == "-" ? "standard output" : json_.c_str());
        }
    }
    // A failed flush of the summary stream is a failure even when the print succeeded; otherwise
    // the printer's status is kept.
    if (std::fflush(said) != 0) {
        return Failure("standard output: write failed");
    }
    return status;
}

const CommandRegistrar kRegistrar({kName,
                                   "custody FILE.prj [--pdf FILE | --printer QUEUE | --png DIR "
                                   "[--dpi N]] [--csv FILE|-] [--json FILE|-] "
                                   "[--blank-samples N] [--blank-analyses N] "
                                   "[--date TEXT] [--time TEXT] [--wait] [--strict] [--dry-run]",
                                   "print the project's chain-of-custody form",
                                   Make<CustodyCommand>, true});

}  // namespace
}  // namespace vintrel::batch
