#pragma once
// What an Edit Group dialog does to a library, without the widgets: the dialog works on a
// working copy (a clone of every group), marks the library's own groups for removal when
// the user removes or renames them, and only OK touches the library and the disk.
//
// OK writes the changed groups first and deletes the files of removed and renamed groups
// only after every write succeeded. OK is whole or nothing: when a group file cannot be
// written, the files this OK already wrote are put back as they were (a file it made is
// removed again), one message says which file failed and that nothing was changed, and the
// session stays open with all of the user's edits, so Cancel leaves the library as it was
// on disk. A file that a written group now uses is never deleted: the old file of a group
// renamed back, renamed to the name of a removed group, or renamed only in letter case on a
// disk that ignores case (the same file, by device and inode).
//
// Each working-copy group remembers the name it had in the library, so renaming it twice or
// removing it after a rename still finds the library's group it came from, and what its
// file was when the library read it, so a change by another program can be found before OK
// writes over it (ConflictsOnDisk) and the user can take the file as it is now
// (ReloadGroup) or write over it.

#include "groups/GroupKind.h"
#include "groups/GroupLibrary.h"
#include "platform/FileIo.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vintrel {

inline constexpr const char* kRemoveGroupCaption = "Remove Group";
inline constexpr const char* kRemoveGroupQuestion =
    "Are you sure you want to delete the '%s' group?";
inline constexpr const char* kUnableToDeleteGroup = "Unable to delete Group";

template <class Group>
class GroupEditSession {
public:
    using Item = typename std::remove_reference_t<
        decltype(std::declval<Group&>().Items())>::value_type::element_type;
    static constexpr GroupKind kKind =
        std::is_same_v<Group, CSampleGroup> ? GroupKind::SampleLibrary : GroupKind::AnalyteLibrary;

    // Clones every group of the library's list, in order.
    explicit GroupEditSession(GroupLibrary& library);
    GroupEditSession(const GroupEditSession&) = delete;
    GroupEditSession& operator=(const GroupEditSession&) = delete;

    int GroupCount() const { return int(copies_.size()); }
    // nullptr when index is out of range.
    Group* GroupAt(int index) const;
    std::vector<std::string> GroupNames() const;

    // Appends an item the user added; false (and nothing changes) for an item without a name.
    bool AddItem(int group, std::unique_ptr<Item> item);
    // The user changed an item of the group in place.
    void ItemEdited(int group);
    // Takes the item out of the group; false when there is no such item.
    bool RemoveItem(int group, int item);

    // Why newName (UTF-8) cannot be the name of the group; "" when it can. bytes receives
    // the name as Windows-1252.
    std::string RenameRefusal(int group, std::string_view newName, std::string& bytes) const;
    // Renames (when the name differs) and re-describes the group. Check RenameRefusal first.
    void RenameGroup(int group, const std::string& name, const std::string& description);

    // Marks the library's group for removal and takes the group out of the working copy.
    // False, with nothing changed, when the library holds no group it came from.
    bool RemoveGroup(int group);

    // The groups OK would write whose file another program changed, removed or made since
    // the dialog read it (for a renamed group, also a file another program made under the
    // new name).
    std::vector<int> ConflictsOnDisk() const;
    // The group as its file is now: the user's changes to it are dropped, a rename of it is
    // undone. A file that is gone takes the group out of the working copy.
    void ReloadGroup(int group);

    // The library names of the groups removed in this session whose file another program
    // changed since the dialog read it: OK would delete that change. A file that is gone, or
    // that a group OK writes takes over (asked about by ConflictsOnDisk), is not listed.
    std::vector<std::string> RemovedConflictsOnDisk() const;
    // Takes the removal back: the group returns to the working copy, where it stood, as its
    // file is now. Nothing happens for a name that was not removed.
    void RestoreRemoved(const std::string& libraryName);

    // Writes, deletes and replaces as described above. False when a group could not be
    // written: the files are as they were, the session is unchanged and may be committed
    // again or cancelled.
    bool Commit();
    // The library's marks are cleared; the working copy is dropped.
    void Cancel();

private:
    struct Copy {
        std::unique_ptr<Group> group;
        std::string libraryName;  // the name of the library's group it was cloned from
        std::string libraryPath;  // that group's file
    };
    struct Removed {
        std::string libraryName;
        std::string libraryPath;
        FileStamp stamp;  // the file as the dialog read it
        size_t index;     // where it stood in the working copy
    };
    // Reads the library's group from its file now; null when it cannot be read.
    std::unique_ptr<Group> ReadAsItIsNow(const std::string& name, const std::string& path) const;
    // Puts files written by a failed OK back as they were; false when one could not be.
    bool PutBack(const std::vector<std::pair<std::string, std::optional<std::string>>>& before);
    std::vector<std::unique_ptr<Group>>& LibraryList();
    Group* LibraryGroup(const std::string& name) const;

    GroupLibrary& library_;
    std::vector<Copy> copies_;
    std::vector<Removed> removed_;
    bool finished_ = false;
};

extern template class GroupEditSession<CSampleGroup>;
extern template class GroupEditSession<CAnalyteGroup>;

}  // namespace vintrel
