/*
 * Keeps a settings INI file as a list of its lines, each kept as written, with an index per folded
 * section name that points at each entry line and at the line after which a new entry goes. Load
 * checks what stands at the path and hands the text to Parse, which fills the lines and the index
 * or refuses the file; a refused store keeps its reason in openError_ and never writes.
 * WriteString changes a line through Set and records the change in pending_. Flush takes the
 * file's lock, has ReadBack parse the file again and replay pending_ over it, then saves the
 * serialized lines with SaveFile.
 */
#include "platform/SettingsStore.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/SaveFile.h"
#include "platform/Strings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

// Far beyond any settings file (50,000 values are about 1.5 MB); a larger file is something
// else, and reading it whole would only cost memory.
constexpr off_t kMaxSettingsBytes = 64 * 1024 * 1024;

// Names are compared as the registry compares them: ASCII letters without regard to case,
// every other byte exactly.
std::string Fold(const std::string& name) {
    std::string folded = name;
    // Bytes above 0x7F are left alone, so Windows-1252 letters such as 'É' and 'é' stay different
    // keys.
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return folded;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string EscapeByte(unsigned char u) {
    return Format("\\x%02X", u);
}

// A value or a name as the file holds it: nothing in it can end the line or be taken for an
// escape, and blanks at its ends survive the trimming of hand-written "name = value" lines. A
// name also must not hold the '=' that ends it, nor start like a section or a comment.
std::string Escape(const std::string& text, bool name) {
    // Example: the value " a\tb " becomes "\x20a\x09b\x20": both end blanks and the tab are
    // written as hex escapes.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        unsigned char u = static_cast<unsigned char>(c);
        // In a one-byte text that byte is both the first and the last.
        bool atEnd = i == 0 || i + 1 == text.size();
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7F || (atEnd && IsBlank(c)) ||
                   (name && (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#'))))) {
            out += EscapeByte(u);
        } else {
            out += c;
        }
    }
    return out;
}

std::string EscapeValue(const std::string& value) {
    return Escape(value, false);
}

std::string EscapeName(const std::string& name) {
    return Escape(name, true);
}

// Section names are the program's own; only what could break the line is escaped.
std::string EscapeSection(const std::string& name) {
    std::string out;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // A ']' is escaped because Parse ends the section name at the first ']' it finds.
        out += u < 0x20 || u == 0x7F || c == ']' ? EscapeByte(u) : std::string(1, c);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash that is the text's final byte is copied as it stands.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char n = text[i + 1];
        if (n == '\\') {
            out += '\\', ++i;
        } else if (n == 'r') {
            out += '\r', ++i;
        } else if (n == 'n') {
            out += '\n', ++i;
        } else if (n == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            out += char(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            out += c;  // a lone backslash stands for itself ("LabelType\Test", "C:\data")
        }
    }
    return out;
}

std::string KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return "is a folder";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "is a FIFO";
    }
    if (S_ISSOCK(st.st_mode)) {
        return "is a socket";
    }
    if (S_ISBLK(st.st_mode)) {
        return "is a disk device";
    }
    return "is not a regular file";
}

