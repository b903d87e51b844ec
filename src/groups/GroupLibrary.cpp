#include "groups/GroupLibrary.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"
#include "project/AppSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

// Why the entry at path cannot be read as a group file (a FIFO, a folder, a link to nothing,
// a file this user may not read or one too large to be a group), or "" when it can.
std::string SkipReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? "it is a link to a file that is not there"
                               : std::string("it cannot be read (") + std::strerror(errno) + ")";
    }
    if (S_ISDIR(st.st_mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "it is a FIFO (a named pipe), not a file";
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return "it is a device, not a file";
    }
    if (!S_ISREG(st.st_mode)) {
        return "it is not a regular file";
    }
    if (::access(path.c_str(), R_OK) != 0) {
        return std::string("it cannot be read (") + std::strerror(errno) + ")";
    }
    if (uint64_t(st.st_size) > kMaxReadBytes) {
        return "it is larger than any group file (" + std::to_string(kMaxReadBytes >> 20) + " MB)";
    }
    return {};
}

// Base names of the regular files in dir whose names end in ext (letter case counts, as
// Save writes the extension in lower case), sorted byte for byte so the library's order
// does not depend on the file system. Names that cannot be group names are reported and
// left out.
std::vector<std::string> GroupNamesIn(const std::string& dir, const std::string& ext, bool report) {
    namespace fs = std::filesystem;
    std::vector<std::string> bases;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? std::string(".") : Cp1252ToUtf8(dir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (file.size() < ext.size() ||
            file.compare(file.size() - ext.size(), ext.size(), ext) != 0) {
            continue;
        }
        // A file that looks like a group but cannot be one is named, not passed over.
        const std::string why = SkipReason(it->path().string());
        if (!why.empty()) {
            if (report) {
                Report(kAppCaption,
                       "The group file '" + FileNameToCp1252(file) + "' was skipped: " + why + ".",
                       MessageIcon::Warning);
            }
            continue;
        }
        bases.push_back(file.substr(0, file.size() - ext.size()));
    }
    // std::string compares as unsigned bytes.
    std::sort(bases.begin(), bases.end());

    std::vector<std::string> names;
    for (const std::string& base : bases) {
        std::string name = Utf8OrCp1252ToCp1252(base);
        std::string problem;
        if (Cp1252ToUtf8(name) != base) {
            // Saving would write a second file under the UTF-8 spelling of the name.
            problem = "is not UTF-8 text of Windows-1252 characters";
        } else {
            problem = GroupNameProblem(name);
        }
        if (!problem.empty()) {
            if (!report) {
                continue;
            }
            Report(kAppCaption,
                   "The group file '" + FileNameToCp1252(base + ext) + "' was skipped: its name " +
                       problem + ".",
                   MessageIcon::Warning);
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

template <class Group>
Group* Find(const std::vector<std::unique_ptr<Group>>& list, const std::string& name) {
    for (const auto& group : list) {
        if (group->GetName() == name) {
            return group.get();
        }
    }
    return nullptr;
}

template <class Group>
void Purge(std::vector<std::unique_ptr<Group>>& list) {
    for (auto it = list.begin(); it != list.end();) {
        Group& group = **it;
        if (group.GetState() != GroupState::MarkedForRemoval) {
            ++it;
        } else if (group.RemoveFile()) {
            it = list.erase(it);
        } else {
            std::string text = kUnableToRemoveGroup;
            text.replace(text.find("%1"), 2, group.GetName());
            Report(kAppCaption, text, MessageIcon::Error);
            ++it;
        }
    }
}

// Walking from the head, every later item that is the same entry as an earlier one goes;
// first occurrences keep their places.
template <class Item>
void RemoveDuplicates(std::vector<std::unique_ptr<Item>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& kept = *items[i];
        auto later = std::remove_if(items.begin() + long(i) + 1, items.end(),
                                    [&](const auto& p) { return Item::IsSameEntry(kept, *p); });
        items.erase(later, items.end());
    }
}

template <class Group, class MakeItem>
Group* Store(const AppSettings& settings, std::vector<std::unique_ptr<Group>>& list,
             Group* remembered, const std::string& name, const std::string& description,
             bool replace, bool allowDuplicates, const std::vector<GroupRow>& rows,
             MakeItem makeItem) {
    // The group of that name in any letter case is the same group (one file where the disk
    // ignores case); the exact spelling is preferred where the disk keeps both.
    Group* target = remembered && remembered->GetName() == name ? remembered : Find(list, name);
    if (!target) {
        for (const auto& group : list) {
            if (SameGroupName(group->GetName(), name)) {
                target = group.get();
                break;
            }
        }
    }
    const bool made = !target;
    if (made) {
        list.push_back(std::make_unique<Group>(settings, name, description));
        target = list.back().get();
    }
    // Work on the file as it is on disk: what another program added since the library was
    // read (or a group it made after that) is kept by Append and replaced only by Replace.
    if (!replace) {
        std::string bytes, error;
        if (ReadFile(target->FilePath(), bytes, error)) {
            target->ReadBytes(bytes);
            target->SetStamp(FileStamp::ForBytes(target->FilePath(), bytes));
        }
    }
    // Append onto a group that has a description and none entered keeps the one it has.
    target->SetDescription(!replace && description.empty() ? target->GetDescription()
                                                           : description);
    auto& items = target->Items();
    if (replace) {
        items.clear();
    }
    for (const GroupRow& row : rows) {
        if (!row.name.empty()) {
            items.push_back(makeItem(row));
        }
    }
    if (!allowDuplicates) {
        RemoveDuplicates(items);
    }
    if (!target->Save()) {
        // Reported by Save. The lists show what is on disk: a group that was never written
        // leaves them, an existing one goes back to its file.
        if (made) {
            list.pop_back();
            return remembered;
        }
        std::string bytes, error;
        if (ReadFile(target->FilePath(), bytes, error)) {
            target->ReadBytes(bytes);
            target->SetStamp(FileStamp::ForBytes(target->FilePath(), bytes));
        }
        target->SetState(GroupState::Unchanged);
    }
    return target;
}

}  // namespace

void GroupLibrary::LoadGroupLibrary(GroupKind kind) {
    if (kind == GroupKind::SampleLibrary) {
        SampleGroups.clear();
        for (const std::string& name : GroupNamesOnDisk(kind)) {
            SampleGroups.push_back(std::make_unique<CSampleGroup>(settings_, name));
        }
    } else {
        AnalyteGroups.clear();
        for (const std::string& name : GroupNamesOnDisk(kind)) {
            AnalyteGroups.push_back(std::make_unique<CAnalyteGroup>(settings_, name));
        }
    }
}

std::vector<std::string> GroupLibrary::GroupNamesOnDisk(GroupKind kind, bool report) const {
    return kind == GroupKind::SampleLibrary
               ? GroupNamesIn(settings_.SampleDir, CSampleGroup::kExtension, report)
               : GroupNamesIn(settings_.AnalyteDir, CAnalyteGroup::kExtension, report);
}

void GroupLibrary::RefreshChanged(GroupKind kind) {
    auto refresh = [this, kind](auto& list) {
        using Group = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
        std::erase_if(list, [](std::unique_ptr<Group>& group) {
            FileStamp now = FileStamp::Of(group->FilePath());
            if (!now.exists) {
                return true;  // removed by another program, or never written
            }
            if (!now.SameMetadata(group->Stamp())) {
                std::string bytes, error;
                if (ReadFile(group->FilePath(), bytes, error)) {
                    group->ReadBytes(bytes);
                    group->SetState(GroupState::Unchanged);
                    group->SetStamp(FileStamp::ForBytes(group->FilePath(), bytes));
                }
            }
            return false;
        });
        for (const std::string& name : GroupNamesOnDisk(kind, false)) {
            if (!Find(list, name)) {
                list.push_back(std::make_unique<Group>(settings_, name));
            }
        }
    };
    if (kind == GroupKind::SampleLibrary) {
        refresh(SampleGroups);
    } else {
        refresh(AnalyteGroups);
    }
}

std::string GroupLibrary::MissingFolderNotice(GroupKind kind) const {
    const bool samples = kind == GroupKind::SampleLibrary;
    const std::string& dir = samples ? settings_.SampleDir : settings_.AnalyteDir;
    const std::string& missing = samples ? settings_.MissingSampleDir : settings_.MissingAnalyteDir;
    const std::string folder = samples ? "The sample group folder " : "The analysis group folder ";
    if (!IsDirectory(Cp1252ToUtf8(dir.empty() ? "." : dir))) {
        return folder + Cp1252ToUtf8(dir) +
               " is missing, so there are no groups to select. Connect it (a network share?) "
               "or choose another folder in Tools > Options.";
    }
    if (!missing.empty() && dir == settings_.StartupDir()) {
        return folder + Cp1252ToUtf8(missing) +
               " was missing when Vintrel started; the groups listed are those of " +
               Cp1252ToUtf8(dir) +
               " instead. Your setting is kept: start Vintrel again once the folder is back.";
    }
    return {};
}

CSampleGroup* GroupLibrary::FindSampleGroup(const std::string& name) const {
    return Find(SampleGroups, name);
}

CAnalyteGroup* GroupLibrary::FindAnalyteGroup(const std::string& name) const {
    return Find(AnalyteGroups, name);
}

void GroupLibrary::ResetGroupStates(GroupKind kind) {
    auto reset = [](auto& list) {
        for (auto& group : list) {
            group->SetState(GroupState::Unchanged);
        }
    };
    if (kind == GroupKind::SampleLibrary) {
        reset(SampleGroups);
    } else {
        reset(AnalyteGroups);
    }
}

void GroupLibrary::PurgeRemovedGroups(GroupKind kind) {
    if (kind == GroupKind::SampleLibrary) {
        Purge(SampleGroups);
    } else {
        Purge(AnalyteGroups);
    }
}

CItemGroup* GroupLibrary::StoreIntoGroup(GroupKind kind, CItemGroup* rememberedGroup,
                                         const std::string& name, const std::string& description,
                                         bool replace, bool allowDuplicates,
                                         const std::vector<GroupRow>& rows) {
    // The name becomes a file name: an empty one could never be written and a separator
    // would reach outside the library directory, so such names change nothing.
    if (!CheckGroupName(name)) {
        return rememberedGroup;
    }
    if (kind == GroupKind::SampleLibrary) {
        return Store(settings_, SampleGroups, dynamic_cast<CSampleGroup*>(rememberedGroup), name,
                     description, replace, allowDuplicates, rows, [](const GroupRow& row) {
                         return std::make_unique<CSample>(row.name, row.second);
                     });
    }
    return Store(settings_, AnalyteGroups, dynamic_cast<CAnalyteGroup*>(rememberedGroup), name,
                 description, replace, allowDuplicates, rows, [](const GroupRow& row) {
                     return std::make_unique<CAnalyte>(row.name, row.second,
                                                       DecimalValue(row.containers));
                 });
}

std::string GroupLibrary::CreateGroupConflict(GroupKind kind, const CItemGroup* rememberedGroup,
                                              const std::string& name) const {
    auto conflict = [&](const auto& list) -> std::string {
        // The group StoreIntoGroup would take: the exact spelling first, then any case.
        const CItemGroup* target = rememberedGroup && rememberedGroup->GetName() == name
                                       ? rememberedGroup
                                       : Find(list, name);
        for (const auto& group : list) {
            if (!target && SameGroupName(group->GetName(), name)) {
                target = group.get();
            }
        }
        if (target) {
            return target->ChangedOnDisk() ? target->GetName() : std::string();
        }
        // Not in the library: a file another program made since it was read.
        for (const std::string& onDisk : GroupNamesOnDisk(kind, false)) {
            if (SameGroupName(onDisk, name)) {
                return onDisk;
            }
        }
        return {};
    };
    return kind == GroupKind::SampleLibrary ? conflict(SampleGroups) : conflict(AnalyteGroups);
}

void GroupLibrary::Clear() {
    AnalyteGroups.clear();
    SampleGroups.clear();
}

}  // namespace vintrel
