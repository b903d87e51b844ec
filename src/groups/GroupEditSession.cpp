#include "groups/GroupEditSession.h"

#include "groups/GroupEntryChecks.h"
#include "platform/Cp1252.h"

#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <memory>
#include <unistd.h>

namespace vintrel {
namespace {

// One message for a failed OK: which file, why, and what became of the files already
// written.
void ReportGroupWriteFailure(const std::string& path, const std::string& reason, bool putBack) {
    Report("Can't Open!",
           Utf8OrCp1252ToCp1252(path) + "\n" + Utf8OrCp1252ToCp1252(reason) + "\n\n" +
               (putBack ? "Nothing was changed: the group files this OK had already written were "
                          "put back as they were. Your changes are still in the dialog."
                        : "Some group files this OK had already written could not be put back "
                          "as they were. Your changes are still in the dialog."),
           MessageIcon::None);
}

// Renames from to to, two spellings of one file, through a hidden name beside them. Where
// the two names are two links of one file (a disk that keeps case), the extra link goes.
bool RenameCaseOnly(const std::string& from, const std::string& to) {
    const size_t slash = from.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : from.substr(0, slash);
    const std::string temporary = folder + "/.vt-rename-" + std::to_string(long(::getpid()));
    if (::rename(from.c_str(), temporary.c_str()) != 0) {
        return false;
    }
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        const int err = errno;
        (void)::rename(temporary.c_str(), from.c_str());
        errno = err;
        return false;
    }
    struct stat left {};
    if (::lstat(temporary.c_str(), &left) == 0 && IsSameFile(temporary, to)) {
        ::unlink(temporary.c_str());
    }
    return true;
}

}  // namespace

template <class Group>
GroupEditSession<Group>::GroupEditSession(GroupLibrary& library) : library_(library) {
    // The dialog shows the library as it is on disk now, not as the window last read it.
    library_.RefreshChanged(kKind);
    for (const auto& group : LibraryList()) {
        copies_.push_back({group->Clone(), group->GetName(), group->FilePath()});
    }
}

template <class Group>
std::vector<std::unique_ptr<Group>>& GroupEditSession<Group>::LibraryList() {
    if constexpr (kKind == GroupKind::SampleLibrary) {
        return library_.SampleGroups;
    } else {
        return library_.AnalyteGroups;
    }
}

template <class Group>
Group* GroupEditSession<Group>::LibraryGroup(const std::string& name) const {
    if constexpr (kKind == GroupKind::SampleLibrary) {
        return library_.FindSampleGroup(name);
    } else {
        return library_.FindAnalyteGroup(name);
    }
}

template <class Group>
Group* GroupEditSession<Group>::GroupAt(int index) const {
    return index >= 0 && index < GroupCount() ? copies_[index].group.get() : nullptr;
}

template <class Group>
std::vector<std::string> GroupEditSession<Group>::GroupNames() const {
    std::vector<std::string> names;
    for (const Copy& copy : copies_) {
        names.push_back(copy.group->GetName());
    }
    return names;
}

template <class Group>
bool GroupEditSession<Group>::AddItem(int group, std::unique_ptr<Item> item) {
    Group* target = GroupAt(group);
    if (!target || !item || !item->HasName()) {
        return false;
    }
    target->Items().push_back(std::move(item));
    target->SetState(GroupState::Modified);
    return true;
}

template <class Group>
void GroupEditSession<Group>::ItemEdited(int group) {
    if (Group* target = GroupAt(group)) {
        target->SetState(GroupState::Modified);
    }
}

template <class Group>
bool GroupEditSession<Group>::RemoveItem(int group, int item) {
    Group* target = GroupAt(group);
    if (!target || item < 0 || item >= int(target->Items().size())) {
        return false;
    }
    target->Items().erase(target->Items().begin() + item);
    target->SetState(GroupState::Modified);
    return true;
}

template <class Group>
std::string GroupEditSession<Group>::RenameRefusal(int group, std::string_view newName,
                                                   std::string& bytes) const {
    std::vector<std::string> others;
    for (int i = 0; i < GroupCount(); ++i) {
        if (i != group) {
            others.push_back(copies_[i].group->GetName());
        }
    }
    return vintrel::RenameRefusal(newName, bytes, others);
}

