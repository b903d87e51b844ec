/*
 * Asks the CUPS server which values a destination supports and turns each option with a real
 * choice into a PrinterOption: its values written as a job carries them, and labels in the
 * server's words, or in readable ones when the server has none. ListDestinations gives the queue
 * names to pick from. PrinterSetupModel holds one destination's reported options next to the
 * choices kept for it, and Choose edits those choices. An empty choice means the printer's
 * default, so nothing empty is ever kept.
 */
#include "printing/PrinterSetup.h"

#include "platform/Strings.h"
#include "printing/RawJob.h"

#include <cups/cups.h>

#include <algorithm>
#include <set>

namespace vintrel {
namespace {

// The options people come to Print Setup for, shown first.
const char* const kCommon[] = {"media-source", "media-type", "print-quality", "printer-resolution"};

// Options the run decides (the paper, its size and placing, what a job is), never offered:
// choosing them would move every label or print the run twice.
bool RunDecides(const std::string& name) {
    // Built once, on first call. Lookups compare whole names exactly.
    static const std::set<std::string> names = {"copies",
                                                "media",
                                                "media-col",
                                                "page-ranges",
                                                "number-up",
                                                "orientation-requested",
                                                "print-scaling",
                                                "fit-to-page",
                                                "job-name",
                                                "job-priority",
                                                "job-hold-until",
                                                "job-sheets",
                                                "multiple-document-handling",
                                                "page-delivery",
                                                "document-format",
                                                "ipp-attribute-fidelity",
                                                "job-account-id",
                                                "job-accounting-user-id",
                                                "job-password",
                                                "job-password-encryption"};
    return names.count(name) > 0;
}

// One value of an attribute as a job's option carries it; empty for a kind nobody chooses
// from a list (numbers, ranges, collections).
std::string ValueText(ipp_attribute_t* attr, int i) {
    // Example: a resolution of 600 by 600 per inch gives "600dpi", and 600 by 300 gives
    // "600x300dpi".
    switch (ippGetValueTag(attr)) {
        case IPP_TAG_KEYWORD:
        case IPP_TAG_NAME:
        case IPP_TAG_NAMELANG:
        case IPP_TAG_TEXT:
        case IPP_TAG_TEXTLANG: {
            const char* s = ippGetString(attr, i, nullptr);
            return s ? s : "";
        }
        case IPP_TAG_ENUM: {
            // An enum value with no keyword of its own falls back to its decimal number, so it can
            // still be offered and sent.
            const char* s = ippEnumString(ippGetName(attr), ippGetInteger(attr, i));
            return s ? s : std::to_string(ippGetInteger(attr, i));
        }
        case IPP_TAG_RESOLUTION: {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            int x = ippGetResolution(attr, i, &y, &units);
            const char* unit = units == IPP_RES_PER_INCH ? "dpi" : "dpcm";
            return x == y ? Format("%d%s", x, unit) : Format("%dx%d%s", x, y, unit);
        }
        default:
            return {};
    }
}

// A keyword as people read it when the printer gives no words of its own: "tray-2" is
// "Tray 2", "print-quality" "Print quality".
std::string Readable(const std::string& keyword) {
    std::string text = keyword;
    for (char& c : text) {
        if (c == '-' || c == '_') {
            c = ' ';
        }
    }
    // Only an ASCII lowercase first letter is raised. Example: "media_type" becomes "Media type",
    // while "2-sided" stays "2 sided".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = char(text[0] - 'a' + 'A');
    }
    return text;
}

std::string OptionLabel(const std::string& name, const char* localized) {
    // A localized text that is empty, or just repeats the option's name, counts as none, so the
    // table below or Readable supplies the words.
    if (localized && *localized && name != localized) {
        return localized;
    }
    static const std::pair<const char*, const char*> common[] = {
        {"media-source", "Paper source"},
        {"media-type", "Media type"},
        {"print-quality", "Print quality"},
        {"printer-resolution", "Resolution"},
    };
    for (const auto& [n, label] : common) {
        if (name == n) {
            return label;
        }
    }
    return Readable(name);
}

}  // namespace

