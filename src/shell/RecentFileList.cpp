/*
 * Keeps up to kMaxEntries distinct paths, newest first, and mirrors them in a settings section.
 * read_ snapshots the list as read or last written. WriteList compares against that snapshot to
 * skip unneeded writes, and uses it to tell paths this list removed from paths added by others.
 */
#include "shell/RecentFileList.h"

#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace vintrel {

namespace {

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For example, "R&D.prj" becomes "R&&D.prj".
std::string EscapeAmpersands(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') {
            out += '&';
        }
    }
    return out;
}

std::string ValueName(int i) {
    return "File" + std::to_string(i + 1);
}

}  // namespace

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // Removing first means a repeated path moves to the front instead of appearing twice.
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMaxEntries) {
        paths_.resize(kMaxEntries);
    }
}

void RecentFileList::Remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

void RecentFileList::ReadList(const SettingsStore& store) {
    paths_.clear();
    read_.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        std::string value = store.GetString(kRecentFileSection, ValueName(i), "");
        if (!value.empty()) {
            std::string path = Cp1252ToUtf8(value);
            // A path already in the list is skipped, so a repeated value is listed once.
            if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
                paths_.push_back(path);
            }
        }
    }
    read_ = paths_;
}

bool RecentFileList::WriteList(SettingsStore& store) const {
    if (paths_ == read_) {
        return store.Flush();  // nothing opened or saved here: the others' list stands
    }
    // Another window may have put its projects in the list since: this one's go first, then
    // the others' that this one did not take out.
    store.Refresh();
    RecentFileList others;
    others.ReadList(store);
    // This list's paths come first. Another list's path is added only if this list had not read
    // it: a path it read and still holds is already here, and one it read but dropped was removed
    // here.
    std::vector<std::string> merged = paths_;
    for (const std::string& path : others.paths_) {
        bool removedHere = std::find(read_.begin(), read_.end(), path) != read_.end();
        if (!removedHere && std::find(merged.begin(), merged.end(), path) == merged.end()) {
            merged.push_back(path);
        }
    }
    if (merged.size() > size_t(kMaxEntries)) {
        merged.resize(size_t(kMaxEntries));
    }
    SettingsStore::DeferWrites once(store);
    int slot = 0;
    for (const std::string& path : merged) {
        // A path the settings file cannot hold as text would come back as another path:
        // better forgotten than wrong.
        std::string value;
        // slot advances only on a successful write, so the stored values stay contiguous with no
        // empty slot between them.
        if (Utf8ToCp1252(path, value)) {
            store.WriteString(kRecentFileSection, ValueName(slot++), value);
        }
    }
    // Only values that already exist are emptied.
    for (; slot < kMaxEntries; ++slot) {
        if (store.Has(kRecentFileSection, ValueName(slot))) {
            store.WriteString(kRecentFileSection, ValueName(slot), "");
        }
    }
    read_ = merged;
    return store.Flush();
}

std::string RecentFileList::MenuText(size_t index) const {
    const std::string& path = paths_.at(index);
    std::string name = FileName(path);
    // If any other entry shares the file name, the whole path is shown. With "/a/x.prj" and
    // "/b/x.prj", both entries show their full paths.
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (i != index && FileName(paths_[i]) == name) {
            name = path;
            break;
        }
    }
    // Index 0 gives "&1 ", making the digit the menu accelerator.
    return "&" + std::to_string(index + 1) + " " + EscapeAmpersands(name);
}

}  // namespace vintrel
