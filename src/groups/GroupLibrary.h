#pragma once
// The two group libraries of the application: every sample group of the sample directory
// and every analysis group of the analysis directory, each list in the order its groups were
// added. The lists own their groups. A reload or a confirmed Edit Group dialog replaces the
// group objects, so whoever keeps a group pointer looks the group up again by name.

#include "groups/CAnalyteGroup.h"
#include "groups/CSampleGroup.h"
#include "groups/GroupKind.h"

#include <memory>
#include <string>
#include <vector>

namespace vintrel {

struct AppSettings;

// One row of a Sample or Analysis page as Create Group stores it: the name column, the
// matrix or preservative column, and (analyses) the containers column as typed.
struct GroupRow {
    std::string name;
    std::string second;
    std::string containers;
};

inline constexpr const char* kUnableToRemoveGroup = "Unable to remove group '%1'";  // string 664

class GroupLibrary {
public:
    // The settings must outlive the library; their SampleDir and AnalyteDir are read each
    // time a group file is opened.
    explicit GroupLibrary(const AppSettings& settings) : settings_(settings) {}
    GroupLibrary(const GroupLibrary&) = delete;
    GroupLibrary& operator=(const GroupLibrary&) = delete;

    const AppSettings& Settings() const { return settings_; }

    std::vector<std::unique_ptr<CSampleGroup>> SampleGroups;
    std::vector<std::unique_ptr<CAnalyteGroup>> AnalyteGroups;

    // Rebuilds one list from the files of its directory, sorted by file name byte for byte.
    // Every group pointer of that list held elsewhere becomes invalid. A missing or
    // unreadable directory leaves the list empty without a message; a file whose base name
    // cannot be a group name is skipped with a message.
    void LoadGroupLibrary(GroupKind kind);
    // The names LoadGroupLibrary loads, in its order (skipped files are reported here unless
    // report is false).
    std::vector<std::string> GroupNamesOnDisk(GroupKind kind, bool report = true) const;

    // Brings one list up to date with its directory, for a dialog about to show it: a group
    // whose file another program changed (by size, time or identity) is read again in
    // place, a group whose file is gone leaves the list, and a file that is new joins it at
    // the end. Only changed files are read, so a large library costs one stat per file.
    // Group pointers held elsewhere stay valid except those of groups that left; holders
    // look their group up again by name.
    void RefreshChanged(GroupKind kind);

    // What the Select dialogs say when the list's folder is not there (UTF-8): the folder
    // named in the settings is missing now (a share disconnected since), or was missing at
    // start-up and the start-up directory stands in for it. Empty when the folder is there.
    std::string MissingFolderNotice(GroupKind kind) const;

    // The first group whose name equals name exactly (letter case counts), or nullptr.
    // SameGroupName finds the group a name would share a file with.
    CSampleGroup* FindSampleGroup(const std::string& name) const;
    CAnalyteGroup* FindAnalyteGroup(const std::string& name) const;

    // Every group of the list becomes Unchanged (an Edit Group dialog was cancelled).
    void ResetGroupStates(GroupKind kind);

    // Deletes the file and the object of every group MarkedForRemoval. A file that cannot be
    // deleted is reported (string 664) and its group stays in the list, still marked.
    void PurgeRemovedGroups(GroupKind kind);

    // Create Group of the Sample and Analysis pages. The target is rememberedGroup when its
    // name is name, else the library's group of that name, else a new group appended to the
    // list. It takes the description, loses its items when replace is set, gains the rows
    // that have a name, drops duplicate entries unless allowDuplicates is set, and is saved.
    // Returns the target, which the page remembers. A name that cannot be a file name (the
    // empty name included) is refused with a message; nothing changes and rememberedGroup is
    // returned as it was.
    CItemGroup* StoreIntoGroup(GroupKind kind, CItemGroup* rememberedGroup, const std::string& name,
                               const std::string& description, bool replace, bool allowDuplicates,
                               const std::vector<GroupRow>& rows);

    // What Create Group must ask before StoreIntoGroup writes name: the name of the group on
    // disk it would write over (its own spelling, which may differ from name in letter case)
    // when that group's file was made by another program after the library read its folder,
    // or was changed or removed since; empty when there is nothing to ask.
    std::string CreateGroupConflict(GroupKind kind, const CItemGroup* rememberedGroup,
                                    const std::string& name) const;
    // Every group of both lists is deleted without writing any file (shutdown).
    void Clear();

private:
    const AppSettings& settings_;
};

}  // namespace vintrel
