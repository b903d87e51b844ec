#pragma once
// What the window says after a print run that did not print everything it was asked for:
// how far it got and what became of the output, so that nobody has to guess which labels
// reached the paper.

#include <cstdint>
#include <string>

namespace vintrel {

struct RunOutcome {
    enum class Output { Pdf, Printer, Raw };
    Output output = Output::Pdf;
    std::string Destination;  // the PDF file's path or the queue's name (UTF-8)
    uint64_t Total = 0;       // labels the run was to print
    uint64_t Done = 0;        // labels on finished pages, or handed to the spooler
    uint64_t Failed = 0;      // raw runs: labels of Done that did not reach the queue
    bool Cancelled = false;
    bool OldFileKept = false;  // a PDF run: a file of that name existed and is untouched
    std::string Error;         // why the output failed (it names the file or printer)
    std::string Job;           // a drawn run's CUPS job once its document was closed ("labels-42")
    // What became of the summary report the run wrote ("the summary report site.rpt was put
    // back as it was"), or empty.
    std::string Report;
};

// The message for a run that was cancelled or failed, in Windows-1252; empty when the run
// printed everything (failed raw labels are reported by the raw run itself).
std::string RunOutcomeText(const RunOutcome& outcome);

// The status bar's line after a run that printed everything, UTF-8: "Printed 117 labels to
// site.pdf" (the file's name without its folder), "Sent 8 labels to laser as job laser-42";
// empty for a run that did not (RunOutcomeText says what became of it).
std::string RunDoneText(const RunOutcome& outcome);

}  // namespace vintrel
