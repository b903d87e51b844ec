// vintrel-batch show: a project as the program reads it, for a person or as JSON.

#include "batch/BatchCommand.h"
#include "batch/ProjectReading.h"
#include "batch/ProjectWarnings.h"
#include "labels/CLabelLayout.h"
#include "labels/LabelTypes.h"
#include "labels/qt/QtTextMeasure.h"
#include "labels/Symbology.h"
#include "platform/FileIo.h"
#include "printing/RunRenderer.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "show";

// Labels of a run without blanks: every container of every analysis of every sample. A
// negative container count prints nothing.
int64_t LabelCount(const CSampleDoc& doc) {
    // Negative counts add nothing. For example, 3 samples and analyses with 2, 1 and -1 containers
    // give 3 × 3 = 9 labels.
    int64_t containers = 0;
    for (const auto& a : doc.Analyses) {
        containers += std::max<int64_t>(a->GetContainers(), 0);
    }
    return int64_t(doc.Samples.size()) * containers;
}

std::string LabelKind(int32_t type) {
    // Types 1 to 7 and 8 to 16 are the two stock kinds; every other value, including 0 and
    // negatives, is reported as the Test type.
    if (type >= 1 && type <= 7) {
        return "dot-matrix stock";
    }
    if (type >= 8 && type <= 16) {
        return "laser sheets";
    }
    return "Test type";
}

// Width on a terminal, counting one column per UTF-8 character.
size_t Columns(const std::string& utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes,
        // counts as one column.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Pad(const std::string& utf8, size_t width) {
    size_t used = Columns(utf8);
    // Pads but never truncates: a text already wider than width is returned unchanged.
    return utf8 + std::string(used < width ? width - used : 0, ' ');
}

// Prints rows as columns separated by two blanks; the last column is not padded.
void PrintTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        // Grows to the longest row, so rows with fewer columns still line up.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Columns(row[i]));
        }
    }
    for (const auto& row : rows) {
        std::string line = "  ";
        for (size_t i = 0; i < row.size(); ++i) {
            // Two blanks follow each column but the last; the leading two blanks indent the whole
            // table.
            line += i + 1 < row.size() ? Pad(row[i], widths[i]) + "  " : row[i];
        }
        std::printf("%s\n", line.c_str());
    }
}

const char* OnOff(int32_t flag) {
    return flag != 0 ? "on" : "off";
}

// The stock of the project's label type and what a full run (no blanks) takes of it.
struct Stock {
    std::string sizeText;  // as the label-size list shows it; empty for the Test type
    int32_t perSheet = 0;  // 0: continuous stock
    uint64_t pages = 0;    // sheets, or pages of continuous stock drawn to a PDF
};

Stock StockOf(const CSampleDoc& doc) {
    Stock stock;
    const int32_t type = doc.GetLabelType();
    // Only types 1 to 16 have a label-size text, so the Test type leaves sizeText empty.
    if (type >= 1 && type <= 16) {
        stock.sizeText = Cp1252ToUtf8(LabelListText(type));
    }
    CLabelLayout layout(type);
    // For example, a layout 3 across and 10 down gives 30 per sheet; a layout with 0 down counts
    // as continuous stock.
    stock.perSheet = layout.Down() == 0 ? 0 : layout.Across() * layout.Down();
    // The page count comes from a run rendered with a default RunRequest, which is the run without
    // blanks that Stock describes.
    stock.pages = RunRenderer(doc, RunRequest{}).Run().PageCount();
    return stock;
}

// The symbology a print run takes from the settings, with where it comes from.
std::string SymbologyLine(const AppSettings& settings) {
    const Symbology symbology = ChosenSymbology(settings);
    std::string line = SymbologyTitle(symbology);
    // An unrecognised setting still reports the symbology actually chosen, followed by a note
    // naming the setting's value.
    if (std::string unknown = UnknownSymbologySetting(settings); !unknown.empty()) {
        return line + " (the setting BarCodeSymbology \"" + ShownText(unknown) +
               "\" names none of code39, code128, datamatrix, qr)";
    }
    return line + " (Tools > Options; print --symbology chooses another for one run)";
}

