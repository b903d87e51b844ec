/*
 * Keeps the printer choices for each destination, and the destination Print Setup picked, in the
 * settings store, and builds the options a job carries. FormatJobOptions writes the choices as one
 * text and ParseJobOptions reads it back through cupsParseOptions, so the quoting the one writes
 * must be what the other undoes. JobOptionsFor lays three layers in order: the destination's
 * options, then the kept choices, then the run's fixed paper settings, each later layer replacing
 * what came before.
 */
#include "printing/PrinterChoices.h"

#include "platform/SettingsStore.h"

#include <cups/cups.h>

namespace vintrel {
namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kPrintingSection = "Printing";
constexpr const char* kDefaultPrinter = "DefaultPrinter";

// An empty value is quoted as well, so it is written as name="".
bool NeedsQuotes(const std::string& value) {
    return value.empty() || value.find_first_of(" \t\"'\\") != std::string::npos;
}

}  // namespace

// Example: the queue labels1 is kept in the section Printer\labels1.
std::string PrinterChoicesSection(const std::string& queue) {
    return "Printer\\" + queue;
}

std::string FormatJobOptions(const JobOptions& options) {
    std::string text;
    for (const auto& [name, value] : options) {
        if (name.empty() || name.find_first_of(" \t=\"'\\") != std::string::npos) {
            continue;  // no option is named so; it could not be read back
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += name + '=';
        if (!NeedsQuotes(value)) {
            text += value;
            continue;
        }
        // Only '"' and '\\' are escaped inside the quotes: the value Tray "A" is written "Tray
        // \"A\"", which cupsParseOptions reads back unchanged.
        text += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
        text += '"';
    }
    return text;
}

JobOptions ParseJobOptions(const std::string& text) {
    JobOptions options;
    cups_option_t* parsed = nullptr;
    // A missing settings value arrives here as an empty text, which parses to no options.
    int count = cupsParseOptions(text.c_str(), 0, &parsed);
    for (int i = 0; i < count; ++i) {
        options[parsed[i].name] = parsed[i].value;
    }
    cupsFreeOptions(count, parsed);
    return options;
}

JobOptions LoadPrinterChoices(const SettingsStore& store, const std::string& queue) {
    return ParseJobOptions(store.GetString(PrinterChoicesSection(queue), kOptions, ""));
}

bool SavePrinterChoices(SettingsStore& store, const std::string& queue, const JobOptions& options) {
    return store.WriteString(PrinterChoicesSection(queue), kOptions, FormatJobOptions(options));
}

std::string LoadDefaultPrinter(const SettingsStore& store) {
    return store.GetString(kPrintingSection, kDefaultPrinter, "");
}

bool SaveDefaultPrinter(SettingsStore& store, const std::string& queue) {
    return store.WriteString(kPrintingSection, kDefaultPrinter, queue);
}

JobOptions JobOptionsFor(const std::string& queue, const JobOptions& kept, bool continuous,
                         double pageLengthInches) {
    // Each kept choice replaces the destination's value of the same name.
    JobOptions options = DestinationOptions(queue);
    for (const auto& [name, value] : kept) {
        options[name] = value;
    }
    // The paper is the run's: another size from lpoptions would move every label.
    options["media"] = MediaName(continuous, pageLengthInches);
    // These are set after the kept choices are merged, so neither lpoptions nor a kept choice can
    // switch scaling on or give the page another size.
    options["print-scaling"] = "none";
    options.erase("fit-to-page");
    options.erase("PageSize");
    return options;
}

}  // namespace vintrel
