// vintrel-batch show: a project as the program reads it, for a person or as JSON.

#include "batch/BatchCommand.h"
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
    int64_t containers = 0;
    for (const auto& a : doc.Analyses) {
        containers += std::max<int64_t>(a->GetContainers(), 0);
    }
    return int64_t(doc.Samples.size()) * containers;
}

std::string LabelKind(int32_t type) {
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
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Pad(const std::string& utf8, size_t width) {
    size_t used = Columns(utf8);
    return utf8 + std::string(used < width ? width - used : 0, ' ');
}

// Prints rows as columns separated by two blanks; the last column is not padded.
void PrintTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Columns(row[i]));
        }
    }
    for (const auto& row : rows) {
        std::string line = "  ";
        for (size_t i = 0; i < row.size(); ++i) {
            line += i + 1 < row.size() ? Pad(row[i], widths[i]) + "  " : row[i];
        }
        std::printf("%s\n", line.c_str());
    }
}

const char* OnOff(int32_t flag) {
    return flag != 0 ? "on" : "off";
}

void PrintJson(const CSampleDoc& doc, const std::vector<Message>& warnings) {
    nlohmann::ordered_json j;
    j["line1"] = Cp1252ToUtf8(doc.GetLine1());
    j["line2"] = Cp1252ToUtf8(doc.GetLine2());
    j["line3"] = Cp1252ToUtf8(doc.GetLine3());
    j["line4"] = Cp1252ToUtf8(doc.GetLine4());
    j["sampledBy"] = Cp1252ToUtf8(doc.GetSampledBy());
    j["labelType"] = doc.GetLabelType();
    j["barCodeOn"] = doc.GetBarCodeOn();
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
    j["warnings"] = nlohmann::ordered_json::array();
    for (const auto& w : warnings) {
        j["warnings"].push_back(Cp1252ToUtf8(w.text));
    }
    std::printf("%s\n", j.dump(2).c_str());
}

void PrintSummary(const CSampleDoc& doc, const std::vector<Message>& warnings) {
    std::printf("Project %s\n", doc.FilePath.c_str());
    for (const std::string* line :
         {&doc.GetLine1(), &doc.GetLine2(), &doc.GetLine3(), &doc.GetLine4()}) {
        std::printf("  %s\n", Cp1252ToUtf8(*line).c_str());
    }
    std::printf("Sampled by:  %s\n", Cp1252ToUtf8(doc.GetSampledBy()).c_str());
    std::printf("Label type:  %d (%s)\n", doc.GetLabelType(),
                LabelKind(doc.GetLabelType()).c_str());
    std::printf("Options:     bar code %s, sequential numbers %s", OnOff(doc.GetBarCodeOn()),
                OnOff(doc.GetSeqOn()));
    std::printf(" (start %d), date %s, time %s\n", doc.GetSeqStart(), OnOff(doc.GetDateOn()),
                OnOff(doc.GetTimeOn()));

    std::printf("\nAnalyses: %zu\n", doc.Analyses.size());
    if (!doc.Analyses.empty()) {
        std::vector<std::vector<std::string>> rows = {
            {"#", "Analysis", "Preservative", "Containers"}};
        int number = 0;
        for (const auto& a : doc.Analyses) {
            rows.push_back({std::to_string(++number), Cp1252ToUtf8(a->GetName()),
                            Cp1252ToUtf8(a->GetPreservative()),
                            std::to_string(a->GetContainers())});
        }
        PrintTable(rows);
    }

    std::printf("\nSamples: %zu\n", doc.Samples.size());
    if (!doc.Samples.empty()) {
        std::vector<std::vector<std::string>> rows = {{"#", "Sample", "Matrix"}};
        int number = 0;
        for (const auto& s : doc.Samples) {
            rows.push_back({std::to_string(++number), Cp1252ToUtf8(s->GetName()),
                            Cp1252ToUtf8(s->GetMatrix())});
        }
        PrintTable(rows);
    }

    std::printf("\nLabels without blanks: %lld\n", (long long)LabelCount(doc));
    if (warnings.empty()) {
        std::printf("Warnings: none\n");
    } else {
        std::printf("Warnings:\n");
        for (const auto& w : warnings) {
            std::printf("  %s: %s\n", Cp1252ToUtf8(w.caption).c_str(),
                        Cp1252ToUtf8(w.text).c_str());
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
    std::string error;
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    CollectingReporter warnings;
    {
        ScopedReporter collect(warnings);
        if (!doc.ReadProject(project_, error)) {
            return Failure(error);
        }
    }
    if (json_) {
        PrintJson(doc, warnings.messages);
    } else {
        PrintSummary(doc, warnings.messages);
    }
    return std::fflush(stdout) == 0 ? kExitOk : Failure("standard output: write failed");
}

const CommandRegistrar kRegistrar({kName, "show FILE.prj [--json]",
                                   "show a project as read: lines, options, analyses, samples",
                                   Make<ShowCommand>});

}  // namespace
}  // namespace vintrel::batch