std::vector<PrinterOption> AskPrinterOptions(const std::string& queue, std::string& error) {
    std::vector<PrinterOption> options;
    // The name is checked before anything is sent to the server.
    if (!IsValidQueueName(queue)) {
        error = "\"" + queue + "\" is not a printer queue name";
        return options;
    }
    http_t* http = ConnectToPrintServer();
    if (!http) {
        error = "the print server " + PrintServerName() + " cannot be reached";
        return options;
    }
    cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
    cups_dinfo_t* info = dest ? cupsCopyDestInfo(http, dest) : nullptr;
    // A missing destination and a destination without info get different reasons. Both release
    // what was opened before returning.
    if (!info) {
        error = dest ? "the printer " + queue + " does not say which options it has"
                     : "no queue named " + queue + " on " + PrintServerName();
        if (dest) {
            cupsFreeDests(1, dest);
        }
        httpClose(http);
        return options;
    }
    // The four common names are listed first, so they keep their place ahead of what the server
    // adds. The find below keeps any of them from being listed twice.
    std::vector<std::string> names(std::begin(kCommon), std::end(kCommon));
    if (ipp_attribute_t* more =
            cupsFindDestSupported(http, dest, info, "job-creation-attributes")) {
        for (int i = 0; i < ippGetCount(more); ++i) {
            const char* name = ippGetString(more, i, nullptr);
            // Options the run decides are dropped here, so they never reach Print Setup.
            if (name && !RunDecides(name) &&
                std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    for (const std::string& name : names) {
        ipp_attribute_t* supported = cupsFindDestSupported(http, dest, info, name.c_str());
        // One supported value leaves nothing to choose. A missing attribute means the server does
        // not offer the option.
        if (!supported || ippGetCount(supported) < 2) {
            continue;  // nothing to choose
        }
        PrinterOption option;
        option.Name = name;
        option.Label = OptionLabel(name, cupsLocalizeDestOption(http, dest, info, name.c_str()));
        for (int i = 0; i < ippGetCount(supported); ++i) {
            std::string value = ValueText(supported, i);
            // Values ValueText cannot write (ranges, collections, numbers) are skipped rather than
            // shown as blanks.
            if (value.empty()) {
                continue;
            }
            const char* text = cupsLocalizeDestValue(http, dest, info, name.c_str(), value.c_str());
            option.Choices.push_back(
                {value, text && *text && value != text ? std::string(text) : Readable(value)});
        }
        // Checked again after the skips. Example: an attribute with two range values passes the
        // first test but yields no choices, so it is dropped.
        if (option.Choices.size() < 2) {
            continue;
        }
        if (ipp_attribute_t* d = cupsFindDestDefault(http, dest, info, name.c_str())) {
            // Only the first default value is used. It stays empty when the server reports none,
            // and DefaultText then shows just "Printer default".
            option.Default = ValueText(d, 0);
        }
        options.push_back(std::move(option));
    }
    // Every value was copied into a std::string above, so nothing taken from info is used after it
    // is freed.
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    httpClose(http);
    return options;
}

std::vector<std::string> ListDestinations() {
    std::vector<std::string> names;
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return names;
    }
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(http, &dests);
    for (int i = 0; i < count; ++i) {
        // Entries with an instance are left out, so each queue is listed once under its own name.
        if (dests[i].name && !dests[i].instance) {
            names.push_back(dests[i].name);
        }
    }
    cupsFreeDests(count, dests);
    httpClose(http);
    // std::sort orders by byte value, so names starting with an uppercase letter come before
    // lowercase ones.
    std::sort(names.begin(), names.end());
    return names;
}

PrinterSetupModel::PrinterSetupModel(std::string queue, std::vector<PrinterOption> options,
                                     JobOptions kept)
    : queue_(std::move(queue)), options_(std::move(options)), kept_(std::move(kept)) {}

std::string PrinterSetupModel::Chosen(const std::string& name) const {
    auto it = kept_.find(name);
    // A choice is returned whether or not the printer still reports that option.
    return it == kept_.end() ? std::string() : it->second;
}

void PrinterSetupModel::Choose(const std::string& name, const std::string& value) {
    // Erasing rather than storing an empty value keeps the kept choices free of name="" entries
    // once they are written out.
    if (value.empty()) {
        kept_.erase(name);
    } else {
        kept_[name] = value;
    }
}

std::string PrinterSetupModel::DefaultText(const PrinterOption& option) const {
    // Falls back to the plain text when there is no default, or when the default is not among the
    // choices shown.
    for (const PrinterOptionChoice& c : option.Choices) {
        if (c.Value == option.Default) {
            return "Printer default (" + c.Label + ")";
        }
    }
    return "Printer default";
}

}  // namespace vintrel