void PrintJson(const CSampleDoc& doc, const AppSettings& settings,
               const std::vector<std::string>& warnings) {
    // ordered_json keeps keys in insertion order, so the output follows the order written here.
    nlohmann::ordered_json j;
    // JSON strings must be UTF-8, and nlohmann's dump throws on invalid UTF-8 by default, so each
    // Windows-1252 text is converted first.
    j["line1"] = Cp1252ToUtf8(doc.GetLine1());
    j["line2"] = Cp1252ToUtf8(doc.GetLine2());
    j["line3"] = Cp1252ToUtf8(doc.GetLine3());
    j["line4"] = Cp1252ToUtf8(doc.GetLine4());
    j["sampledBy"] = Cp1252ToUtf8(doc.GetSampledBy());
    j["labelType"] = doc.GetLabelType();
    // The on/off flags go out as their stored integers, not as booleans.
    j["barCodeOn"] = doc.GetBarCodeOn();
    j["barCodeSymbology"] = SymbologyName(ChosenSymbology(settings));
    j["seqOn"] = doc.GetSeqOn();
    j["seqStart"] = doc.GetSeqStart();
    j["dateOn"] = doc.GetDateOn();
    j["timeOn"] = doc.GetTimeOn();
    j["analyses"] = nlohmann::ordered_json::array();
    for (const auto& a : doc.Analyses) {
        j["analyses"].push_back({{"name", Cp1252ToUtf8(a->GetName())},
                                 {"preservative", Cp1252ToUtf8(a->GetPreservative())},
                                 {"containers", a->GetContainers()}});
    }
    j["samples"] = nlohmann::ordered_json::array();
    for (const auto& s : doc.Samples) {
        j["samples"].push_back(
            {{"name", Cp1252ToUtf8(s->GetName())}, {"matrix", Cp1252ToUtf8(s->GetMatrix())}});
    }
    j["labels"] = LabelCount(doc);
    const Stock stock = StockOf(doc);
    // Types without a label-size text give null rather than an empty string.
    j["labelSize"] = stock.sizeText.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(stock.sizeText);
    j["labelsPerSheet"] = stock.perSheet;
    j["sheets"] = stock.pages;
    j["warnings"] = nlohmann::ordered_json::array();
    for (const auto& w : warnings) {
        j["warnings"].push_back(w);
    }
    std::printf("%s\n", j.dump(2).c_str());
}

