// vintrel-batch groups DIR [--json]: the sample groups (*.sid) and analysis groups (*.anl)
// of a directory, loaded as the program's group libraries load them.

#include "batch/BatchCommand.h"
#include "batch/ProjectWarnings.h"
#include "groups/GroupLibrary.h"
#include "platform/Cp1252.h"
#include "platform/Excerpt.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "project/AppSettings.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

struct Warning {
    std::string file;  // UTF-8; empty when the message is about the directory listing
    Message message;   // the reader's message, or only a text in the tool's words
    int line = 0;      // the file's damaged line, from 1
};

// A damaged item line in the tool's words (the window says "Bad format"): the line as it
// stands, quoted in part, what the line should be and what was kept of it.
std::string DamageText(const CSampleGroup*, const GroupFileDamage& d) {
    // The name is the text before the first semicolon with trailing blanks removed, e.g. "Well 3
    // ;" keeps "Well 3".
    const std::string name = TrimRight(d.Text.substr(0, d.Text.find(';')));
    return "\"" + ShownText(Excerpt(d.Text)) +
           "\" has one semicolon; a sample line is NAME; MATRIX; (kept as \"" +
           ShownText(Excerpt(name)) + "\" with no matrix)";
}

std::string DamageText(const CAnalyteGroup*, const GroupFileDamage& d) {
    const size_t semicolon = d.Text.find(';');
    const std::string name = TrimRight(d.Text.substr(0, semicolon));
    // The count is whatever DecimalValue reads in the text after the semicolon; it goes into the
    // message as 1 container or N containers.
    const int32_t containers = DecimalValue(std::string_view(d.Text).substr(semicolon + 1));
    return "\"" + ShownText(Excerpt(d.Text)) +
           "\" has one semicolon; an analysis line is NAME; PRESERVATIVE; CONTAINERS; (kept as "
           "\"" +
           ShownText(Excerpt(name)) + "\" with no preservative and " + std::to_string(containers) +
           (containers == 1 ? " container)" : " containers)");
}

// Collects the reader's messages and notes which group file was being read.
class TaggingReporter : public Reporter {
public:
    // Tags each message with the file being read when it arrives; a message outside Load gets an
    // empty file.
    void Show(const Message& message) override { warnings.push_back({currentFile, message}); }
    std::string currentFile;
    std::vector<Warning> warnings;
};

template <class Group>
void Load(GroupLibrary& library, GroupKind kind, std::vector<std::unique_ptr<Group>>& list,
          TaggingReporter& reporter) {
    // currentFile is set before the group is built, because building it reads the file and reports
    // through the scoped reporter.
    for (const std::string& name : library.GroupNamesOnDisk(kind)) {
        reporter.currentFile = Cp1252ToUtf8(name) + Group::kExtension;
        // Marks where this file's messages start, so the removal below touches no earlier file's
        // messages.
        const size_t before = reporter.warnings.size();
        auto group = std::make_unique<Group>(library.Settings(), name);
        if (!group->Damage().empty()) {
            // The window's "Bad format" boxes give way to one line per damaged line.
            auto& w = reporter.warnings;
            // Drops only this group kind's "Bad format" messages from this file's range; the
            // damage lines pushed next replace them, and other messages stay.
            w.erase(std::remove_if(w.begin() + std::ptrdiff_t(before), w.end(),
                                   [](const Warning& x) {
                                       return x.message.caption == Group::kCaption &&
                                              x.message.text == "Bad format";
                                   }),
                    w.end());
            for (const GroupFileDamage& d : group->Damage()) {
                // An empty caption, with the damage's line, makes the output print the text as a
                // line warning.
                w.push_back({reporter.currentFile, {{}, DamageText(group.get(), d)}, d.Line});
            }
        }
        list.push_back(std::move(group));
    }
    // Cleared so that later messages are not tagged with the last file.
    reporter.currentFile.clear();
}

nlohmann::ordered_json ToJson(const CSample& s) {
    return {{"name", Cp1252ToUtf8(s.GetName())}, {"matrix", Cp1252ToUtf8(s.GetMatrix())}};
}

nlohmann::ordered_json ToJson(const CAnalyte& a) {
    return {{"name", Cp1252ToUtf8(a.GetName())},
            {"preservative", Cp1252ToUtf8(a.GetPreservative())},
            {"containers", a.GetContainers()}};
}

template <class Group>
nlohmann::ordered_json ToJson(const std::vector<std::unique_ptr<Group>>& list) {
    // Starts as an array, so a directory with no groups still gives [] and not null.
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& group : list) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const auto& item : group->Items()) {
            items.push_back(ToJson(*item));
        }
        groups.push_back({{"name", Cp1252ToUtf8(group->GetName())},
                          {"description", Cp1252ToUtf8(group->GetDescription())},
                          {"items", std::move(items)}});
    }
    return groups;
}

// Text from a file shown on a terminal: control characters (an escape sequence, say)
// become '?'.
std::string Shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The cast to unsigned char keeps Windows-1252 bytes from 0x80 up from reading as negative
        // and being replaced; bytes below 0x20 and 0x7F become '?' before the conversion to UTF-8.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return Cp1252ToUtf8(out);
}

