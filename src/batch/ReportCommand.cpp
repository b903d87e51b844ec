// vintrel-batch report: writes a project's summary report beside it, as a print run does.

#include "batch/BatchCommand.h"
#include "batch/ProjectReading.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "report";

// Declare binds the options to the members below; Run then reads them.
class ReportCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        AddFileArgument(command, project_, "project file");
        command
            .add_flag("--append", append_, "add to the end of the report instead of replacing it")
            ->disable_flag_override();
        // The run's blank labels: a report written on its own then says what that run printed.
        command
            .add_option("--blank-analyses", blankAnalyses_,
                        "the run prints N blank analyses, 0 to 100: their labels follow each "
                        "sample's analyses and take sequence numbers (default 0)")
            ->type_name("N")
            ->check(CLI::Range(0, 100));
        command
            .add_option("--blank-samples", blankSamples_,
                        "the run prints N blank samples, 0 to 100; they come after every "
                        "sample, so the report's numbers stay as they are (default 0)")
            ->type_name("N")
            ->check(CLI::Range(0, 100));
    }
    int Run() override;

private:
    std::string project_;
    bool append_ = false;
    int blankAnalyses_ = 0;
    int blankSamples_ = 0;
};

int ReportCommand::Run() {
    std::string error;
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    // A damaged project is refused here, and the failure message adds that no report was written.
    if (int status = ReadProjectFile(project_, doc, OnDamage::Refuse, "no report was written");
        status != kExitOk) {
        return status;
    }
    // The report is written to a path derived from the document. If that path is the project file
    // itself, writing the report would overwrite the project.
    if (IsSameFile(doc.SummaryReportPath(), project_)) {
        return Refuse(kName, "the summary report " + doc.SummaryReportPath() +
                                 " is the project file " + project_);
    }
    std::time_t t = std::time(nullptr);
    std::tm now{};
    // localtime_r fills the caller's tm rather than a shared static one.
    localtime_r(&t, &now);
    // Replaces the report unless --append is set. The range check in Declare keeps the blank count
    // non-negative before it is converted to uint64_t.
    if (!doc.WriteSummaryReport(!append_, now, error, uint64_t(blankAnalyses_))) {
        return Failure(error);
    }
    // The report's path goes to standard output, where a script can take it.
    std::printf("%s\n", doc.SummaryReportPath().c_str());
    // A failed flush becomes a failure status, so a lost path line is not reported as success.
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar(
    {kName, "report FILE.prj [--append] [--blank-analyses N] [--blank-samples N]",
     "write the summary report beside the project (FILE.rpt)", Make<ReportCommand>});

}  // namespace
}  // namespace vintrel::batch