void PrintSummary(const CSampleDoc& doc, const AppSettings& settings,
                  const std::vector<std::string>& warnings) {
    std::printf("Project %s\n", doc.FilePath.c_str());
    for (const std::string* line :
         {&doc.GetLine1(), &doc.GetLine2(), &doc.GetLine3(), &doc.GetLine4()}) {
        std::printf("  %s\n", ShownText(*line).c_str());
    }
    std::printf("Sampled by:  %s\n", ShownText(doc.GetSampledBy()).c_str());
    const Stock stock = StockOf(doc);
    // The ": " separator appears only when there is a size text.
    std::printf("Label type:  %d (%s%s%s)\n", doc.GetLabelType(),
                LabelKind(doc.GetLabelType()).c_str(), stock.sizeText.empty() ? "" : ": ",
                stock.sizeText.c_str());
    // perSheet is 0 only for continuous stock, whose page count is that of a PDF.
    if (stock.perSheet > 0) {
        std::printf("Stock:       %d labels per sheet; a run without blanks takes %llu %s\n",
                    stock.perSheet, (unsigned long long)stock.pages,
                    stock.pages == 1 ? "sheet" : "sheets");
    } else {
        std::printf("Stock:       continuous; a run without blanks is %llu %s as a PDF\n",
                    (unsigned long long)stock.pages, stock.pages == 1 ? "page" : "pages");
    }
    std::printf("Options:     bar code %s, sequential numbers %s", OnOff(doc.GetBarCodeOn()),
                OnOff(doc.GetSeqOn()));
    std::printf(" (start %d), date %s, time %s\n", doc.GetSeqStart(), OnOff(doc.GetDateOn()),
                OnOff(doc.GetTimeOn()));
    std::printf("Bar code:    %s\n", SymbologyLine(settings).c_str());

    std::printf("\nAnalyses: %zu\n", doc.Analyses.size());
    if (!doc.Analyses.empty()) {
        std::vector<std::vector<std::string>> rows = {
            {"#", "Analysis", "Preservative", "Containers"}};
        int number = 0;
        for (const auto& a : doc.Analyses) {
            // Container counts are shown as stored, negatives included, although LabelCount treats
            // a negative count as 0.
            rows.push_back({std::to_string(++number), ShownText(a->GetName()),
                            ShownText(a->GetPreservative()), std::to_string(a->GetContainers())});
        }
        PrintTable(rows);
    }

    std::printf("\nSamples: %zu\n", doc.Samples.size());
    if (!doc.Samples.empty()) {
        std::vector<std::vector<std::string>> rows = {{"#", "Sample", "Matrix"}};
        int number = 0;
        for (const auto& s : doc.Samples) {
            rows.push_back(
                {std::to_string(++number), ShownText(s->GetName()), ShownText(s->GetMatrix())});
        }
        PrintTable(rows);
    }

    std::printf("\nLabels without blanks: %lld\n", (long long)LabelCount(doc));
    if (warnings.empty()) {
        std::printf("Warnings: none\n");
    } else {
        std::printf("Warnings:\n");
        for (const auto& w : warnings) {
            std::printf("  %s\n", w.c_str());
        }
    }
}

class ShowCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        AddFileArgument(command, project_, "project file");
        command.add_flag("--json", json_, "the project as JSON")->disable_flag_override();
    }
    int Run() override;

private:
    std::string project_;
    bool json_ = false;
};

int ShowCommand::Run() {
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    // Settings are loaded before the document is built, because CSampleDoc takes them.
    CSampleDoc doc(settings);
    // A damaged file is still shown: this is how a user looks at it. Its damage comes first
    // among the warnings.
    if (int status = ReadProjectFile(project_, doc, OnDamage::Keep); status != kExitOk) {
        return status;
    }
    // The order of the warnings is damage first, then analyses without containers, then the
    // project checks.
    std::vector<std::string> warnings = DamageLines(doc, project_);
    for (std::string& w : NoContainerWarnings(doc, project_)) {
        warnings.push_back(std::move(w));
    }
    std::string bytes, error;
    // ProjectWarnings needs the file's raw bytes. If they cannot be read again, those warnings are
    // left out and the show goes on.
    if (ReadFile(project_, bytes, error)) {
        // Raw dot-matrix runs print characters, not drawn text: widths are a drawn label's.
        const QtTextMeasure measure;
        // Dot-matrix types get no measure, which makes ProjectWarnings apply its dot-matrix
        // name-column check instead of the drawn widths.
        const bool drawn = !IsDotMatrixLabelType(doc.GetLabelType());
        for (std::string& w :
             ProjectWarnings(doc, project_, bytes, {}, {}, drawn ? &measure : nullptr)) {
            warnings.push_back(std::move(w));
        }
    }
    if (json_) {
        PrintJson(doc, settings, warnings);
    } else {
        PrintSummary(doc, settings, warnings);
    }
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

// needsGui is set, and Run constructs a QtTextMeasure.
const CommandRegistrar kRegistrar({kName, "show FILE.prj [--json]",
                                   "show a project as read: lines, options, analyses, samples",
                                   Make<ShowCommand>, /*needsGui=*/true});

}  // namespace
}  // namespace vintrel::batch
