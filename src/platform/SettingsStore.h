#pragma once
// The per-user settings store, in place of the registry key "Quillory\Vintrel": an INI
// file at $XDG_CONFIG_HOME/Quillory/Vintrel.ini (~/.config when unset), or at the path in
// VINTREL_SETTINGS, or a store in memory only. Section and value names are compared without
// regard to letter case, as the registry compares them. Values are Windows-1252 bytes in
// memory and UTF-8 in the file; a backslash, a line break or another control character in a
// value or a name is escaped (\\, \r, \n, \xHH), and so are blanks at either end, so no value
// can add or change another line of the file. Blanks around a hand-written '=' are ignored.
//
// The file is the user's as much as ours: a rewrite keeps every line as it was written —
// comments, blank lines, sections and names we do not know, their order and spelling — and
// changes only the values that changed; new values go at the end of their section, new
// sections at the end of the file. A file that is not an INI file (a project file, binary
// data, a line that is neither a [section], a name=value pair, a comment nor blank) is
// refused: the store starts empty and never writes over it.
//
// Like the registry, every write takes effect at once: a value that really changed makes
// the file be saved again (SaveFile: atomically, through a link, into a device). Writing an
// unchanged value costs nothing, so building a label layout per page causes no disk write.
// The file is shared: two windows and vintrel-batch may write it while each runs. A save
// takes the file's lock (FileLock, as every shared file's writer does), reads the file again
// as it is on disk, puts only the values this store changed since its last save over it (the
// same value written by two programs: the last writer wins) and replaces it; what the others
// wrote is then what this store reads.
// DeferWrites groups many writes into one. A store whose file cannot be written tells its
// owner once (OnWriteFailure) and keeps every value in memory for the rest of the run.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vintrel {

class SettingsStore {
public:
    // Reads the file at path; a missing file is an empty store, written when a value
    // changes. The file's folder must exist: a missing folder is an OpenError, not made.
    explicit SettingsStore(std::string path);
    // A store that never touches the disk, filled from the text of a settings file (a text
    // that is not one gives an empty store with an OpenError, as a file would).
    static SettingsStore FromText(const std::string& text);
    // The store at DefaultPath(). When that is the path under the configuration directory
    // (not VINTREL_SETTINGS), its Quillory folder is made at the first write.
    static std::unique_ptr<SettingsStore> OpenDefault();

    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // VINTREL_SETTINGS, else $XDG_CONFIG_HOME/Quillory/Vintrel.ini, else
    // $HOME/.config/Quillory/Vintrel.ini.
    static std::string DefaultPath();

    // Empty for a store in memory.
    const std::string& Path() const { return path_; }
    bool InMemory() const { return inMemory_; }

    // Why the file is not used, in one line ("PATH: not a settings file: line 3 ..."), or
    // empty. Such a store starts empty, works in memory and never writes the file.
    const std::string& OpenError() const { return openError_; }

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
    // Reads the file again as other programs left it, this store's unsaved changes kept on
    // top. False (with the failure noted) when the file is no settings file any more.
    bool Refresh();
    // The OpenError, else why the last write failed ("PATH: reason"), else empty.
    const std::string& LastError() const;
    // True once a write of the file has failed (or the file was refused when read).
    bool WriteFailed() const { return writeFailed_ || !openError_.empty(); }

    // The owner's way to hear, once per store, that its settings will not be saved: called
    // with LastError() at the first failed write, or at once if the file was already refused
    // or a write already failed. vintrel-batch makes it one warning line, the window one box.
    void OnWriteFailure(std::function<void(const std::string& error)> handler);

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
    // One line of the file, kept as it was written unless its value changes.
    struct Line {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        std::string text;        // as in the file (UTF-8), without its line end
        std::string end;         // "\n", "\r\n", or "" for a last line without one
        std::string name;        // Section: its name; Entry: its name (Windows-1252, unescaped)
        std::string value;       // Entry: the value (Windows-1252, unescaped)
        size_t valueOffset = 0;  // Entry: where the value starts in text
    };
    using LineIt = std::list<Line>::iterator;
    struct SectionIndex {
        std::string name;
        LineIt insertAfter;  // new entries go after this line (the last entry or the header)
        std::unordered_map<std::string, LineIt> entries;  // by folded name; the last wins
    };

    struct Change {
        std::string key;  // folded section and name
        std::string section, name, value;
    };

    SettingsStore() = default;
    void Load();
    // Replaces the lines by the file's, with pending_ put over them (under the file's lock).
    bool ReadBack();
    // Puts the value into the lines; false when it was there already.
    bool Set(const std::string& section, const std::string& name, const std::string& value);
    // Fills the lines from text; false (with the reason in why) when it is not an INI file.
    bool Parse(const std::string& text, std::string& why);
    void Refuse(const std::string& reason);
    const Line* Find(const std::string& section, const std::string& name) const;
    const std::string& LineEnd() const;
    void NoteWriteFailure(const std::string& error);

    std::string path_;
    bool inMemory_ = false;
    bool makeFolder_ = false;
    std::list<Line> lines_;
    std::unordered_map<std::string, SectionIndex> sections_;  // by folded name
    bool dirty_ = false;
    std::vector<Change> pending_;  // changed since the last save, in the order first made
    int deferDepth_ = 0;
    std::string openError_;
    std::string writeError_;
    bool writeFailed_ = false;
    bool failureTold_ = false;
    std::function<void(const std::string&)> onWriteFailure_;
};

// The process's settings store. Until one is installed, the first use opens
// SettingsStore::OpenDefault().
SettingsStore& AppSettingsStore();
// Installs a store (not owned) for the rest of the run or until the next call; nullptr
// goes back to the default file.
void SetAppSettingsStore(SettingsStore* store);

}  // namespace vintrel
