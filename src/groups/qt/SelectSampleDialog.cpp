/*
 * Feeds SelectGroupDialog from the library's sample groups. The hooks index SampleGroups, the
 * second detail is the matrix, and the container text is always empty for samples. Populate runs
 * in the constructor once library_ is bound. Pick replaces result_ with copies of the chosen
 * samples, in the row order it is given.
 */
#include "groups/qt/SelectSampleDialog.h"

#include "groups/GroupLibrary.h"

namespace vintrel {

SelectSampleDialog::SelectSampleDialog(const GroupLibrary& library, QWidget* parent)
    : SelectGroupDialog(GroupKind::SampleLibrary, parent), library_(library) {
    Populate(library.MissingFolderNotice(GroupKind::SampleLibrary));
}

int SelectSampleDialog::GroupCount() const {
    return int(library_.SampleGroups.size());
}

std::string SelectSampleDialog::GroupName(int group) const {
    return library_.SampleGroups[group]->GetName();
}

std::string SelectSampleDialog::GroupDescription(int group) const {
    return library_.SampleGroups[group]->GetDescription();
}

std::vector<std::string> SelectSampleDialog::ItemNames(int group) const {
    std::vector<std::string> names;
    for (const auto& item : library_.SampleGroups[group]->Items()) {
        names.push_back(item->GetName());
    }
    return names;
}

std::string SelectSampleDialog::SecondText(int group, int item) const {
    return library_.SampleGroups[group]->Items()[item]->GetMatrix();
}

std::string SelectSampleDialog::Containers(int group, int item) const {
    (void)group, (void)item;
    return {};
}

void SelectSampleDialog::Pick(int group, const std::vector<int>& rows) {
    // Cleared first, so each OK leaves only that pick.
    result_.clear();
    for (int row : rows) {
        result_.push_back(*library_.SampleGroups[group]->Items()[row]);
    }
}

}  // namespace vintrel