std::vector<std::string> DescriptionLines(const std::string& description) {
    std::vector<std::string> lines;
    std::string line;
    // Splits on '\n' and drops '\r', so CRLF descriptions print clean lines.
    for (char c : description) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // The text after the last newline is always kept, so "a\n" gives "a" and an empty line.
    lines.push_back(line);
    return lines;
}

std::string ItemText(const CSample& s) {
    return Shown(s.GetName()) + " (" + Shown(s.GetMatrix()) + ")";
}

std::string ItemText(const CAnalyte& a) {
    return Shown(a.GetName()) + " (" + Shown(a.GetPreservative()) + ", " +
           std::to_string(a.GetContainers()) +
           (a.GetContainers() == 1 ? " container)" : " containers)");
}

template <class Group>
void PrintList(const char* title, const char* oneItem, const char* manyItems,
               const std::vector<std::unique_ptr<Group>>& list) {
    // The count comes first, and then each group with its description lines and items.
    std::printf("%s: %zu\n", title, list.size());
    for (const auto& group : list) {
        std::printf("  %s (%zu %s)\n", Shown(group->GetName()).c_str(), group->Items().size(),
                    group->Items().size() == 1 ? oneItem : manyItems);
        // Skipped when empty, since DescriptionLines would give one empty "|" line.
        if (!group->GetDescription().empty()) {
            for (const std::string& line : DescriptionLines(group->GetDescription())) {
                std::printf("    | %s\n", Shown(line).c_str());
            }
        }
        for (const auto& item : group->Items()) {
            std::printf("    - %s\n", ItemText(*item).c_str());
        }
    }
}

class GroupsCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        AddFileArgument(command, dir_, "directory");
        command.add_flag("--json", json_, "the groups as JSON")->disable_flag_override();
    }
    int Run() override;

private:
    std::string dir_;
    bool json_ = false;
};

int GroupsCommand::Run() {
    std::string error;
    const std::string& dir = dir_;
    // Opened only to test it, so that a missing or unreadable directory fails with the system's
    // reason instead of listing nothing.
    if (DIR* d = ::opendir(dir.c_str())) {
        ::closedir(d);
    } else {
        return Failure(dir + ": " + std::strerror(errno));
    }
    // The program keeps directories as Windows-1252 text; a path it cannot hold would name
    // another directory.
    std::string dirText;
    // A path that cannot be converted to Windows-1252 is refused, because a lossy conversion would
    // point the library at another directory.
    if (!Utf8ToCp1252(dir, dirText)) {
        return Failure(dir + ": the path holds characters outside Windows-1252");
    }

    AppSettings settings;
    // Both kinds read from the same directory, told apart by the .sid and .anl extensions.
    settings.SampleDir = dirText;
    settings.AnalyteDir = dirText;
    GroupLibrary library(settings);
    TaggingReporter reporter;
    {
        // The scope sends reader messages to the tagging reporter only while the groups load.
        ScopedReporter scoped(reporter);
        // Samples load first, so their warnings come before the analysis warnings in both outputs.
        Load(library, GroupKind::SampleLibrary, library.SampleGroups, reporter);
        Load(library, GroupKind::AnalyteLibrary, library.AnalyteGroups, reporter);
    }

    if (json_) {
        nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
        for (const Warning& w : reporter.warnings) {
            // Directory-level messages have no file and get JSON null.
            const nlohmann::ordered_json file =
                w.file.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(w.file);
            // Damage text is built by DamageText with ShownText, so it goes out as is; reader
            // captions and texts are converted from Windows-1252.
            if (w.line > 0) {
                warnings.push_back({{"file", file}, {"line", w.line}, {"text", w.message.text}});
            } else {
                warnings.push_back({{"file", file},
                                    {"caption", Cp1252ToUtf8(w.message.caption)},
                                    {"text", Cp1252ToUtf8(w.message.text)}});
            }
        }
        nlohmann::ordered_json out = {{"samples", ToJson(library.SampleGroups)},
                                      {"analyses", ToJson(library.AnalyteGroups)},
                                      {"warnings", std::move(warnings)}};
        std::printf("%s\n", out.dump(2).c_str());
    } else {
        PrintList("Sample groups", "sample", "samples", library.SampleGroups);
        PrintList("Analysis groups", "analysis", "analyses", library.AnalyteGroups);
        // Warnings go to stderr after the listing, so stdout holds only the groups.
        for (const Warning& w : reporter.warnings) {
            if (w.line > 0) {
                std::fprintf(stderr, "vintrel-batch: warning: %s line %d: %s\n", w.file.c_str(),
                             w.line, w.message.text.c_str());
                continue;
            }
            std::string where = w.file.empty() ? std::string() : w.file + ": ";
            std::fprintf(stderr, "vintrel-batch: warning: %s%s: %s\n", where.c_str(),
                         Shown(w.message.caption).c_str(), Shown(w.message.text).c_str());
        }
    }
    // Warnings never change the exit status of this command.
    return kExitOk;
}

// No needsGui here: listing groups draws no text.
CommandRegistrar registrar({"groups", "groups DIR [--json]",
                            "list the sample groups (*.sid) and analysis groups (*.anl) of DIR",
                            Make<GroupsCommand>});

}  // namespace
}  // namespace vintrel::batch
