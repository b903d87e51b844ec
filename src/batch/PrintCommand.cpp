// vintrel-batch print: a project's labels to a PDF, a CUPS printer, PNG pages, or raw
// dot-matrix jobs, as the program's print run makes them.

#include "batch/BatchCommand.h"
#include "labels/CLabelLayout.h"
#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"
#include "printing/CupsRawSink.h"
#include "printing/FileRawSink.h"
#include "printing/PrintOptions.h"
#include "printing/PrintRefusal.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PageOutput.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "print";

// Blank samples and blank analyses: the pages' counters run from 0 to 100.
constexpr long long kMaxBlanks = 100;

const std::vector<OptionSpec> kOptions = {
    {"--pdf", true},
    {"--printer", true},
    {"--raw", true},
    {"--png", true},
    {"--dpi", true},
    {"--driver", true},
    {"--start-row", true},
    {"--start-column", true},
    {"--first-label", false},
    {"--blank-samples", true},
    {"--blank-analyses", true},
    {"--summary", true},
    {"--date", true},
    {"--time", true},
};

std::string Plural(unsigned long long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Progress for a person watching: only when stderr is a terminal.
PageProgress TerminalProgress(const char* what) {
    if (!isatty(STDERR_FILENO)) {
        return {};
    }
    return [what](uint64_t done, uint64_t total) {
        std::fprintf(stderr, "\r%s %llu of %llu", what, (unsigned long long)done,
                     (unsigned long long)total);
        if (done == total) {
            std::fputs("\r\033[K", stderr);
        }
        std::fflush(stderr);
        return true;
    };
}

bool ToCp1252(const std::string& utf8, std::string& out) {
    return Utf8ToCp1252(utf8, out);
}

int Run(const std::vector<std::string>& args) {
    ParsedArgs a;
    if (int status = ParseOneFileArgs(kName, args, kOptions, "project file", a);
        status != kExitOk) {
        return status;
    }
    std::string error;
    const std::string project = a.positional[0];
    int targets = a.Has("--pdf") + a.Has("--printer") + a.Has("--raw") + a.Has("--png");
    if (targets != 1) {
        return UsageError(kName, "give exactly one of --pdf, --printer, --raw and --png");
    }
    if (a.Has("--dpi") && !a.Has("--png")) {
        return UsageError(kName, "--dpi goes with --png");
    }

    long long value = 0;
    RunRequest request;
    for (const char* opt : {"--blank-samples", "--blank-analyses"}) {
        if (!a.Has(opt)) {
            continue;
        }
        if (!ParseIntOption(a.Get(opt), 0, kMaxBlanks, value)) {
            return UsageError(kName, std::string(opt) + " takes a whole number from 0 to 100");
        }
        (std::string(opt) == "--blank-samples" ? request.BlankSamples : request.BlankAnalyses) =
            uint64_t(value);
    }
    long long row = 1, column = 1;
    if (a.Has("--start-row") && !ParseIntOption(a.Get("--start-row"), 1, 1000000, row)) {
        return UsageError(kName, "--start-row takes a whole number from 1");
    }
    if (a.Has("--start-column") && !ParseIntOption(a.Get("--start-column"), 1, 1000000, column)) {
        return UsageError(kName, "--start-column takes a whole number from 1");
    }
    long long driverOption = -1;
    if (a.Has("--driver") && !ParseIntOption(a.Get("--driver"), 0, 4, driverOption)) {
        return UsageError(kName,
                          "--driver takes 0 (Epson 9-pin), 1 (Epson 24-pin), 2 (IBM Proprinter), "
                          "3 (generic 9-pin) or 4 (Windows driver: drawn)");
    }
    long long dpi = 150;
    if (a.Has("--dpi") && !ParseIntOption(a.Get("--dpi"), 30, 1200, dpi)) {
        return UsageError(kName, "--dpi takes a whole number from 30 to 1200");
    }
    std::string summary = a.Get("--summary");
    if (a.Has("--summary") && summary != "replace" && summary != "append") {
        return UsageError(kName, "--summary takes replace or append");
    }
    if ((a.Has("--date") && !ToCp1252(a.Get("--date"), request.DateText)) ||
        (a.Has("--time") && !ToCp1252(a.Get("--time"), request.TimeText))) {
        return UsageError(kName, "--date and --time take text that Windows-1252 can hold");
    }

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    if (!doc.ReadProject(project, error)) {
        return Failure(error);
    }

    PrintRefusal refusal = CheckPrintable(doc.Samples.size(), request.BlankSamples,
                                          doc.Analyses.size(), request.BlankAnalyses);
    if (refusal != PrintRefusal::None) {
        return Failure(project + ": " + RefusalText(refusal));
    }

    CLabelLayout layout(doc.GetLabelType());
    PrintOptions options;
    options.SetSheetLayout(layout.Down(), layout.Across());
    options.Open(settings);
    options.StartRow = int32_t(row);
    options.StartColumn = int32_t(column);
    options.RangeMode = a.Has("--first-label") ? 1 : 0;
    request.StartSlot = options.GetStartSlot();
    request.FirstLabelOnly = options.IsFirstLabelOnly();

    // Continuous stock goes out as raw printer codes unless the driver is 4; a PDF or PNG
    // can only hold drawn labels, so there the remembered driver gives way to drawing.
    bool continuous = options.IsContinuous();
    int32_t driver = PrintOptions::kWindowsDriver;
    if (continuous) {
        driver = driverOption >= 0 ? int32_t(driverOption) : options.DriverIndex;
        if (driver < 0) {
            driver = 1;  // a remembered driver outside the list: the usual default
        }
        bool drawnTarget = a.Has("--pdf") || a.Has("--png");
        if (drawnTarget && driver != PrintOptions::kWindowsDriver) {
            if (driverOption >= 0) {
                return UsageError(kName, "driver " + std::to_string(driver) +
                                             " sends printer codes: use --printer or --raw, or "
                                             "--driver 4 to draw the labels");
            }
            driver = PrintOptions::kWindowsDriver;
        }
    }
    bool raw = continuous && driver != PrintOptions::kWindowsDriver;
    if (a.Has("--raw") && !raw) {
        return UsageError(kName, continuous ? "--raw writes printer codes; driver 4 draws labels"
                                            : "--raw writes dot-matrix printer codes; label type " +
                                                  std::to_string(doc.GetLabelType()) +
                                                  " is a laser sheet");
    }

    RunRenderer renderer(doc, request);
    if (renderer.Run().LabelsToPrint() == 0) {
        // Analyses whose container counts are all 0 (or below): a run of no labels would
        // leave an empty document behind and look like success.
        return Failure(project + ": nothing to print: no analysis has a container");
    }

    // The report comes before the first label, and its failure does not stop the run.
    if (!summary.empty()) {
        doc.SetDateText(request.DateText);
        doc.SetTimeText(request.TimeText);
        std::string reportError;
        std::tm now{};
        std::time_t t = std::time(nullptr);
        localtime_r(&t, &now);
        if (!doc.WriteSummaryReport(summary == "replace", now, reportError)) {
            std::fprintf(stderr, "vintrel-batch: summary report not written: %s\n",
                         reportError.c_str());
        }
    }

    if (raw) {
        std::unique_ptr<RawSink> sink;
        if (a.Has("--raw")) {
            sink = std::make_unique<FileRawSink>(a.Get("--raw"));
        } else {
            sink = std::make_unique<CupsRawSink>(a.Get("--printer"));
        }
        RawRunResult result = renderer.SendRaw(*sink, driver, TerminalProgress("label"));
        if (a.Has("--raw")) {
            if (!result.Ok()) {
                return Failure(RawRunFailureText(result, sink->Destination()));
            }
            std::printf("wrote %s to %s\n", Plural(result.Labels, "label").c_str(),
                        sink->Destination().c_str());
            return kExitOk;
        }
        std::string line = "sent " + Plural(result.Labels, "label") + " as " +
                           Plural(result.Labels, "job") + " to " + sink->Destination();
        if (!result.Ok()) {
            line += " (" + std::to_string(result.Failed) + " failed: " + result.FirstError + ")";
        }
        std::printf("%s\n", line.c_str());
        return result.Ok() ? kExitOk : kExitFailure;
    }

    OutputResult out;
    std::string target;
    if (a.Has("--pdf")) {
        target = a.Get("--pdf");
        out = PrintToPdf(renderer, target, TerminalProgress("page"));
    } else if (a.Has("--png")) {
        target = a.Get("--png");
        out = PrintToPng(renderer, target, int(dpi), TerminalProgress("page"));
    } else {
        target = a.Get("--printer");
        out = PrintToPrinter(renderer, target, TerminalProgress("page"));
    }
    if (!out.Ok) {
        return Failure(out.Error);
    }
    std::printf("printed %s on %s to %s\n", Plural(out.Labels, "label").c_str(),
                Plural(out.Pages, "page").c_str(), target.c_str());
    return kExitOk;
}

CommandRegistrar reg({kName,
                      "print FILE.prj (--pdf FILE | --printer QUEUE | --raw FILE | --png DIR "
                      "[--dpi N]) [--driver 0..4] [--start-row R --start-column C] "
                      "[--first-label] [--blank-samples N] [--blank-analyses N] "
                      "[--summary replace|append] [--date TEXT] [--time TEXT]",
                      "print the project's labels", Run, true});

}  // namespace
}  // namespace vintrel::batch