// "a.ini" gives ".", "/a.ini" gives "/", and "/x/y/a.ini" gives "/x/y".
std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsRegularFile(const std::string& path) {
    // stat follows links, so a link to a regular file counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// gInstalled is not owned here; gDefault is made on first use and kept for the rest of the run.
SettingsStore* gInstalled = nullptr;
std::unique_ptr<SettingsStore> gDefault;

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

SettingsStore SettingsStore::FromText(const std::string& text) {
    SettingsStore store;
    // Set before parsing, so Flush only clears the dirty mark and never touches the disk; the
    // default constructor leaves path_ empty.
    store.inMemory_ = true;
    std::string why;
    if (!store.Parse(text, why)) {
        // Parse may have filled some lines before it failed; they are dropped so the store starts
        // empty.
        store.lines_.clear();
        store.sections_.clear();
        store.openError_ = "not a settings file: " + why;
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenDefault() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = DefaultPath();
    const char* env = std::getenv("VINTREL_SETTINGS");
    // The folder may be made only when the path is the one DefaultPath builds, that is, when
    // VINTREL_SETTINGS is unset or empty.
    store->makeFolder_ = !(env && *env);
    store->Load();
    return store;
}

std::string SettingsStore::DefaultPath() {
    if (const char* env = std::getenv("VINTREL_SETTINGS"); env && *env) {
        return env;
    }
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored. Without HOME, ".config" is taken relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/Quillory/Vintrel.ini";
}

void SettingsStore::Refuse(const std::string& reason) {
    // Clears the lines and the index so nothing from a partial parse is used; the reason gets the
    // path in front of it.
    lines_.clear();
    sections_.clear();
    openError_ = path_ + ": " + reason;
}

void SettingsStore::Load() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        // Any stat error other than a missing file (for example "Permission denied") refuses the
        // file.
        if (errno != ENOENT) {
            Refuse(std::strerror(errno));
            return;
        }
        // First run: no file yet. Its folder is the user's choice, so a mistyped one is
        // said, not made (only the default Quillory folder is ours to make).
        std::string folder = ParentOf(path_);
        // With makeFolder_ set, a missing folder is left for Flush to create.
        if (!makeFolder_ && !IsDirectory(folder)) {
            struct stat dir {};
            // A second stat tells a path that exists but is not a folder from one that does not
            // exist.
            Refuse(::stat(folder.c_str(), &dir) == 0 ? "the folder " + folder + " is not a folder"
                                                     : "the folder " + folder + " does not exist");
        }
        return;
    }
    if (S_ISCHR(st.st_mode)) {
        // The store stays empty but is not refused, so Flush can still write into the device.
        return;  // /dev/null and the like: nothing to read, and writes go into the device
    }
    if (!S_ISREG(st.st_mode)) {
        Refuse(KindOf(st) + ", not a settings file");
        return;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (st.st_size > kMaxSettingsBytes) {
        Refuse("not a settings file: it is far too large for one");
        return;
    }
    std::string text, error;
    if (!ReadFile(path_, text, error)) {
        Refuse(error);
        return;
    }
    std::string why;
    if (!Parse(text, why)) {
        Refuse("not a settings file: " + why + "; it is left as it is");
    }
}

bool SettingsStore::Parse(const std::string& text, std::string& why) {
    // Lines are appended to lines_, so this is called on an empty store.
    SectionIndex* current = nullptr;
    size_t pos = 0;
    size_t lineNumber = 0;
    while (pos < text.size()) {
        Line line;
        size_t newline = text.find('\n', pos);
        size_t stop = newline == std::string::npos ? text.size() : newline;
        // Example: "a=1\r\nb" gives "a=1" with end "\r\n", then "b" with end "", and "b" then
        // fails as a line without '='.
        if (newline != std::string::npos) {
            bool crlf = stop > pos && text[stop - 1] == '\r';
            line.end = crlf ? "\r\n" : "\n";
            stop -= crlf ? 1 : 0;
        }
        line.text = text.substr(pos, stop - pos);
        pos = newline == std::string::npos ? text.size() : newline + 1;
        ++lineNumber;

        std::string_view content = line.text;
        size_t skipped = 0;
        // Only the first line can hold the byte-order mark. It stays in line.text, so a rewrite
        // keeps it, and skipped counts it into valueOffset.
        if (lineNumber == 1 && content.substr(0, 3) == "\xEF\xBB\xBF") {
            content.remove_prefix(3);  // a byte-order mark from a Windows editor
            skipped = 3;
        }
        for (char c : content) {
            unsigned char u = static_cast<unsigned char>(c);
            // The line end was already cut off, so any remaining control byte other than a tab (a
            // lone '\r' included) marks the text as binary.
            if ((u < 0x20 && c != '\t') || u == 0x7F) {
                why = Format("line %zu holds binary data", lineNumber);
                return false;
            }
        }
        size_t first = 0;
        while (first < content.size() && IsBlank(content[first])) {
            ++first;
        }
        std::string_view body = content.substr(first);
        if (body.empty() || body[0] == ';' || body[0] == '#') {
            lines_.push_back(std::move(line));
            continue;
        }
        if (body[0] == '[') {
            size_t close = body.find(']');
            // A '[' line with no ']', or with text after the ']' that is not a comment, gets "x"
            // here and falls through to the name=value test: "[a]b=1" becomes an entry named
            // "[a]b", and "[abc" fails.
            std::string after =
                close == std::string_view::npos ? "x" : Trim(body.substr(close + 1));
            if (after.empty() || after[0] == ';' || after[0] == '#') {
                line.kind = Line::Kind::Section;
                line.name = Utf8OrCp1252ToCp1252(Trim(body.substr(1, close - 1)));
                lines_.push_back(std::move(line));
                auto it = std::prev(lines_.end());
                // A section whose header appears more than once shares one index: the first
                // header's spelling is kept, and insertAfter follows the latest part.
                SectionIndex& index = sections_[Fold(it->name)];
                if (index.entries.empty() && index.name.empty()) {
                    index.name = it->name;
                }
                index.insertAfter = it;  // new names go into the last part of the section
                current = &index;
                continue;
            }
        }
        // The name is the text before the first '='; a line without '=', or one that starts with
        // '=', is refused.
        size_t eq = body.find('=');
        std::string name =
            eq == std::string_view::npos ? std::string() : TrimRight(body.substr(0, eq));
        if (name.empty()) {
            why = Format("line %zu is neither a [section], a name=value pair, a comment nor blank",
                         lineNumber);
            return false;
        }
        size_t valueStart = eq + 1;
        while (valueStart < body.size() && IsBlank(body[valueStart])) {
            ++valueStart;
        }
        line.kind = Line::Kind::Entry;
        line.name = Unescape(Utf8OrCp1252ToCp1252(name));
        line.value = Unescape(Utf8OrCp1252ToCp1252(TrimRight(body.substr(valueStart))));
        // Example: "  Width = 12" has first 2, body "Width = 12" and valueStart 8, so valueOffset
        // is 10, where "12" starts in line.text.
        line.valueOffset = skipped + first + valueStart;
        if (!current) {
            // Such a line is kept for rewriting but not indexed, so Find never returns it.
            line.kind = Line::Kind::Other;  // a value before any section belongs to none
        }
        lines_.push_back(std::move(line));
        if (current) {
            auto it = std::prev(lines_.end());
            // With duplicate names in a section, the later line replaces the earlier one in the
            // index.
            current->entries[Fold(it->name)] = it;
            current->insertAfter = it;
        }
    }
    return true;
}

const SettingsStore::Line* SettingsStore::Find(const std::string& section,
                                               const std::string& name) const {
    auto s = sections_.find(Fold(section));
    if (s == sections_.end()) {
        return nullptr;
    }
    auto e = s->second.entries.find(Fold(name));
    return e == s->second.entries.end() ? nullptr : &*e->second;
}

bool SettingsStore::Has(const std::string& section, const std::string& name) const {
    return Find(section, name) != nullptr;
}

std::string SettingsStore::GetString(const std::string& section, const std::string& name,
                                     const std::string& fallback) const {
    const Line* line = Find(section, name);
    return line ? line->value : fallback;
}

int32_t SettingsStore::GetInt(const std::string& section, const std::string& name,
                              int32_t fallback) const {
    const Line* line = Find(section, name);
    return line ? DecimalValue(line->value) : fallback;
}

const std::string& SettingsStore::LineEnd() const {
    static const std::string kLf = "\n";
    // New lines follow the first line's ending: a file starting "[A]\r\n" gets "\r\n". An empty
    // file, or one whose only line has no ending, gets "\n".
    return !lines_.empty() && !lines_.front().end.empty() ? lines_.front().end : kLf;
}

bool SettingsStore::WriteString(const std::string& section, const std::string& name,
                                const std::string& value) {
    // An unchanged value adds nothing to pending_ and causes no write; it counts as success.
    if (!Set(section, name, value)) {
        return true;
    }
    // Remembered apart from the lines: a write puts only these over the file as it is then.
    std::string key = Fold(section) + '\n' + Fold(name);
    // pending_ holds one Change per folded key. A later write only updates its value, keeping the
    // first spelling and its place in the order.
    if (auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Change& c) { return c.key == key; });
        it != pending_.end()) {
        it->value = value;
    } else {
        pending_.push_back({key, section, name, value});
    }
    dirty_ = true;
    // Inside DeferWrites the change only waits. Otherwise the result is Flush's, so a failed save
    // returns false while the value stays in memory.
    return deferDepth_ > 0 || Flush();
}

