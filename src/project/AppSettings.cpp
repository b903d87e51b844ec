/*
 * Loads the application's settings from the "Settings" section of a store and saves them back,
 * writing only values that changed. LoadSettings first records, for each name in kNames, whether
 * the store holds it and its text in stored_. It then reads every field, using the field's current
 * value as the default. A directory setting that ends in '/' or fails IsDirectory is replaced by
 * the start-up directory, and the user's path is kept in the matching Missing field. SaveSettings
 * compares each field with stored_, writes only the differences inside one deferred-write block,
 * updates stored_ and flushes the store.
 */
#include "project/AppSettings.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/SettingsStore.h"
#include "platform/Strings.h"

namespace vintrel {
namespace {

// Only these names get a stored_ entry. A saved name missing from this list is always seen as
// unstored, so every save writes it.
constexpr const char* kNames[] = {
    "SampleDir",    "AnalyteDir",        "ProjectDir",       "DefaultLine1", "DefaultLine2",
    "DefaultLine3", "DefaultLine4",      "DefaultSampledBy", "Resizable",    "DefaultLabel",
    "BarCode",      "SequentialNumbers", "Summary",          "Date",         "Time",
    "DotPrinter",   "BarCodeSymbology",  "WindowX",          "WindowY"};

}  // namespace

void AppSettings::LoadSettings(const SettingsStore& store, std::string startupDir) {
    // Directories are held as Windows-1252 like every other setting; the file system
    // speaks UTF-8, so convert at both edges.
    if (startupDir.empty()) {
        startupDir = Utf8OrCp1252ToCp1252(CurrentDirectory());
    }
    const char* s = kSettingsSection;
    // stored_ is rebuilt on each load, so no entry from an earlier load survives.
    stored_.clear();
    for (const char* name : kNames) {
        stored_[name] =
            store.Has(s, name) ? std::optional(store.GetString(s, name, {})) : std::nullopt;
    }
    Resizable = store.GetInt(s, "Resizable", Resizable);
    // The window size is read only when Resizable is nonzero; otherwise WindowX and WindowY keep
    // their current values (640 and 480 by default).
    if (Resizable != 0) {
        WindowX = store.GetInt(s, "WindowX", WindowX);
        WindowY = store.GetInt(s, "WindowY", WindowY);
    }
    SampleDir = store.GetString(s, "SampleDir", startupDir);
    AnalyteDir = store.GetString(s, "AnalyteDir", startupDir);
    ProjectDir = store.GetString(s, "ProjectDir", startupDir);
    DefaultLine1 = store.GetString(s, "DefaultLine1", DefaultLine1);
    DefaultLine2 = store.GetString(s, "DefaultLine2", DefaultLine2);
    DefaultLine3 = store.GetString(s, "DefaultLine3", DefaultLine3);
    DefaultLine4 = store.GetString(s, "DefaultLine4", DefaultLine4);
    DefaultSampledBy = store.GetString(s, "DefaultSampledBy", DefaultSampledBy);
    DefaultLabel = store.GetInt(s, "DefaultLabel", DefaultLabel);
    BarCode = store.GetInt(s, "BarCode", BarCode);
    SequentialNumbers = store.GetInt(s, "SequentialNumbers", SequentialNumbers);
    Summary = store.GetInt(s, "Summary", Summary);
    Date = store.GetInt(s, "Date", Date);
    Time = store.GetInt(s, "Time", Time);
    DotPrinter = store.GetInt(s, "DotPrinter", DotPrinter);
    BarCodeSymbology = store.GetString(s, "BarCodeSymbology", BarCodeSymbology);
    startupDir_ = startupDir;
    const std::pair<std::string*, std::string*> dirs[] = {{&SampleDir, &MissingSampleDir},
                                                          {&AnalyteDir, &MissingAnalyteDir},
                                                          {&ProjectDir, &MissingProjectDir}};
    // Example: "/" is kept as the root, while "/data/" counts as missing, even if it exists.
    for (auto [dir, missing] : dirs) {
        missing->clear();
        // A path ending in a separator found nothing on Windows either; keep that rule
        // except for the root itself.
        bool trailing = dir->size() > 1 && dir->back() == '/';
        if (trailing || !IsDirectory(Cp1252ToUtf8(*dir))) {
            *missing = *dir;
            *dir = startupDir;
        }
    }
}

bool AppSettings::SaveSettings(SettingsStore& store) const {
    const char* s = kSettingsSection;
    SettingsStore::DeferWrites once(store);
    // A name absent from stored_, or read as nullopt, counts as changed, so the first save writes
    // it. Numbers are compared through DecimalValue of both texts; text values are compared byte
    // for byte.
    auto changed = [this](const char* name, const std::string& text, bool number) {
        auto it = stored_.find(name);
        if (it == stored_.end() || !it->second) {
            return true;
        }
        return number ? DecimalValue(*it->second) != DecimalValue(text) : *it->second != text;
    };
    auto text = [&](const char* name, const std::string& value) {
        if (changed(name, value, false)) {
            store.WriteString(s, name, value);
            // Updating stored_ after each write means a second save with nothing changed writes
            // nothing. This is why stored_ is mutable in a const method.
            stored_[name] = value;
        }
    };
    auto number = [&](const char* name, int32_t value) {
        std::string written = std::to_string(value);
        if (changed(name, written, true)) {
            store.WriteInt(s, name, value);
            stored_[name] = written;
        }
    };
    // A stand-in for a missing directory is not the user's choice: the user's path stays,
    // so the share is used again once it is back. A directory chosen since replaces it.
    auto dir = [&](const char* name, const std::string& value, const std::string& missing) {
        // Example: SampleDir "/mnt/share" was missing and replaced by "/home/u". While the value
        // is still "/home/u", "/mnt/share" is written; once the user picks "/tmp", "/tmp" is
        // written.
        text(name, !missing.empty() && value == startupDir_ ? missing : value);
    };
    dir("SampleDir", SampleDir, MissingSampleDir);
    dir("AnalyteDir", AnalyteDir, MissingAnalyteDir);
    dir("ProjectDir", ProjectDir, MissingProjectDir);
    text("DefaultLine1", DefaultLine1);
    text("DefaultLine2", DefaultLine2);
    text("DefaultLine3", DefaultLine3);
    text("DefaultLine4", DefaultLine4);
    text("DefaultSampledBy", DefaultSampledBy);
    number("Resizable", Resizable);
    number("DefaultLabel", DefaultLabel);
    number("BarCode", BarCode);
    number("SequentialNumbers", SequentialNumbers);
    number("Summary", Summary);
    number("Date", Date);
    number("Time", Time);
    number("DotPrinter", DotPrinter);
    text("BarCodeSymbology", BarCodeSymbology);
    number("WindowX", WindowX);
    number("WindowY", WindowY);
    // The writes deferred by once reach the store here, and the result is false when they could
    // not be written.
    return store.Flush();
}

}  // namespace vintrel
