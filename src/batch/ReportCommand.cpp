// vintrel-batch report: writes a project's summary report beside it, as a print run does.

#include "batch/BatchCommand.h"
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

class ReportCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        AddFileArgument(command, project_, "project file");
        command
            .add_flag("--append", append_, "add to the end of the report instead of replacing it")
            ->disable_flag_override();
    }
    int Run() override;

private:
    std::string project_;
    bool append_ = false;
};

int ReportCommand::Run() {
    std::string error;
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    // Messages about the file's content ("Bad format") go to stderr as they come.
    if (!doc.ReadProject(project_, error)) {
        return Failure(error);
    }
    if (IsSameFile(doc.SummaryReportPath(), project_)) {
        return Refuse(kName, "the summary report " + doc.SummaryReportPath() +
                                 " is the project file " + project_);
    }
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    if (!doc.WriteSummaryReport(!append_, now, error)) {
        return Failure(error);
    }
    std::printf("%s\n", doc.SummaryReportPath().c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar({kName, "report FILE.prj [--append]",
                                   "write the summary report beside the project (FILE.rpt)",
                                   Make<ReportCommand>});

}  // namespace
}  // namespace vintrel::batch
