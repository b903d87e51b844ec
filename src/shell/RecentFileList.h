#pragma once
// The File menu's list of the last four projects opened or saved, newest first, kept in the
// settings file (section "Recent File List", values File1 to File4) beside the settings. Paths
// are file-system paths (UTF-8); the settings file holds them as it holds every text.

#include <string>
#include <vector>

namespace vintrel {

class SettingsStore;

inline constexpr const char* kRecentFileSection = "Recent File List";

class RecentFileList {
public:
    static constexpr int kMaxEntries = 4;

    // The path goes to the front; an entry for the same path moves there instead of repeating.
    void Add(const std::string& path);
    // A project that could not be opened leaves the list.
    void Remove(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }

    // Reads File1..File4; empty or missing values are skipped.
    void ReadList(const SettingsStore& store);
    // Writes File1..File4 and empties those no longer used, when the list changed since it
    // was read: this list's projects first, then those another program added meanwhile.
    // False when the store could not be written.
    bool WriteList(SettingsStore& store) const;

    // The menu text of entry index (0-based): "&1 demo.prj". The file name alone, unless another
    // entry has the same file name, then the whole path; '&' doubled so it shows as itself.
    std::string MenuText(size_t index) const;

private:
    std::vector<std::string> paths_;
    mutable std::vector<std::string> read_;  // as read or last written
};

}  // namespace vintrel
