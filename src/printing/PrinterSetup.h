#pragma once
// The printer's own options as Print Setup and the print dialog's "Setup..." show them: what
// CUPS reports the destination supports (media source or tray, media type, print quality,
// resolution and the driver's other options), and the choices a person made, kept per
// destination in the settings (PrinterChoices.h). A choice the printer no longer reports is
// kept as it was: nothing chosen is dropped because a driver changed.

#include "printing/CupsQueue.h"

#include <string>
#include <vector>

namespace vintrel {

struct PrinterOptionChoice {
    std::string Value;  // as a job carries it: "tray-2", "high", "600dpi"
    std::string Label;  // as CUPS words it for people
};

struct PrinterOption {
    std::string Name;     // "media-source"
    std::string Label;    // "Media Source"
    std::string Default;  // the destination's default value; may be empty
    std::vector<PrinterOptionChoice> Choices;
};

// The destination's options with more than one choice, the four common ones first; empty
// with the reason in error when the server cannot tell.
std::vector<PrinterOption> AskPrinterOptions(const std::string& queue, std::string& error);

// The destinations the print server offers, by name.
std::vector<std::string> ListDestinations();

class PrinterSetupModel {
public:
    PrinterSetupModel(std::string queue, std::vector<PrinterOption> options, JobOptions kept);

    const std::string& Queue() const { return queue_; }
    const std::vector<PrinterOption>& Options() const { return options_; }
    // The value chosen for an option; empty when the printer's default applies.
    std::string Chosen(const std::string& name) const;
    // An empty value goes back to the printer's default.
    void Choose(const std::string& name, const std::string& value);
    // What is kept for the destination.
    const JobOptions& Choices() const { return kept_; }
    // "Printer default (Tray 1)", "Printer default".
    std::string DefaultText(const PrinterOption& option) const;

private:
    std::string queue_;
    std::vector<PrinterOption> options_;
    JobOptions kept_;
};

}  // namespace vintrel