bool SettingsStore::Set(const std::string& section, const std::string& name,
                        const std::string& value) {
    std::string key = Fold(section);
    auto s = sections_.find(key);
    if (s == sections_.end()) {
        // A new section goes at the end, after a blank line.
        if (!lines_.empty()) {
            // A last line without an ending gets one first, so the new header starts on a line of
            // its own.
            if (lines_.back().end.empty()) {
                lines_.back().end = LineEnd();
            }
            // A blank line is added before the header unless the last line is already blank.
            if (!Trim(lines_.back().text).empty()) {
                lines_.push_back(Line{Line::Kind::Other, "", LineEnd(), "", "", 0});
            }
        }
        Line header{Line::Kind::Section,
                    "[" + Cp1252ToUtf8(EscapeSection(section)) + "]",
                    LineEnd(),
                    section,
                    "",
                    0};
        lines_.push_back(std::move(header));
        SectionIndex index;
        index.name = section;
        index.insertAfter = std::prev(lines_.end());
        s = sections_.emplace(key, std::move(index)).first;
    }
    SectionIndex& index = s->second;
    std::string nameKey = Fold(name);
    if (auto e = index.entries.find(nameKey); e != index.entries.end()) {
        Line& line = *e->second;
        // The comparison is on the unescaped Windows-1252 value, not on the text in the file.
        if (line.value == value) {
            return false;
        }
        // Only the value changes: the name keeps the spelling and spacing it was written with.
        line.value = value;
        // Everything up to valueOffset is kept (byte-order mark, blanks, name and '=' as written).
        // Only what follows is rewritten.
        line.text = line.text.substr(0, line.valueOffset) + Cp1252ToUtf8(EscapeValue(value));
    } else {
        // A new entry is written "name=value" with no blanks; valueOffset is the length in UTF-8
        // bytes of the escaped name plus '='.
        std::string written = Cp1252ToUtf8(EscapeName(name)) + "=";
        Line line{
            Line::Kind::Entry, written + Cp1252ToUtf8(EscapeValue(value)), LineEnd(), name, value,
            written.size()};
        // The line the entry goes after may be the file's last line and have no ending; it gets
        // one so the two do not run together.
        if (index.insertAfter->end.empty()) {
            index.insertAfter->end = LineEnd();
        }
        auto it = lines_.insert(std::next(index.insertAfter), std::move(line));
        index.entries[nameKey] = it;
        index.insertAfter = it;
    }
    return true;
}

