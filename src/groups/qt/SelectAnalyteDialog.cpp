/*
 * Feeds SelectGroupDialog from the library's analysis groups. Each hook indexes AnalyteGroups; the
 * second detail is the preservative, and Containers is the count as decimal text. The constructor
 * calls Populate once library_ is bound, because Populate calls these hooks. Pick replaces result_
 * with copies of the chosen items.
 */
#include "groups/qt/SelectAnalyteDialog.h"

#include "groups/GroupLibrary.h"

namespace vintrel {

SelectAnalyteDialog::SelectAnalyteDialog(const GroupLibrary& library, QWidget* parent)
    : SelectGroupDialog(GroupKind::AnalyteLibrary, parent), library_(library) {
    Populate(library.MissingFolderNotice(GroupKind::AnalyteLibrary));
}

int SelectAnalyteDialog::GroupCount() const {
    return int(library_.AnalyteGroups.size());
}

std::string SelectAnalyteDialog::GroupName(int group) const {
    return library_.AnalyteGroups[group]->GetName();
}

std::string SelectAnalyteDialog::GroupDescription(int group) const {
    return library_.AnalyteGroups[group]->GetDescription();
}

std::vector<std::string> SelectAnalyteDialog::ItemNames(int group) const {
    std::vector<std::string> names;
    for (const auto& item : library_.AnalyteGroups[group]->Items()) {
        names.push_back(item->GetName());
    }
    return names;
}

std::string SelectAnalyteDialog::SecondText(int group, int item) const {
    return library_.AnalyteGroups[group]->Items()[item]->GetPreservative();
}

std::string SelectAnalyteDialog::Containers(int group, int item) const {
    // A count of 3 shows as "3".
    return std::to_string(library_.AnalyteGroups[group]->Items()[item]->GetContainers());
}

void SelectAnalyteDialog::Pick(int group, const std::vector<int>& rows) {
    // Cleared first, so each OK leaves only that pick, not one added to an earlier one.
    result_.clear();
    for (int row : rows) {
        result_.push_back(*library_.AnalyteGroups[group]->Items()[row]);
    }
}

}  // namespace vintrel
