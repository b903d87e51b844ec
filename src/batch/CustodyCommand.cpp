// vintrel-batch custody: the project's chain-of-custody form (samples, analyses, preservatives
// and container counts, with the custody signature rows) to a PDF, a CUPS queue or PNG pages,
// drawn from the same project as its labels.

#include "batch/BatchCommand.h"
#include "batch/ProjectWarnings.h"
#include "platform/Cp1252.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "printing/CustodyForm.h"
#include "printing/PrintRefusal.h"
#include "printing/qt/CustodyOutput.h"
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
constexpr int kMaxBlanks = 100;

std::string Plural(unsigned long long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A form page of an earlier run in dir, or empty: old pages beside a shorter new form would
// pass for part of it.
std::string OldPage(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("custody-", 0) == 0 && entry.path().extension() == ".png") {
            return name;
        }
    }
    return {};
}

class CustodyCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override;
    int Run() override;

private:
    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    CLI::App* command_ = nullptr;
    std::string project_, pdf_, printer_, png_, date_, time_;
    int dpi_ = 150;
    int blankSamples_ = 0, blankAnalyses_ = 0;
    bool dryRun_ = false;
};

void CustodyCommand::Declare(CLI::App& command) {
    command_ = &command;
    AddFileArgument(command, project_, "project file");
    CLI::Option_group* target = command.add_option_group("Where the form goes (one of)");
    target->add_option("--pdf", pdf_, "a PDF file")->type_name("FILE");
    target->add_option("--printer", printer_, "a CUPS queue")->type_name("QUEUE");
    CLI::Option* png =
        target->add_option("--png", png_, "one PNG image per page in DIR (custody-0001.png, ...)")
            ->type_name("DIR");
    target->require_option(1);
    command.add_option("--dpi", dpi_, "the PNG pages' resolution, 30 to 1200 (default 150)")
        ->type_name("N")
        ->check(CLI::Range(30, 1200))
        ->needs(png);
    command
        .add_option("--blank-samples", blankSamples_,
                    "N empty sample rows to write in, 0 to 100 (default 0), as many as the "
                    "labels' blank samples")
        ->type_name("N")
        ->check(CLI::Range(0, kMaxBlanks));
    command
        .add_option("--blank-analyses", blankAnalyses_,
                    "N empty analysis columns to write in, 0 to 100 (default 0)")
        ->type_name("N")
        ->check(CLI::Range(0, kMaxBlanks));
    command
        .add_option("--date", date_,
                    "the sampling date of every sample, as on the labels (e.g. 12/15/26); "
                    "without it the cells are left to write in")
        ->type_name("TEXT");
    command
        .add_option("--time", time_,
                    "the sampling time of every sample (e.g. 09:30); without it the cells are "
                    "left to write in")
        ->type_name("TEXT");
    command
        .add_flag("--dry-run", dryRun_,
                  "show the pages, rows and total containers, and write or send nothing")
        ->disable_flag_override();
}

int CustodyCommand::Run() {
    CustodyRequest request;
    request.BlankSamples = uint64_t(blankSamples_);
    request.BlankAnalyses = uint64_t(blankAnalyses_);
    if ((Has("--date") && !Utf8ToCp1252(date_, request.DateText)) ||
        (Has("--time") && !Utf8ToCp1252(time_, request.TimeText))) {
        return UsageError(kName, "--date and --time take text that Windows-1252 can hold");
    }
    if (Has("--pdf") && IsSameFile(pdf_, project_)) {
        return Refuse(kName, "--pdf " + pdf_ + " is the project file " + project_);
    }
    if (Has("--png")) {
        if (std::string old = OldPage(png_); !old.empty()) {
            return Refuse(kName, "--png " + png_ + " already holds form pages (" + old +
                                     "): give an empty or a new directory");
        }
    }

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    std::string error;
    if (!doc.ReadProject(project_, error)) {
        return Failure(error);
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

    if (dryRun_) {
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

    OutputResult out;
    std::string target;
    if (Has("--pdf")) {
        target = pdf_;
        out = CustodyToPdf(form, pdf_);
    } else if (Has("--png")) {
        target = png_;
        out = CustodyToPng(form, png_, dpi_);
    } else {
        target = printer_;
        out = SendCustodyToQueue(form, printer_);
    }
    if (!out.Ok) {
        return Failure(out.Error);
    }
    std::printf("printed the custody form (%s, %llu containers) to %s\n",
                Plural(out.Pages, "page").c_str(), (unsigned long long)form.GrandTotal(),
                target.c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar({kName,
                                   "custody FILE.prj (--pdf FILE | --printer QUEUE | --png DIR "
                                   "[--dpi N]) [--blank-samples N] [--blank-analyses N] "
                                   "[--date TEXT] [--time TEXT] [--dry-run]",
                                   "print the project's chain-of-custody form",
                                   Make<CustodyCommand>, true});

}  // namespace
}  // namespace vintrel::batch
