/*
 * Declares the command-line options that print and custody share, converts --date and --time to
 * Windows-1252, and supplies a run's terminal output. That output covers progress, the stop
 * message and following a print job. Progress and WaitLine return callbacks that the printing code
 * calls repeatedly. Each returns false once StopSignal reports a signal, and on a terminal redraws
 * a single line in place. FollowWithLines wraps FollowJob with WaitLine and turns the way
 * following ended into an exit status; FollowToEnd and WaitForJob differ in the timeout they pass
 * and the line they print on completion. A stop gives 128 plus the signal number.
 */
#include "batch/RunOptions.h"

#include "batch/BatchCommand.h"
#include "batch/StopSignal.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace vintrel::batch {
namespace {

// Blank samples and blank analyses: the pages' counters run from 0 to 100.
constexpr int kMaxBlanks = 100;

// While --wait follows a job: its state, and the printer's word on it, each time they
// change, on one line kept up to date on a terminal. Ctrl-C or SIGTERM stops the waiting (the
// job goes on), and so does the end of timeoutSeconds (0: none), which sets timedOut.
std::function<bool(const JobState&)> WaitLine(const std::string& job, double timeoutSeconds,
                                              bool& timedOut) {
    using Clock = std::chrono::steady_clock;
    // Shared, so every copy of the callback compares against the same last line and prints only
    // when the line changes.
    auto last = std::make_shared<std::string>();
    const bool tty = isatty(STDERR_FILENO);
    const Clock::time_point start = Clock::now();
    // timedOut is captured by reference, so the caller's bool must outlive FollowJob;
    // FollowWithLines keeps it on its own stack for that call.
    return [job, last, tty, start, timeoutSeconds, &timedOut](const JobState& state) {
        // A state that carries an error prints nothing, but it still goes through the timeout and
        // stop checks below.
        if (state.Error.empty()) {
            std::string line = "job " + job + " " + JobStateWord(state.state);
            if (!state.Message.empty()) {
                line += ": " + state.Message;
            }
            // The printer's message is added only when it says something the job message does not.
            if (!state.PrinterMessage.empty() && state.PrinterMessage != state.Message) {
                line += " (the printer says: " + state.PrinterMessage + ")";
            }
            if (line != *last) {
                *last = line;
                if (tty) {
                    // Carriage return plus erase-to-end-of-line redraws over the previous text, so
                    // a shorter line leaves no tail.
                    std::fprintf(stderr, "\r\033[K%s", line.c_str());
                    if (state.Ended()) {
                        std::fputs("\r\033[K", stderr);
                    }
                } else if (!state.Ended()) {
                    std::fprintf(stderr, "vintrel-batch: %s\n", line.c_str());
                }
                std::fflush(stderr);
            }
        }
        // The timeout is noticed only when FollowJob calls back, and never for an ended state.
        if (timeoutSeconds > 0 && !state.Ended() &&
            Clock::now() - start >= std::chrono::duration<double>(timeoutSeconds)) {
            timedOut = true;
            return false;
        }
        return StopSignal() == 0;
    };
}

// Follows the job; the end state, or why following ended in one line (exit status in status).
JobState FollowWithLines(const PrintOutcome& outcome, double timeoutSeconds, int& status) {
    bool timedOut = false;
    JobState end =
        FollowJob(outcome.Queue, outcome.JobId, WaitLine(outcome.Job, timeoutSeconds, timedOut));
    if (isatty(STDERR_FILENO)) {
        std::fputs("\r\033[K", stderr);
    }
    status = kExitOk;
    // A signal takes precedence over a timeout.
    if (StopSignal() != 0) {
        std::fprintf(stderr,
                     "vintrel-batch: stopped by %s while waiting; the job %s was sent whole; "
                     "`cancel %s` withdraws it\n",
                     StopSignalName(StopSignal()), outcome.Job.c_str(), outcome.Job.c_str());
        // For example, SIGINT (2) gives 130.
        status = 128 + StopSignal();
    } else if (timedOut) {
        status = Failure(Format(
            "job %s still %s after %g s of --wait-timeout; it stays in the "
            "queue (`cancel %s` withdraws it)",
            outcome.Job.c_str(), JobStateWord(end.state), timeoutSeconds, outcome.Job.c_str()));
    } else if (end.state != JobState::State::Completed) {
        status = Failure(JobEndText(outcome.Job, end));
    }
    return end;
}

}  // namespace

