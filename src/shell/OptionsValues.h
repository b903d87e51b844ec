#pragma once
// What the Options sheet edits: the defaults of a new project, the three working directories
// and whether the main window can be resized. The sheet copies them from the settings when it
// opens and, on OK, hands them to ApplyOptions.

#include "labels/Symbology.h"

#include <string>

namespace vintrel {

struct AppSettings;
class GroupLibrary;
class SettingsStore;

// Longest texts the Project page of the sheet takes, in characters.
inline constexpr int kDefaultLineLimit[4] = {62, 62, 50, 50};
inline constexpr int kDefaultSampledByLimit = 3;

// A field of the Project page of the sheet (0 to 3 the lines, 4 Sampled by), checked when the
// sheet takes it: a stored value longer than the limit (a hand-edited settings file) is shown
// whole and refused here rather than cut in silence. The field's text goes into bytes
// (Windows-1252); the answer is the message for the user, empty when it may be used.
inline constexpr int kDefaultSampledByField = 4;
std::string DefaultFieldRefusal(int field, const std::string& utf8, std::string& bytes);

inline constexpr const char* kOptionsCaption = "Sample Options";  // string 57347
// string 666
inline constexpr const char* kResizeNextLaunch =
    "Window resize will occur the next time the application is launched.";

struct OptionsValues {
    std::string DefaultLine[4];
    std::string DefaultSampledBy;
    std::string ProjectDir;
    std::string SampleDir;
    std::string AnalyteDir;
    bool Resizable = false;
    // Not a project default but the user's own, shown on the Project page: the project file
    // has no room for it.
    Symbology BarCodeSymbology = Symbology::Code39;

    static OptionsValues FromSettings(const AppSettings& settings);
    void ApplyTo(AppSettings& settings) const;
};

// OK of the Options sheet: the values go into the settings, every setting is written to the
// store at once, and both libraries are reloaded (samples first) from the directories now
// set, changed or not. Every group object is replaced, so holders of groups look them up
// again by name afterwards. Answers whether the store was written.
bool ApplyOptions(const OptionsValues& values, AppSettings& settings, SettingsStore& store,
                  GroupLibrary& library);

}  // namespace vintrel
