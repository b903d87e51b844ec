// vintrel-batch new: a project made from options and lists, for a pipeline that would
// otherwise write .prj bytes itself (where a count line that disagrees with its records
// loses labels). The file must not exist yet: the new project appears whole or not at all,
// and never replaces one.

#include "batch/BatchCommand.h"
#include "batch/ProjectWarnings.h"
#include "grid/TableImport.h"
#include "platform/FileIo.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/FieldChecks.h"
#include "shell/ProjectFields.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel::batch {
namespace {

// Builds a new project from command-line options and optional sample and analysis lists, and
// writes it only to a path where nothing exists yet. Declare binds the options and keeps the
// CLI::App pointer that Has() reads, so Declare must run before Run. Run refuses an existing path,
// then starts from the settings' new-project defaults. It changes only what was given, checking
// each text against its limit, and appends the rows TakeList imports. Once every warning is said
// and --strict is honoured, WriteNewFile publishes the bytes through a temporary file that is
// linked to the name, so the name never holds a partly written project.
constexpr const char* kName = "new";

// Writes bytes as a new file at path: a temporary file beside it, synced, then linked to the
// name, which fails when the name exists, so a file that appears meanwhile is not replaced
// either. False with the reason (errno's words, or "already exists").
bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file goes in the target's own directory because link and rename cannot cross
    // file systems; a bare file name has an empty parent, so "." stands for the current directory.
    std::filesystem::path target(path);
    std::string dir = target.parent_path().string();
    std::string tmp = (dir.empty() ? std::string(".") : dir) + "/.vtnewXXXXXX";
    // mkstemp replaces the XXXXXX in tmp's own buffer, so from here tmp holds the real temporary
    // name that link, renameat2 and unlink use below.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    // Short writes resume at done: with 10000 bytes and a first write of 4096, the next call
    // writes the remaining 5904. A result of 0, or an error other than EINTR, ends the loop with
    // ok false.
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A zero-byte write sets no errno, so saved may end as 0 below, which is then reported as
        // EIO.
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    // mkstemp makes the file private; a project gets what any new file of the user's gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Each step after this runs only if every earlier one succeeded. With a umask of 022, the mode
    // becomes 0666 & ~022 = 0644.
    ok = ok && ::fchmod(fd, 0666 & ~mask) == 0;
    ok = ok && ::fsync(fd) == 0;
    // errno is taken before close, which could overwrite it.
    int saved = ok ? 0 : errno;
    // close runs even after a failure so the descriptor is not leaked, and a failing close fails
    // the write too.
    ok = ::close(fd) == 0 && ok;
    bool moved = false;
    // Unlike rename, link fails with EEXIST when the name exists, which is what keeps an existing
    // project from being replaced.
    if (ok && ::link(tmp.c_str(), path.c_str()) != 0) {
        saved = errno;
        ok = false;
        // A file system without hard links may still rename without replacing.
        if (saved == EPERM || saved == EOPNOTSUPP) {
            // RENAME_NOREPLACE makes this rename fail with EEXIST as well, rather than replace the
            // target.
            ok = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
            moved = ok;
            saved = ok ? 0 : errno;
        }
    }
    // After a successful link the temporary name is a second link to the same file and is removed
    // here; after renameat2 it no longer exists. On any failure this also removes the temporary
    // file.
    if (!moved) {
        ::unlink(tmp.c_str());
    }
    if (!ok) {
        // Run compares this exact text to tell a file that appeared meanwhile from other write
        // errors.
        error = saved == EEXIST ? "already exists" : std::strerror(saved ? saved : EIO);
    }
    return ok;
}

class NewCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        // Kept so Has() can ask whether an option was given, which tells an omitted option from
        // one given with an empty or default value.
        command_ = &command;
        AddFileArgument(command, project_, "project file");
        const char* lineHelp[] = {
            "project line 1 (up to 62 characters)", "project line 2 (up to 62 characters)",
            "project line 3 (up to 50 characters)", "project line 4 (up to 50 characters)"};
        for (int i = 0; i < 4; ++i) {
            command.add_option("--line" + std::to_string(i + 1), lines_[size_t(i)], lineHelp[i])
                ->type_name("TEXT");
        }
        command.add_option("--sampled-by", sampledBy_, "the sampler's initials (up to 3)")
            ->type_name("TEXT");
        command
            .add_option("--type", type_,
                        "the label type: 1 to 16 as 'vintrel-batch types' lists them, 0 the Test "
                        "type (default: the one in Tools > Options)")
            ->type_name("N")
            ->check(CLI::Range(0, 16));
        command
            .add_option("--start", start_, "the first sequence number, 0 to 99999999 (default 1)")
            ->type_name("N")
            ->check(CLI::Range(0, int(kSeqStartMax)));
        command
            .add_option("--numbers", numbers_,
                        "sequential numbers on the labels: on or off (default: Tools > Options)")
            ->type_name("on|off")
            ->check(CLI::IsMember({"on", "off"}));
        command
            .add_option("--bar-code", barCode_,
                        "a bar code of the number on the labels: on or off (default: Tools > "
                        "Options)")
            ->type_name("on|off")
            ->check(CLI::IsMember({"on", "off"}));
        command
            .add_option("--samples", samples_,
                        "the samples from a CSV or tab-separated list, as import-samples takes it")
            ->type_name("FILE");
        CLI::Option* analyses =
            command
                .add_option("--analyses", analyses_,
                            "the analyses from a CSV or tab-separated list, as import-analyses "
                            "takes it")
                ->type_name("FILE");
        command
            .add_option("--containers", containers_,
                        "every row of the --analyses list needs N containers, 1 to 99999999 (for "
                        "a list without a count column)")
            ->type_name("N")
            ->check(CLI::Range(1, int(kMaxContainers)))
            ->needs(analyses);
        command.add_flag("--strict", strict_,
                         "refuse when there is any warning (exit 1, no file written)");
    }

    int Run() override;

private:
    bool Has(const std::string& option) const { return command_->count(option) > 0; }
    // A text option as Windows-1252 within the limit the Project tab keeps to.
    bool TakeText(const std::string& option, const std::string& utf8, int limit, std::string& out,
                  int& status) const {
        // An empty bytes result is the refusal: its message becomes a usage error, which is passed
        // back through status.
        TextCheck check = CheckTextLimit(utf8, limit);
        if (!check.bytes) {
            status = UsageError(kName, option + ": " + check.message);
            return false;
        }
        out = *check.bytes;
        return true;
    }
    // Reads one list file and appends its rows to into as new records. On a read or import
    // failure, status gets the exit status and nothing is appended.
    template <class Record>
    bool TakeList(const std::string& file,
                  TableImport<Record> (*import)(std::string_view, const std::string&,
                                                const ImportOptions&),
                  std::vector<std::unique_ptr<Record>>& into, int& status) const {
        std::string bytes, error;
        if (!ReadFile(file, bytes, error)) {
            status = Failure(file + ": " + error);
            return false;
        }
        ImportOptions options;
        // containers_ stays 0 when --containers is not given, and the same value is passed for
        // both the samples list and the analyses list.
        options.ContainersForEvery = containers_;
        TableImport<Record> result = import(bytes, file, options);
        if (!result.Ok) {
            // The --containers hint is added only when the import found no count column.
            status = Failure(result.Error + (result.NoCountColumn
                                                 ? " (or give --containers N for every row)"
                                                 : std::string()));
            return false;
        }
        if (!result.Warning.empty()) {
            Warning(result.Warning);
        }
        for (const Record& r : result.Records) {
            into.push_back(std::make_unique<Record>(r));
        }
        return true;
    }

    CLI::App* command_ = nullptr;
    std::string project_;
    std::array<std::string, 4> lines_;
    std::string sampledBy_, numbers_, barCode_, samples_, analyses_;
    // type_ at -1 means --type was not given, and Run then keeps the settings' label type; start_
    // starts at 1, the help's default.
    int type_ = -1, start_ = 1, containers_ = 0;
    bool strict_ = false;
};

