/*
 * Builds the messages shown after a run. RunOutcomeText says how a cancelled or failed run ended
 * and what became of the summary report. RunDoneText gives the status line for a complete run.
 * RunOutcomeText converts its texts to Windows-1252, while RunDoneText passes the destination
 * unchanged.
 */
#include "printing/RunOutcome.h"

#include "platform/Cp1252.h"
#include "platform/Strings.h"

#include <cctype>

namespace vintrel {
namespace {

std::string OutputText(const RunOutcome& o) {
    std::string where = "\"" + Utf8OrCp1252ToCp1252(o.Destination) + "\"";
    std::string error = Utf8OrCp1252ToCp1252(o.Error);
    if (!o.Cancelled) {
        // A raw run that was not cancelled is reported by the raw run itself, and a run without an
        // error has nothing to say here.
        if (o.output == RunOutcome::Output::Raw || o.Error.empty()) {
            return {};
        }
        return (o.output == RunOutcome::Output::Pdf ? "The PDF file could not be written: "
                                                    : "The labels could not be printed: ") +
               error;
    }
    std::string text =
        Format("Printing was cancelled after %llu of %llu label%s. ", (unsigned long long)o.Done,
               (unsigned long long)o.Total, o.Total == 1 ? "" : "s");
    switch (o.output) {
        case RunOutcome::Output::Pdf:
            return text + "The PDF file was not written: " +
                   (o.OldFileKept ? where + " is as it was." : "there is no " + where + ".");
        case RunOutcome::Output::Printer:
            if (!o.Job.empty()) {
                // Cancel came after the last page: the job is the printer's already.
                return text + "The job " + o.Job + " had already been sent whole to " + where +
                       "; \"cancel " + o.Job + "\" withdraws it.";
            }
            return text + "The job was cancelled at the print server: nothing was printed on " +
                   where + ".";
        case RunOutcome::Output::Raw: {
            // Both differences are clamped at 0 so that inconsistent counts cannot wrap. Done 7,
            // Failed 2 and Total 12 give 5 reached and 5 not sent.
            uint64_t reached = o.Done >= o.Failed ? o.Done - o.Failed : 0;
            uint64_t left = o.Total >= o.Done ? o.Total - o.Done : 0;
            // Exactly one label left reads "the last one"; any other count, 0 included, uses "the
            // other N".
            return text +
                   Format("%llu of them reached %s as raw jobs; ", (unsigned long long)reached,
                          where.c_str()) +
                   (left == 1 ? std::string("the last one was not sent.")
                              : Format("the other %llu were not sent.", (unsigned long long)left));
        }
    }
    // Reached only when output holds a value outside the enum.
    return text;
}

}  // namespace

std::string RunOutcomeText(const RunOutcome& o) {
    std::string text = OutputText(o);
    if (!o.Report.empty()) {
        // "the summary report ... was put back as it was" as a sentence of its own.
        std::string report = Utf8OrCp1252ToCp1252(o.Report);
        // Report is non-empty here, so its first byte exists and can be capitalised.
        report[0] = char(std::toupper((unsigned char)report[0]));
        text += (text.empty() ? "" : " ") + report + ".";
    }
    return text;
}

std::string RunDoneText(const RunOutcome& o) {
    // Any cancel, error or failed raw label leaves the status line empty.
    if (o.Cancelled || !o.Error.empty() || o.Failed > 0) {
        return {};
    }
    std::string where = o.Destination;
    // For a PDF only the name after the last slash is shown: "/out/site.pdf" gives "site.pdf".
    if (o.output == RunOutcome::Output::Pdf) {
        where = where.substr(where.rfind('/') + 1);  // npos + 1 is the whole name
    }
    // A job handed to the print server is queued, not printed, until the job completes.
    const bool job = o.output == RunOutcome::Output::Printer && !o.Job.empty();
    std::string text = Format("%s %llu label%s to ", job ? "Sent" : "Printed",
                              (unsigned long long)o.Done, o.Done == 1 ? "" : "s") +
                       where;
    if (o.output == RunOutcome::Output::Printer && !o.Job.empty()) {
        text += " as job " + o.Job;
    }
    return text;
}

}  // namespace vintrel
