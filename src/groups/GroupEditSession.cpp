#include "groups/GroupEditSession.h"

#include "groups/GroupEntryChecks.h"

#include <algorithm>

namespace vintrel {

template <class Group>
GroupEditSession<Group>::GroupEditSession(GroupLibrary& library) : library_(library) {
    for (const auto& group : LibraryList()) {
        copies_.push_back({group->Clone(), group->GetName()});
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
    copies_.erase(copies_.begin() + group);
    return true;
}

template <class Group>
bool GroupEditSession<Group>::Commit() {
    if (finished_) {
        return true;
    }
    std::vector<std::string> written;
    for (const Copy& copy : copies_) {
        Group& group = *copy.group;
        // A group without a name is never written (it has no file).
        if (group.GetState() != GroupState::Modified || !group.HasName()) {
            continue;
        }
        if (!group.Save()) {
            return false;  // reported by Save; the user may put it right and try again
        }
        written.push_back(group.GetName());
    }

    auto& list = LibraryList();
    // A marked group whose file now holds a written group keeps its file.
    std::erase_if(list, [&](const std::unique_ptr<Group>& group) {
        return group->GetState() == GroupState::MarkedForRemoval &&
               std::find(written.begin(), written.end(), group->GetName()) != written.end();
    });
    library_.PurgeRemovedGroups(kKind);

    if (!copies_.empty()) {
        list.clear();
        for (Copy& copy : copies_) {
            list.push_back(std::move(copy.group));
        }
    }
    copies_.clear();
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
    finished_ = true;
}

template class GroupEditSession<CSampleGroup>;
template class GroupEditSession<CAnalyteGroup>;

}  // namespace vintrel
