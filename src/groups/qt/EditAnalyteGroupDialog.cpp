/*
 * Adapts the shared group editor to analysis groups. Each hook reads from or forwards to a
 * GroupEditSession working copy of the library's analyte groups. The item hooks open
 * AnalyteDialog: on the new record for Add, and on the working copy's own record for Edit. Nothing
 * reaches the library until Commit.
 */
#include "groups/qt/EditAnalyteGroupDialog.h"

#include "groups/qt/AnalyteDialog.h"

namespace vintrel {

EditAnalyteGroupDialog::EditAnalyteGroupDialog(GroupLibrary& library, QWidget* parent)
    : EditGroupDialog(GroupKind::AnalyteLibrary, parent), session_(library) {
    // Populate runs here and not in the base constructor: while the base is built, session_ does
    // not exist yet, and the virtual calls would not reach these overrides.
    Populate();
}

int EditAnalyteGroupDialog::GroupCount() const {
    return session_.GroupCount();
}

std::string EditAnalyteGroupDialog::GroupName(int group) const {
    return session_.GroupAt(group)->GetName();
}

std::string EditAnalyteGroupDialog::GroupDescription(int group) const {
    return session_.GroupAt(group)->GetDescription();
}

std::vector<std::string> EditAnalyteGroupDialog::ItemNames(int group) const {
    std::vector<std::string> names;
    for (const auto& item : session_.GroupAt(group)->Items()) {
        names.push_back(item->GetName());
    }
    return names;
}

std::string EditAnalyteGroupDialog::SecondText(int group, int item) const {
    return session_.GroupAt(group)->Items()[item]->GetPreservative();
}

std::string EditAnalyteGroupDialog::Containers(int group, int item) const {
    // The container count is shown as decimal text.
    return std::to_string(session_.GroupAt(group)->Items()[item]->GetContainers());
}

bool EditAnalyteGroupDialog::AddItem(int group) {
    // The new record is owned here until the session takes it. If the dialog is cancelled, AddItem
    // is never called and the record is freed at the end of the scope.
    auto record = std::make_unique<CAnalyte>();
    AnalyteDialog dialog(record.get(), AnalyteDialog::Add, this);
    return dialog.exec() == QDialog::Accepted && session_.AddItem(group, std::move(record));
}

bool EditAnalyteGroupDialog::EditItem(int group, int item) {
    // The dialog edits the working copy's record in place. It writes only on OK, so a cancel
    // leaves the record untouched.
    AnalyteDialog dialog(session_.GroupAt(group)->Items()[item].get(), AnalyteDialog::Edit, this);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The session is told of the edit only after the dialog was accepted.
    session_.ItemEdited(group);
    return true;
}

bool EditAnalyteGroupDialog::RemoveItem(int group, int item) {
    return session_.RemoveItem(group, item);
}

std::string EditAnalyteGroupDialog::RenameRefusal(int group, std::string_view utf8,
                                                  std::string& bytes) const {
    return session_.RenameRefusal(group, utf8, bytes);
}

void EditAnalyteGroupDialog::RenameGroup(int group, const std::string& name,
                                         const std::string& description) {
    session_.RenameGroup(group, name, description);
}

bool EditAnalyteGroupDialog::RemoveGroup(int group) {
    return session_.RemoveGroup(group);
}

std::vector<int> EditAnalyteGroupDialog::ConflictsOnDisk() const {
    return session_.ConflictsOnDisk();
}

void EditAnalyteGroupDialog::ReloadGroup(int group) {
    session_.ReloadGroup(group);
}

std::vector<std::string> EditAnalyteGroupDialog::RemovedConflictsOnDisk() const {
    return session_.RemovedConflictsOnDisk();
}

void EditAnalyteGroupDialog::RestoreRemoved(const std::string& name) {
    session_.RestoreRemoved(name);
}

bool EditAnalyteGroupDialog::Commit() {
    return session_.Commit();
}

// Cancel is forwarded without asking anything.
void EditAnalyteGroupDialog::Cancel() {
    session_.Cancel();
}

}  // namespace vintrel
