#pragma once
// The per-user settings store, in place of the registry key "Quillory\Vintrel": an INI
// file at $XDG_CONFIG_HOME/Quillory/Vintrel.ini (~/.config when unset), or at the path in
// VINTREL_SETTINGS. Section and value names are compared without regard to letter case, as
// the registry compares them. Values are Windows-1252 bytes in memory and UTF-8 in the file;
// a backslash, a line break or another control character in a value is escaped (\\, \r, \n,
// \xHH), so no value can add or change another line of the file.
//
// Like the registry, every write takes effect at once: a value that really changed makes
// the whole file be written again atomically. Writing an unchanged value costs nothing, so
// building a label layout per page causes no disk write. DeferWrites groups many writes
// into one.

#include <cstdint>
#include <string>
#include <vector>

namespace vintrel {

class SettingsStore {
public:
    // Reads the file at path; a missing file is an empty store. A file that exists but
    // cannot be read leaves the store empty and refuses to write over it (LastError says why).
    explicit SettingsStore(std::string path);

    // VINTREL_SETTINGS, else $XDG_CONFIG_HOME/Quillory/Vintrel.ini, else
    // $HOME/.config/Quillory/Vintrel.ini.
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }

    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& fallback) const;
    // The decimal value of the stored text; fallback when the value is absent.
    int32_t GetInt(const std::string& section, const std::string& name, int32_t fallback) const;
    bool Has(const std::string& section, const std::string& name) const;

    // Store a value. Returns false when the file could not be written; the value is still
    // in force in memory for the rest of the run.
    bool WriteString(const std::string& section, const std::string& name, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& name, int32_t value);

    // Writes pending changes now; true when nothing is pending afterwards.
    bool Flush();
    const std::string& LastError() const { return lastError_; }

    // The text the file would hold now.
    std::string Serialize() const;

    // While one of these lives, writes only mark the store changed; the file is written
    // once when the last one ends.
    class DeferWrites {
    public:
        explicit DeferWrites(SettingsStore& store) : store_(store) { ++store_.deferDepth_; }
        ~DeferWrites() {
            if (--store_.deferDepth_ == 0) {
                store_.Flush();
            }
        }
        DeferWrites(const DeferWrites&) = delete;
        DeferWrites& operator=(const DeferWrites&) = delete;

    private:
        SettingsStore& store_;
    };

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void Parse(const std::string& text);
    const Entry* Find(const std::string& section, const std::string& name) const;

    std::string path_;
    std::vector<Section> sections_;
    bool dirty_ = false;
    bool unreadable_ = false;
    int deferDepth_ = 0;
    std::string lastError_;
};

// The process's settings store. Until one is installed, the first use opens the file at
// SettingsStore::DefaultPath().
SettingsStore& AppSettingsStore();
// Installs a store (not owned) for the rest of the run or until the next call; nullptr
// goes back to the default file.
void SetAppSettingsStore(SettingsStore* store);

}  // namespace vintrel
