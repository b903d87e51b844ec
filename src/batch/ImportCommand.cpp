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
        if constexpr (kWhat == What::Analyses) {
            command
                .add_option("--containers", containers_,
                            "every row needs N containers, 1 to 99999999: for a list without a "
                            "count column (one is never taken as 1)")
                ->type_name("N")
                ->check(CLI::Range(1, int(kMaxContainers)));
        }
        command.add_flag("--allow-duplicates", allowDuplicates_,
                         "import rows equal to ones the project has (else they are left out "
                         "with a warning)");
        command.add_flag("--strict", strict_,
                         "refuse the import when there is any warning (exit 1, the project "
                         "left as it was)");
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
        ImportOptions options;
        options.ContainersForEvery = containers_;
        if constexpr (kWhat == What::Samples) {
            auto result = ImportSamples(bytes, file_, options);
            if (int status = Take(result, doc.Samples); status != kExitOk) {
                return status;
            }
            added = result.Records.size();
            total = doc.Samples.size();
        } else {
            auto result = ImportAnalyses(bytes, file_, options);
            if (int status = Take(result, doc.Analyses); status != kExitOk) {
                return status;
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
        // Nothing new (every row was there already): the project file stays untouched.
        if (added > 0 && !doc.WriteProject(project_, error)) {
            return Failure(error);
        }
        const char* noun = kWhat == What::Samples ? (added == 1 ? "sample" : "samples")
                                                  : (added == 1 ? "analysis" : "analyses");
        std::printf("imported %zu %s from %s into %s (%zu in all)\n", added, noun, file_.c_str(),
                    project_.c_str(), total);
        return kExitOk;
    }

    // The list's rows into the project's, after its warnings; a refusal's exit status.
    template <class Record>
    int Take(TableImport<Record>& result, std::vector<std::unique_ptr<Record>>& into) {
        if (!result.Ok) {
            return Failure(result.Error + (result.NoCountColumn
                                               ? " (or give --containers N for every row)"
                                               : std::string()));
        }
        if (!result.Warning.empty()) {
            Warning(result.Warning);
        }
        if (std::string said = LeaveOutDuplicates(result, into, file_, allowDuplicates_);
            !said.empty()) {
            Warning(said + (allowDuplicates_ ? "" : " (--allow-duplicates imports them)"));
        }
        if (int status = StrictRefusal(strict_, "the project was left as it was");
            status != kExitOk) {
            return status;
        }
        for (const Record& r : result.Records) {
            into.push_back(std::make_unique<Record>(r));
        }
        return kExitOk;
    }

    std::string project_, file_;
    int containers_ = 0;
    bool allowDuplicates_ = false;
    bool strict_ = false;
};

CommandRegistrar samples({"import-samples",
                          "import-samples FILE.prj LIST.csv [--allow-duplicates] [--strict]",
                          "append samples from a CSV or tab-separated file",
                          Make<ImportCommand<What::Samples>>});
CommandRegistrar analyses({"import-analyses",
                           "import-analyses FILE.prj LIST.csv [--containers N] "
                           "[--allow-duplicates] [--strict]",
                           "append analyses from a CSV or tab-separated file",
                           Make<ImportCommand<What::Analyses>>});

}  // namespace
}  // namespace vintrel::batch
