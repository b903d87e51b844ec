// vintrel-batch import-samples and import-analyses: rows of a spreadsheet file (CSV or
// tab-separated) appended to a project's samples or analyses, each row checked as a typed
// row is. One refused row refuses the file and the project stays as it was; otherwise the
// project is written atomically.

#include "batch/BatchCommand.h"
#include "batch/ProjectLock.h"
#include "batch/ProjectReading.h"
#include "grid/TableImport.h"
#include "grid/TableLayout.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "platform/SettingsStore.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace vintrel::batch {
namespace {

enum class What { Samples, Analyses };

template <What kWhat>
class ImportCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        command.add_option("PROJECT", project_, "the project file")->required();
        command.add_option("FILE", file_, "the CSV or tab-separated file")->required();
    }

    // The project is read, merged and replaced under its lock: a second import at the same
    // time waits and then adds its rows to the project this one wrote.
    int Run() override {
        return WithFileLocked(project_, "nothing was imported", [this] { return Import(); });
    }

private:
    int Import() {
        AppSettings settings;
        settings.LoadSettings(AppSettingsStore());
        CSampleDoc doc(settings);
        // Writing a damaged project back would make what it lost look deliberate.
        if (int status =
                ReadProjectFile(project_, doc, OnDamage::Refuse, "the project was left as it was");
            status != kExitOk) {
            return status;
        }
        std::string error;
        std::string bytes;
        if (!ReadFile(file_, bytes, error)) {
            return Failure(file_ + ": " + error);
        }
        size_t added = 0, total = 0;
        if constexpr (kWhat == What::Samples) {
            auto result = ImportSamples(bytes, file_, int(doc.Samples.size()), kInitialRowTotal);
            if (!result.Ok) {
                return Failure(result.Error);
            }
            if (!result.Warning.empty()) {
                Warning(result.Warning);
            }
            for (const CSample& s : result.Records) {
                doc.Samples.push_back(std::make_unique<CSample>(s));
            }
            added = result.Records.size();
            total = doc.Samples.size();
        } else {
            auto result = ImportAnalyses(bytes, file_, int(doc.Analyses.size()), kInitialRowTotal);
            if (!result.Ok) {
                return Failure(result.Error);
            }
            if (!result.Warning.empty()) {
                Warning(result.Warning);
            }
            for (const CAnalyte& a : result.Records) {
                doc.Analyses.push_back(std::make_unique<CAnalyte>(a));
            }
            added = result.Records.size();
            total = doc.Analyses.size();
        }
        // The window or a script may have saved the project while the list was read: its
        // work is not to be replaced by a copy read before it.
        if (doc.ChangedOnDisk()) {
            return Failure(project_ +
                           ": was changed by another program during the import; nothing was "
                           "imported, run it again");
        }
        if (!doc.WriteProject(project_, error)) {
            return Failure(error);
        }
        const char* noun = kWhat == What::Samples ? (added == 1 ? "sample" : "samples")
                                                  : (added == 1 ? "analysis" : "analyses");
        std::printf("imported %zu %s from %s into %s (%zu in all)\n", added, noun, file_.c_str(),
                    project_.c_str(), total);
        return kExitOk;
    }

    std::string project_, file_;
};

CommandRegistrar samples({"import-samples", "import-samples FILE.prj LIST.csv",
                          "append samples from a CSV or tab-separated file",
                          Make<ImportCommand<What::Samples>>});
CommandRegistrar analyses({"import-analyses", "import-analyses FILE.prj LIST.csv",
                           "append analyses from a CSV or tab-separated file",
                           Make<ImportCommand<What::Analyses>>});

}  // namespace
}  // namespace vintrel::batch