int NewCommand::Run() {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link at the path also counts as
    // existing. This check refuses early; WriteNewFile still refuses a file that appears later.
    if (std::filesystem::symlink_status(project_, ec).type() !=
        std::filesystem::file_type::not_found) {
        return Refuse(kName, project_ + " already exists; new makes a new project only");
    }
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);  // the new-project defaults of Tools > Options
    int status = kExitOk;
    // Indexed like --line1 to --line4: the first two lines have one limit, the last two another.
    const int limits[] = {kLine12Limit, kLine12Limit, kLine34Limit, kLine34Limit};
    for (int i = 0; i < 4; ++i) {
        const std::string option = "--line" + std::to_string(i + 1);
        std::string text;
        if (Has(option)) {
            if (!TakeText(option, lines_[size_t(i)], limits[i], text, status)) {
                return status;
            }
            // The setter is chosen by index through a member-function pointer, so one loop serves
            // all four lines.
            void (CSampleDoc::*set)(const std::string&) = i == 0   ? &CSampleDoc::SetLine1
                                                          : i == 1 ? &CSampleDoc::SetLine2
                                                          : i == 2 ? &CSampleDoc::SetLine3
                                                                   : &CSampleDoc::SetLine4;
            (doc.*set)(text);
        }
    }
    if (Has("--sampled-by")) {
        std::string text;
        if (!TakeText("--sampled-by", sampledBy_, kSampledByLimit, text, status)) {
            return status;
        }
        doc.SetSampledBy(text);
    }
    if (type_ >= 0) {
        doc.SetLabelType(type_);
    }
    // Always set: without --start, start_ is 1, not the value Tools > Options holds.
    doc.SetSeqStart(start_);
    if (Has("--numbers")) {
        // CLI::IsMember has already limited the text to "on" or "off", so anything other than "on"
        // means off.
        doc.SetSeqOn(numbers_ == "on" ? 1 : 0);
    }
    if (Has("--bar-code")) {
        doc.SetBarCodeOn(barCode_ == "on" ? 1 : 0);
    }
    // The samples list is read before the analyses list. A failure in either ends the command
    // before anything is written.
    if (Has("--samples") && !TakeList<CSample>(samples_, ImportSamples, doc.Samples, status)) {
        return status;
    }
    if (Has("--analyses") && !TakeList<CAnalyte>(analyses_, ImportAnalyses, doc.Analyses, status)) {
        return status;
    }
    // What its labels would print wrongly is said now, while the project is easy to change.
    const std::string bytes = doc.ProjectBytes();
    for (const std::string& warning : TypeWarnings(doc, project_)) {
        Warning(warning);
    }
    for (const std::string& warning : ProjectWarnings(doc, project_, bytes)) {
        Warning(warning);
    }
    // This comes after the last warning so that --strict counts every one of them.
    if (int refused = StrictRefusal(strict_, "no project was written"); refused != kExitOk) {
        return refused;
    }
    std::string error;
    if (!WriteNewFile(project_, bytes, error)) {
        // The same refusal as the early check, for a file that appeared after it.
        return error == "already exists"
                   ? Refuse(kName, project_ + " already exists; new makes a new project only")
                   : Failure(project_ + ": " + error + "; no project was written");
    }
    std::printf("wrote %s: %zu %s, %zu %s\n", project_.c_str(), doc.Samples.size(),
                doc.Samples.size() == 1 ? "sample" : "samples", doc.Analyses.size(),
                doc.Analyses.size() == 1 ? "analysis" : "analyses");
    // The flush catches a failed write to stdout, such as a full disk or a closed pipe, and turns
    // it into a failure status.
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar(
    {kName,
     "new FILE.prj [--line1 TEXT] [--line2 TEXT] [--line3 TEXT] [--line4 TEXT] "
     "[--sampled-by TEXT] [--type N] [--start N] [--numbers on|off] [--bar-code on|off] "
     "[--samples LIST] [--analyses LIST [--containers N]] [--strict]",
     "make a new project from options and lists (never replaces a file)", Make<NewCommand>});

}  // namespace
}  // namespace vintrel::batch
