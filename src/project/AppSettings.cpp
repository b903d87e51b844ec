#include "project/AppSettings.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/SettingsStore.h"

namespace vintrel {

void AppSettings::LoadSettings(const SettingsStore& store, std::string startupDir) {
    // Directories are held as Windows-1252 like every other setting; the file system
    // speaks UTF-8, so convert at both edges.
    if (startupDir.empty()) {
        startupDir = Utf8OrCp1252ToCp1252(CurrentDirectory());
    }
    const char* s = kSettingsSection;
    Resizable = store.GetInt(s, "Resizable", Resizable);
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
    for (std::string* dir : {&SampleDir, &AnalyteDir, &ProjectDir}) {
        // A path ending in a separator found nothing on Windows either; keep that rule
        // except for the root itself.
        bool trailing = dir->size() > 1 && dir->back() == '/';
        if (trailing || !IsDirectory(Cp1252ToUtf8(*dir))) {
            *dir = startupDir;
        }
    }
}

bool AppSettings::SaveSettings(SettingsStore& store) const {
    const char* s = kSettingsSection;
    SettingsStore::DeferWrites once(store);
    store.WriteString(s, "SampleDir", SampleDir);
    store.WriteString(s, "AnalyteDir", AnalyteDir);
    store.WriteString(s, "ProjectDir", ProjectDir);
    store.WriteString(s, "DefaultLine1", DefaultLine1);
    store.WriteString(s, "DefaultLine2", DefaultLine2);
    store.WriteString(s, "DefaultLine3", DefaultLine3);
    store.WriteString(s, "DefaultLine4", DefaultLine4);
    store.WriteString(s, "DefaultSampledBy", DefaultSampledBy);
    store.WriteInt(s, "Resizable", Resizable);
    store.WriteInt(s, "DefaultLabel", DefaultLabel);
    store.WriteInt(s, "BarCode", BarCode);
    store.WriteInt(s, "SequentialNumbers", SequentialNumbers);
    store.WriteInt(s, "Summary", Summary);
    store.WriteInt(s, "Date", Date);
    store.WriteInt(s, "Time", Time);
    store.WriteInt(s, "DotPrinter", DotPrinter);
    store.WriteString(s, "BarCodeSymbology", BarCodeSymbology);
    store.WriteInt(s, "WindowX", WindowX);
    store.WriteInt(s, "WindowY", WindowY);
    return store.Flush();
}

}  // namespace vintrel