void DeclareRunOptions(CLI::App& command, RunOptions& options, const RunOptionTexts& texts) {
    CLI::Option_group* target = command.add_option_group(texts.Group);
    target->add_option("--pdf", options.Pdf, "a PDF file")->type_name("FILE");
    target->add_option("--printer", options.Printer, "a CUPS queue")->type_name("QUEUE");
    if (texts.Raw) {
        target
            ->add_option("--raw", options.Raw,
                         "dot-matrix printer codes into FILE (or a device); - writes them to "
                         "standard output and the summary line to stderr")
            ->type_name("FILE");
    }
    CLI::Option* png =
        target
            ->add_option("--png", options.Png,
                         std::string("one PNG image per page in DIR (") + texts.PngPages + ", ...)")
            ->type_name("DIR");
    // Exactly one destination in the group must be given.
    target->require_option(1);
    // --dpi is accepted only together with --png.
    command.add_option("--dpi", options.Dpi, "the PNG pages' resolution, 30 to 1200 (default 150)")
        ->type_name("N")
        ->check(CLI::Range(30, 1200))
        ->needs(png);
    command.add_option("--blank-samples", options.BlankSamples, texts.BlankSamples)
        ->type_name("N")
        ->check(CLI::Range(0, kMaxBlanks));
    command.add_option("--blank-analyses", options.BlankAnalyses, texts.BlankAnalyses)
        ->type_name("N")
        ->check(CLI::Range(0, kMaxBlanks));
    command.add_option("--date", options.Date, texts.Date)->type_name("TEXT");
    command.add_option("--time", options.Time, texts.Time)->type_name("TEXT");
    command.add_flag("--dry-run", options.DryRun, texts.DryRun)->disable_flag_override();
    command
        .add_flag("--wait", options.Wait,
                  "follow the print job until the printer has completed, aborted or cancelled "
                  "it; exit 0 only when it completed")
        ->disable_flag_override();
    command
        .add_flag("--strict", options.Strict,
                  "refuse the run when there is any warning (exit 1, nothing written or sent): "
                  "for scripts, where a warning read by nobody is a label printed wrongly")
        ->disable_flag_override();
}

// Tests whether each option was given rather than whether it is empty, so an explicit empty --date
// still clears date. An option that was not given leaves its output untouched. The time is not
// converted when the date fails.
bool ReadDateTime(const CLI::App& command, const RunOptions& options, std::string& date,
                  std::string& time) {
    return (command.count("--date") == 0 || Utf8ToCp1252(options.Date, date)) &&
           (command.count("--time") == 0 || Utf8ToCp1252(options.Time, time));
}

std::string OldPage(const std::string& dir, const std::string& prefix) {
    std::error_code ec;
    // The error_code form throws no exception: a missing or unreadable dir simply yields no
    // entries and an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test. The first match in the directory's iteration order
        // is returned, and that order is unspecified.
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".png") {
            return name;
        }
    }
    return {};
}

RunProgress Progress(const char* what) {
    const bool terminal = isatty(STDERR_FILENO);
    // Off a terminal it prints nothing, but it still stops the run on a signal.
    return [what, terminal](uint64_t done, uint64_t total) {
        if (terminal) {
            std::fprintf(stderr, "\r%s %llu of %llu", what, (unsigned long long)done,
                         (unsigned long long)total);
            // The line is cleared at the last part, or at the part where a signal stops the run.
            if (done == total || StopSignal() != 0) {
                std::fputs("\r\033[K", stderr);
            }
            std::fflush(stderr);
        }
        return StopSignal() == 0;
    };
}

int Stopped(uint64_t done, uint64_t total, const char* what, const std::string& left) {
    // For example, stopped after 3 of 8 labels, followed by what happened to the output as
    // described in left.
    std::fprintf(stderr, "vintrel-batch: stopped by %s after %llu of %s; %s\n",
                 StopSignalName(StopSignal()), (unsigned long long)done,
                 Plural(total, what).c_str(), left.c_str());
    return 128 + StopSignal();
}

int FollowToEnd(const PrintOutcome& outcome, bool wait) {
    // Nothing to follow without --wait or without a positive job id.
    if (!wait || outcome.JobId <= 0) {
        return kExitOk;
    }
    int status = kExitOk;
    // Passes 0 for no timeout: FollowToEnd waits until the job ends or a signal comes.
    JobState end = FollowWithLines(outcome, 0, status);
    if (status != kExitOk) {
        return status;
    }
    std::printf("%s\n", JobEndText(outcome.Job, end).c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

int WaitForJob(const PrintOutcome& outcome, double timeoutSeconds, const std::string& done) {
    int status = kExitOk;
    JobState end = FollowWithLines(outcome, timeoutSeconds, status);
    if (status != kExitOk) {
        return status;
    }
    std::printf("%s: %s\n", done.c_str(), JobEndText(outcome.Job, end).c_str());
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

}  // namespace vintrel::batch
