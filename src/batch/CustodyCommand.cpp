// vintrel-batch custody: the project's chain-of-custody form (samples, analyses, preservatives
// and container counts, with the custody signature rows) to a PDF, a CUPS queue or PNG pages,
// drawn from the same project as its labels.

#include "batch/BatchCommand.h"
#include "batch/OutputGuard.h"
#include "batch/ProjectReading.h"
#include "batch/ProjectWarnings.h"
#include "batch/RunOptions.h"
#include "batch/StopSignal.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "custody/CustodyForm.h"
#include "printing/PrintRefusal.h"
#include "custody/qt/CustodyOutput.h"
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
class CustodyCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override;
    int Run() override;

private:
    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    CLI::App* command_ = nullptr;
    std::string project_;
    RunOptions run_;
};

void CustodyCommand::Declare(CLI::App& command) {
    command_ = &command;
    AddFileArgument(command, project_, "project file");
    DeclareRunOptions(
        command, run_,
        {"Where the form goes (one of)", "custody-0001.png",
         "N empty sample rows to write in, 0 to 100 (default 0), as many as the labels' blank "
         "samples",
         "N empty analysis columns to write in, 0 to 100 (default 0)",
         "the sampling date of every sample, as on the labels (e.g. 12/15/26); without it the "
         "cells are left to write in",
         "the sampling time of every sample (e.g. 09:30); without it the cells are left to "
         "write in",
         "show the pages, rows and total containers, and write or send nothing"});
}

int CustodyCommand::Run() {
    CustodyRequest request;
    request.BlankSamples = uint64_t(run_.BlankSamples);
    request.BlankAnalyses = uint64_t(run_.BlankAnalyses);
    if (!ReadDateTime(*command_, run_, request.DateText, request.TimeText)) {
        return UsageError(kName, kDateTimeRefusal);
    }
    if (run_.Wait && !Has("--printer")) {
        return UsageError(kName, "--wait follows the form's print job: it needs --printer");
    }
    if (std::string why; Has("--pdf") && !(why = InputAtOutput(run_.Pdf, project_)).empty()) {
        return Refuse(kName, "--pdf " + run_.Pdf + " " + why);
    }
    if (Has("--png")) {
        if (std::string old = OldPage(run_.Png, "custody-"); !old.empty()) {
            return Refuse(kName, "--png " + run_.Png + " already holds form pages (" + old +
                                     "): give an empty or a new directory");
        }
    }

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    if (int status = ReadProjectFile(project_, doc, OnDamage::Refuse, "nothing was printed");
        status != kExitOk) {
        return status;
    }
    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), request.BlankSamples,
                                          doc.Analyses.size(), request.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        return Failure(project_ + " has no " +
                       (refusal == PrintRefusal::NoSamples ? "samples" : "analyses") +
                       ": the form would be empty");
    }
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    request.PrintedDate = CustodyPrintedDate(now);
    CustodyForm form(doc, request);

    // What the form cuts at its cells, said once each; the form is still made.
    for (const CustodyCut& cut : CustodyCutTexts(form)) {
        Warning("the custody form cuts the " + cut.Field + " \"" + ShownText(cut.Text) +
                "\" at the edge of its cell");
    }

    if (int status = StrictRefusal(run_.Strict, "nothing was printed"); status != kExitOk) {
        return status;
    }
    if (run_.DryRun) {
        std::printf("pages: %llu (%s of %s)\n", (unsigned long long)form.PageCount(),
                    Plural(form.PageSets(), "page set").c_str(),
                    Plural(form.PagesPerSet(), "page").c_str());
        std::printf("rows: %s, %s\n", Plural(doc.Samples.size(), "sample").c_str(),
                    Plural(request.BlankSamples, "blank row").c_str());
        std::printf("columns: %s, %s\n",
                    (std::to_string(doc.Analyses.size()) +
                     (doc.Analyses.size() == 1 ? " analysis" : " analyses"))
                        .c_str(),
                    Plural(request.BlankAnalyses, "blank column").c_str());
        std::printf("total containers: %llu\n", (unsigned long long)form.GrandTotal());
        std::printf("labels with the blanks: %llu\n", (unsigned long long)form.RunLabels());
        return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
    }

    const std::string containers = Plural(form.GrandTotal(), "container");
    if (Has("--printer")) {
        CatchStopSignals();
        PrintHooks hooks;
        hooks.Progress = Progress("page");
        hooks.Warning = [](const std::string& warning) { Warning(warning); };
        const PrintOutcome outcome = PrintCustodyToQueue(form, run_.Printer, hooks);
        switch (outcome.status) {
            case PrintOutcome::Status::Refused:
            case PrintOutcome::Status::Failed:
                return Failure(outcome.Problem);
            case PrintOutcome::Status::Stopped:
                return Stopped(outcome.Pages, form.PageCount(), "page", outcome.Problem);
            case PrintOutcome::Status::Printed:
                break;
        }
        std::printf("printed the custody form (%s, %s) to %s as job %s\n",
                    Plural(outcome.Pages, "page").c_str(), containers.c_str(), run_.Printer.c_str(),
                    outcome.Job.c_str());
        std::fflush(stdout);
        return FollowToEnd(outcome, run_.Wait);
    }
    const std::string& target = Has("--pdf") ? run_.Pdf : run_.Png;
    const OutputResult out =
        Has("--pdf") ? CustodyToPdf(form, run_.Pdf) : CustodyToPng(form, run_.Png, run_.Dpi);
    if (!out.Ok) {
        return Failure(out.Error);
    }
    std::printf("printed the custody form (%s, %s) to %s\n", Plural(out.Pages, "page").c_str(),
                containers.c_str(), target.c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar({kName,
                                   "custody FILE.prj (--pdf FILE | --printer QUEUE | --png DIR "
                                   "[--dpi N]) [--blank-samples N] [--blank-analyses N] "
                                   "[--date TEXT] [--time TEXT] [--wait] [--strict] [--dry-run]",
                                   "print the project's chain-of-custody form",
                                   Make<CustodyCommand>, true});

}  // namespace
}  // namespace vintrel::batch
