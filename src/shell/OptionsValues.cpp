/*
 * Moves the Options sheet's values between AppSettings and the sheet. FromSettings fills the sheet
 * and ApplyTo copies the values back field by field. DefaultFieldRefusal checks each Project-page
 * text against its limit. ApplyOptions copies, writes the store, then reloads both group
 * libraries.
 */
#include "shell/OptionsValues.h"

#include "groups/GroupLibrary.h"
#include "project/AppSettings.h"
#include "shell/FieldChecks.h"

namespace vintrel {

std::string DefaultFieldRefusal(int field, const std::string& utf8, std::string& bytes) {
    const bool sampledBy = field == kDefaultSampledByField;
    const int limit = sampledBy ? kDefaultSampledByLimit : kDefaultLineLimit[field & 3];
    const std::string name = sampledBy ? "Sampled by" : "Line " + std::to_string(field + 1);
    TextCheck check = CheckTextLimit(utf8, limit);
    if (!check.bytes) {
        return name + ": " + check.message;
    }
    // bytes is written only on success, so a refused field leaves the caller's bytes as they were.
    bytes = std::move(*check.bytes);
    return {};
}

OptionsValues OptionsValues::FromSettings(const AppSettings& settings) {
    OptionsValues v;
    v.DefaultLine[0] = settings.DefaultLine1;
    v.DefaultLine[1] = settings.DefaultLine2;
    v.DefaultLine[2] = settings.DefaultLine3;
    v.DefaultLine[3] = settings.DefaultLine4;
    v.DefaultSampledBy = settings.DefaultSampledBy;
    v.ProjectDir = settings.ProjectDir;
    v.SampleDir = settings.SampleDir;
    v.AnalyteDir = settings.AnalyteDir;
    // Any nonzero stored value means resizable.
    v.Resizable = settings.Resizable != 0;
    // The symbology is read through ChosenSymbology and written back by name in ApplyTo.
    v.BarCodeSymbology = ChosenSymbology(settings);
    return v;
}

void OptionsValues::ApplyTo(AppSettings& settings) const {
    settings.DefaultLine1 = DefaultLine[0];
    settings.DefaultLine2 = DefaultLine[1];
    settings.DefaultLine3 = DefaultLine[2];
    settings.DefaultLine4 = DefaultLine[3];
    settings.DefaultSampledBy = DefaultSampledBy;
    settings.ProjectDir = ProjectDir;
    settings.SampleDir = SampleDir;
    settings.AnalyteDir = AnalyteDir;
    settings.Resizable = Resizable ? 1 : 0;
    settings.BarCodeSymbology = SymbologyName(BarCodeSymbology);
}

bool ApplyOptions(const OptionsValues& values, AppSettings& settings, SettingsStore& store,
                  GroupLibrary& library) {
    values.ApplyTo(settings);
    // The libraries reload whether or not the write succeeded; the write's result is only
    // reported.
    bool written = settings.SaveSettings(store);
    // Samples reload before analytes.
    library.LoadGroupLibrary(GroupKind::SampleLibrary);
    library.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    return written;
}

}  // namespace vintrel
