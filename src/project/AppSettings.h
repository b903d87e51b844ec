#pragma once
// The remembered settings of the application, held in memory while the program runs and
// kept in the section "Settings" of the settings store. Only LoadSettings reads the store
// and only SaveSettings writes it; everything else changes the fields in memory.
//
// Other programs share the store (a second window, vintrel-batch): SaveSettings writes a
// value only when this program changed it since it was read (or it is not stored yet), so
// a value another program saved meanwhile is not put back to what this one read at start.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vintrel {

class SettingsStore;

struct AppSettings {
    int32_t WindowY = 480;
    int32_t WindowX = 640;
    int32_t BarCode = 0;
    int32_t Resizable = 0;
    int32_t SequentialNumbers = 0;
    int32_t Summary = 0;
    int32_t Date = 0;
    int32_t Time = 0;
    int32_t DefaultLabel = 0;
    int32_t DotPrinter = 1;
    // The bar code's symbology by name (labels/Symbology.h): "code39", "code128",
    // "datamatrix" or "qr". Not in the project file, whose format has no room for it.
    std::string BarCodeSymbology = "code39";
    std::string ProjectDir;
    std::string AnalyteDir;
    std::string SampleDir;
    std::string DefaultLine1 = "Line 1";
    std::string DefaultLine2 = "Line 2";
    std::string DefaultLine3 = "Line 3";
    std::string DefaultLine4 = "Line 4";
    std::string DefaultSampledBy;

    // A directory setting that named no directory when the settings were read (a share not
    // connected): the user's path, which the start-up directory stands in for during this
    // run only. SaveSettings keeps the user's path in the store while the directory is still
    // the stand-in; empty when the setting named a directory.
    std::string MissingSampleDir;
    std::string MissingAnalyteDir;
    std::string MissingProjectDir;
    // The directory that stood in for the missing ones (empty before LoadSettings).
    const std::string& StartupDir() const { return startupDir_; }

    // Reads every value, each with its current value as default (the directories default to
    // startupDir, the process's current directory when empty); a directory setting that
    // names no existing directory becomes the start-up directory for this run (see above).
    void LoadSettings(const SettingsStore& store, std::string startupDir = {});
    // Writes every value this program changed (see above), in the fixed order. False when
    // the store could not be written.
    bool SaveSettings(SettingsStore& store) const;

private:
    std::string startupDir_;  // what a missing directory was replaced by
    // Each value's text as the store held it when read or last saved (absent: not stored).
    mutable std::map<std::string, std::optional<std::string>> stored_;
};

inline constexpr const char* kSettingsSection = "Settings";

}  // namespace vintrel