bool SettingsStore::WriteInt(const std::string& section, const std::string& name, int32_t value) {
    return WriteString(section, name, std::to_string(value));
}

std::string SettingsStore::Serialize() const {
    // The sizes are added up first so the output is allocated once.
    size_t size = 0;
    for (const Line& line : lines_) {
        size += line.text.size() + line.end.size();
    }
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

bool SettingsStore::Flush() {
    if (!dirty_) {
        return true;
    }
    if (inMemory_) {
        dirty_ = false;
        return true;
    }
    // A refused file is reported on every dirty flush, while its changes stay in pending_ and in
    // memory.
    if (!openError_.empty()) {
        NoteWriteFailure(openError_);
        return false;
    }
    if (makeFolder_) {
        std::error_code ec;
        // An error here is not checked; a folder that could not be made shows up as a lock or save
        // failure below.
        std::filesystem::create_directories(ParentOf(path_), ec);
    }
    // Another program (a second window, vintrel-batch calibrate --save) may have written the
    // file since it was read: under the file's lock (the one every writer of a shared file
    // takes), read it again, put only this program's changes over it and replace it, so
    // each keeps the other's values.
    FileLock lock(path_);
    if (!lock.Acquire()) {
        NoteWriteFailure(path_ + ": " + lock.Error());
        return false;
    }
    // ReadBack must run under the lock, after the lock is taken, so that no locking writer can
    // change the file between this read and the save.
    if (!ReadBack()) {
        return false;
    }
    SaveFile file(path_);
    if (!file.Write(Serialize()) || !file.Commit()) {
        NoteWriteFailure(path_ + ": " + file.Error());
        return false;
    }
    // Cleared only after the commit succeeds; a failed save keeps pending_ to replay on the next
    // flush. writeFailed_ stays set.
    pending_.clear();
    dirty_ = false;
    writeError_.clear();
    return true;
}

bool SettingsStore::Refresh() {
    if (inMemory_ || !openError_.empty()) {
        return true;
    }
    // Without the lock the file is read as it is: a writer replaces it whole.
    FileLock lock(path_);
    (void)lock.Acquire();
    return ReadBack();
}

bool SettingsStore::ReadBack() {
    if (!IsRegularFile(path_)) {
        return true;  // nothing there (or a device): this store's lines are the content
    }
    // Parsed into a separate store, so a file that is now refused leaves this store's lines as
    // they were.
    SettingsStore disk;
    disk.path_ = path_;
    disk.makeFolder_ = makeFolder_;
    disk.Load();
    if (!disk.openError_.empty()) {
        NoteWriteFailure(disk.openError_);
        return false;
    }
    for (const Change& change : pending_) {
        // Changes are replayed in the order first made. Set returns false for values the file
        // already holds, and that result is not needed here.
        disk.Set(change.section, change.name, change.value);
    }
    lines_ = std::move(disk.lines_);
    sections_ = std::move(disk.sections_);
    return true;
}

const std::string& SettingsStore::LastError() const {
    return openError_.empty() ? writeError_ : openError_;
}

void SettingsStore::NoteWriteFailure(const std::string& error) {
    writeError_ = error;
    writeFailed_ = true;
    // failureTold_ limits the handler to one call per store; later failures only update
    // writeError_ and writeFailed_.
    if (!failureTold_ && onWriteFailure_) {
        failureTold_ = true;
        onWriteFailure_(error);
    }
}

void SettingsStore::OnWriteFailure(std::function<void(const std::string& error)> handler) {
    onWriteFailure_ = std::move(handler);
    // A handler set after a failure, or after the file was refused, hears it at once. A handler
    // set after the owner was already told is not called.
    if (!failureTold_ && onWriteFailure_ && WriteFailed()) {
        failureTold_ = true;
        onWriteFailure_(LastError());
    }
}

SettingsStore& AppSettingsStore() {
    // An installed store takes precedence. The default store, once opened, stays in gDefault and
    // is used again after SetAppSettingsStore(nullptr).
    if (gInstalled) {
        return *gInstalled;
    }
    if (!gDefault) {
        gDefault = SettingsStore::OpenDefault();
    }
    return *gDefault;
}

void SetAppSettingsStore(SettingsStore* store) {
    gInstalled = store;
}

}  // namespace vintrel
