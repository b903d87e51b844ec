// vintrel-batch report: writes a project's summary report beside it, as a print run does.

#include "batch/BatchCommand.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "report";

int Run(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (int status = ParseOneFileArgs(kName, args, {{"--append", false}}, "project file", parsed);
        status != kExitOk) {
        return status;
    }
    std::string error;
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    // Messages about the file's content ("Bad format") go to stderr as they come.
    if (!doc.ReadProject(parsed.positional[0], error)) {
        return Failure(error);
    }
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    if (!doc.WriteSummaryReport(!parsed.Has("--append"), now, error)) {
        return Failure(error);
    }
    std::printf("%s\n", doc.SummaryReportPath().c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar({kName, "report FILE.prj [--append]",
                                   "write the summary report beside the project (FILE.rpt)", Run});

}  // namespace
}  // namespace vintrel::batch