template <class Group>
void GroupEditSession<Group>::RenameGroup(int group, const std::string& name,
                                          const std::string& description) {
    Group* target = GroupAt(group);
    if (!target) {
        return;
    }
    if (name != target->GetName()) {
        // The old file goes on OK; the group is written under its new name.
        if (Group* original = LibraryGroup(copies_[group].libraryName)) {
            original->SetState(GroupState::MarkedForRemoval);
        }
        target->SetName(name);
    }
    target->SetDescription(description);
}

template <class Group>
bool GroupEditSession<Group>::RemoveGroup(int group) {
    if (!GroupAt(group)) {
        return false;
    }
    Group* original = LibraryGroup(copies_[group].libraryName);
    if (!original) {
        return false;
    }
    original->SetState(GroupState::MarkedForRemoval);
    const Copy& copy = copies_[size_t(group)];
    removed_.push_back({copy.libraryName, copy.libraryPath, copy.group->Stamp(), size_t(group)});
    copies_.erase(copies_.begin() + group);
    return true;
}

template <class Group>
std::vector<std::string> GroupEditSession<Group>::RemovedConflictsOnDisk() const {
    std::vector<std::string> conflicts;
    for (const Removed& removed : removed_) {
        if (!FileStamp::Of(removed.libraryPath).exists ||
            !ChangedSince(removed.libraryPath, removed.stamp)) {
            continue;
        }
        const bool written = std::any_of(copies_.begin(), copies_.end(), [&](const Copy& copy) {
            const Group& g = *copy.group;
            return g.GetState() == GroupState::Modified && g.HasName() &&
                   (g.FilePath() == removed.libraryPath ||
                    IsSameFile(g.FilePath(), removed.libraryPath));
        });
        if (!written) {
            conflicts.push_back(removed.libraryName);
        }
    }
    return conflicts;
}

template <class Group>
std::unique_ptr<Group> GroupEditSession<Group>::ReadAsItIsNow(const std::string& name,
                                                              const std::string& path) const {
    std::string bytes, error;
    if (!ReadFile(path, bytes, error)) {
        return nullptr;
    }
    auto fresh = std::make_unique<Group>(library_.Settings(), name, std::string());
    fresh->ReadBytes(bytes);
    fresh->SetState(GroupState::Unchanged);
    fresh->SetStamp(FileStamp::ForBytes(path, bytes));
    return fresh;
}

template <class Group>
void GroupEditSession<Group>::RestoreRemoved(const std::string& libraryName) {
    auto it = std::find_if(removed_.begin(), removed_.end(),
                           [&](const Removed& r) { return r.libraryName == libraryName; });
    if (it == removed_.end()) {
        return;
    }
    const Removed removed = *it;
    removed_.erase(it);
    std::unique_ptr<Group> fresh = ReadAsItIsNow(removed.libraryName, removed.libraryPath);
    if (!fresh) {
        return;  // gone meanwhile: nothing is left to keep
    }
    if (Group* original = LibraryGroup(removed.libraryName)) {
        original->SetState(GroupState::Unchanged);
    }
    const size_t at = std::min(removed.index, copies_.size());
    copies_.insert(copies_.begin() + std::ptrdiff_t(at),
                   Copy{std::move(fresh), removed.libraryName, removed.libraryPath});
}

template <class Group>
std::vector<int> GroupEditSession<Group>::ConflictsOnDisk() const {
    std::vector<int> conflicts;
    for (int i = 0; i < GroupCount(); ++i) {
        const Copy& copy = copies_[size_t(i)];
        const Group& group = *copy.group;
        if (group.GetState() != GroupState::Modified || !group.HasName()) {
            continue;
        }
        bool changed = ChangedSince(copy.libraryPath, group.Stamp());
        if (!changed && group.FilePath() != copy.libraryPath) {
            // Renamed: a file of the new name that is not the group's own (a case-only
            // rename on a disk that ignores case finds its own file there).
            FileStamp target = FileStamp::Of(group.FilePath());
            changed = target.exists && !IsSameFile(group.FilePath(), copy.libraryPath);
        }
        if (changed) {
            conflicts.push_back(i);
        }
    }
    return conflicts;
}

template <class Group>
void GroupEditSession<Group>::ReloadGroup(int group) {
    if (!GroupAt(group)) {
        return;
    }
    Copy& copy = copies_[size_t(group)];
    Group* original = LibraryGroup(copy.libraryName);
    std::unique_ptr<Group> fresh = ReadAsItIsNow(copy.libraryName, copy.libraryPath);
    if (!fresh) {
        // Gone: the group goes with it, from the working copy and from the library.
        std::erase_if(LibraryList(),
                      [&](const std::unique_ptr<Group>& g) { return g.get() == original; });
        copies_.erase(copies_.begin() + group);
        return;
    }
    copy.group = std::move(fresh);
    if (original) {
        original->SetState(GroupState::Unchanged);  // a rename of it is undone
    }
}

