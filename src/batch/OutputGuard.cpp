#include "batch/OutputGuard.h"

#include "groups/CAnalyteGroup.h"
#include "groups/CSampleGroup.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"

#include <cstdio>
#include <filesystem>

namespace vintrel::batch {
namespace {

// A group file: in a group folder, with its kind's extension.
bool IsGroupFile(const std::filesystem::path& path, const std::string& folder,
                 const char* extension) {
    std::error_code ec;
    return !folder.empty() && path.extension() == extension &&
           std::filesystem::equivalent(path.parent_path().empty() ? "." : path.parent_path(),
                                       folder, ec);
}

// The first bytes of a project file ("Version 3.0.1").
bool ReadsAsProject(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    char head[8] = {};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::string(head, n) == "Version ";
}

}  // namespace

std::string InputAtOutput(const std::string& output, const std::string& project) {
    if (output.empty() || output == "-") {
        return {};
    }
    if (!project.empty() && IsSameFile(output, project)) {
        return "is the project file " + project;
    }
    const std::string& settingsPath = AppSettingsStore().Path();
    if (!settingsPath.empty() && IsSameFile(output, settingsPath)) {
        return "is the settings file " + settingsPath;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(output, ec)) {
        return {};  // a new file, a device or a FIFO holds no input
    }
    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    // The group's own path, links followed, decides where it lives.
    const std::filesystem::path real = std::filesystem::canonical(output, ec);
    if (!ec && (IsGroupFile(real, settings.SampleDir, CSampleGroup::kExtension) ||
                IsGroupFile(real, settings.AnalyteDir, CAnalyteGroup::kExtension))) {
        return "is a group file of the group folders";
    }
    if (ReadsAsProject(output)) {
        return "is a project file";
    }
    return {};
}

}  // namespace vintrel::batch
