#pragma once
// What print and custody share on the command line: where the output goes (--pdf, --printer,
// --png with --dpi, and print's --raw), the blank samples and analyses, the sampling date and
// time, --dry-run, --wait and --strict; and the lines of a run to a printer: progress on a
// terminal, the stop by Ctrl-C or SIGTERM, and following the job to its end.

#include "batch/BatchCommand.h"
#include "printing/PrintPipeline.h"
#include "printing/RunProgress.h"

#include <cstdint>
#include <string>

namespace vintrel::batch {

struct RunOptions {
    std::string Pdf, Printer, Raw, Png, Date, Time;
    int Dpi = 150;
    int BlankSamples = 0, BlankAnalyses = 0;
    bool DryRun = false;
    bool Wait = false;
    bool Strict = false;  // every warning refuses the run (StrictRefusal)
};

// What the options say of the command's output, in its --help.
struct RunOptionTexts {
    const char* Group;          // "Where the labels go (one of)"
    const char* PngPages;       // "page-0001.png"
    const char* BlankSamples;   // the help of --blank-samples
    const char* BlankAnalyses;  // of --blank-analyses
    const char* Date;           // of --date
    const char* Time;           // of --time
    const char* DryRun;         // of --dry-run
    bool Raw = false;           // --raw FILE among the destinations
};

// Declares the shared options on command, in the order --help lists them.
void DeclareRunOptions(CLI::App& command, RunOptions& options, const RunOptionTexts& texts);

// --date and --time as Windows-1252; false when they hold what it cannot (the usage error's
// text is kDateTimeRefusal).
bool ReadDateTime(const CLI::App& command, const RunOptions& options, std::string& date,
                  std::string& time);
inline constexpr const char* kDateTimeRefusal =
    "--date and --time take text that Windows-1252 can hold";

// The first file named prefix*.png in dir, or empty: old pages left beside a shorter new run
// would pass for part of it.
std::string OldPage(const std::string& dir, const std::string& prefix);

// Progress for a person watching (only when stderr is a terminal), and the place where a
// run stops between two parts when Ctrl-C or SIGTERM came. what: "label", "page".
RunProgress Progress(const char* what);

// Says how far a stopped run got ("after 3 of 8 labels") and what became of its output; the
// exit status (128 + the signal).
int Stopped(uint64_t done, uint64_t total, const char* what, const std::string& left);

// After the final line of a job that went out whole: with --wait, follows it to its end and
// says how it ended; the exit status (0 only when it completed, or without --wait).
int FollowToEnd(const PrintOutcome& outcome, bool wait);

// --wait for a job whose outcome line was held back: follows it to its end (or for at most
// timeoutSeconds, 0 for no limit), telling its state and the printer's word on it on stderr
// as they change; once it completed, "DONE: job Q-42 completed" on stdout and 0, otherwise
// one line on stderr and 1 (128 + the signal when one stopped the waiting).
int WaitForJob(const PrintOutcome& outcome, double timeoutSeconds, const std::string& done);

}  // namespace vintrel::batch