template <class Group>
bool GroupEditSession<Group>::PutBack(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& before) {
    bool all = true;
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        std::string error;
        if (it->second) {
            all = WriteFileAtomic(it->first, *it->second, error) && all;
        } else {
            all = (::unlink(it->first.c_str()) == 0 || errno == ENOENT) && all;
        }
    }
    return all;
}

template <class Group>
bool GroupEditSession<Group>::Commit() {
    if (finished_) {
        return true;
    }
    struct Write {
        Group* group;
        std::string path;
        std::string bytes;
        std::string libraryPath;  // the file it was read from
    };
    std::vector<Write> writes;
    for (const Copy& copy : copies_) {
        Group& group = *copy.group;
        // A group without a name is never written (it has no file).
        if (group.GetState() == GroupState::Modified && group.HasName()) {
            if (!CheckGroupName(group.GetName())) {
                return false;
            }
            writes.push_back({&group, group.FilePath(), group.FileBytes(), copy.libraryPath});
        }
    }

    auto& list = LibraryList();
    // A marked group whose file a written group is about to use keeps it: the same name, or
    // the same file under another spelling (a disk that ignores letter case). Found before
    // writing, since a write replaces the file and with it its inode.
    std::vector<const Group*> keepFile;
    for (const auto& group : list) {
        if (group->GetState() != GroupState::MarkedForRemoval) {
            continue;
        }
        for (const Write& w : writes) {
            if (w.path == group->FilePath() || IsSameFile(w.path, group->FilePath())) {
                keepFile.push_back(group.get());
                break;
            }
        }
    }

    // Each file's content before this OK, to put back when a later write fails.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    // Each file stays locked from its read to the end of OK, so what is put back after a
    // failure is not older than another writer's save.
    std::vector<std::unique_ptr<FileLock>> locks;
    for (const Write& w : writes) {
        locks.push_back(std::make_unique<FileLock>(w.path));
        if (!locks.back()->Acquire()) {
            ReportGroupWriteFailure(w.path, locks.back()->Error(), PutBack(before));
            return false;
        }
        // A rename in letter case only, on a disk that ignores case: the new name is the old
        // file. It is renamed through a temporary name, so the folder shows the new spelling,
        // and nothing is deleted.
        if (!w.libraryPath.empty() && w.libraryPath != w.path && IsSameFile(w.path, w.libraryPath) &&
            !RenameCaseOnly(w.libraryPath, w.path)) {
            ReportGroupWriteFailure(w.path, std::strerror(errno), PutBack(before));
            return false;
        }
        std::string old, error;
        std::optional<std::string> was;
        if (ReadFile(w.path, old, error)) {
            was = std::move(old);
        } else if (FileStamp::Of(w.path).exists) {
            // There, but not readable: what it held could not be put back.
            ReportGroupWriteFailure(w.path, error, true);
            PutBack(before);
            return false;
        }
        std::string error2;
        if (!WriteFileAtomic(w.path, w.bytes, error2)) {
            ReportGroupWriteFailure(w.path, error2, PutBack(before));
            return false;
        }
        before.emplace_back(w.path, std::move(was));
    }
    for (const Write& w : writes) {
        w.group->SetStamp(FileStamp::ForBytes(w.path, w.bytes));
    }

    std::erase_if(list, [&](const std::unique_ptr<Group>& group) {
        return std::find(keepFile.begin(), keepFile.end(), group.get()) != keepFile.end();
    });
    library_.PurgeRemovedGroups(kKind);

    if (!copies_.empty()) {
        list.clear();
        for (Copy& copy : copies_) {
            list.push_back(std::move(copy.group));
        }
    }
    copies_.clear();
    removed_.clear();
    finished_ = true;
    return true;
}

template <class Group>
void GroupEditSession<Group>::Cancel() {
    if (finished_) {
        return;
    }
    library_.ResetGroupStates(kKind);
    copies_.clear();
    removed_.clear();
    finished_ = true;
}

template class GroupEditSession<CSampleGroup>;
template class GroupEditSession<CAnalyteGroup>;

}  // namespace vintrel
