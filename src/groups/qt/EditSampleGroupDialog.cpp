/*
 * Adapts the shared group editor to sample groups. Each hook forwards to a GroupEditSession
 * working copy of the library's sample groups. Add and Edit open SampleDialog: on a new record, or
 * on the working copy's own record. Samples have no containers, so that hook gives empty text and
 * the value stays blank. Nothing reaches the library until Commit.
 */
#include "groups/qt/EditSampleGroupDialog.h"

#include "groups/qt/SampleDialog.h"

namespace vintrel {

EditSampleGroupDialog::EditSampleGroupDialog(GroupLibrary& library, QWidget* parent)
    : EditGroupDialog(GroupKind::SampleLibrary, parent), session_(library) {
    // Called here because session_ is built only after the base constructor has finished; the
    // base's virtual calls need it.
    Populate();
}

int EditSampleGroupDialog::GroupCount() const {
    return session_.GroupCount();
}

std::string EditSampleGroupDialog::GroupName(int group) const {
    return session_.GroupAt(group)->GetName();
}

std::string EditSampleGroupDialog::GroupDescription(int group) const {
    return session_.GroupAt(group)->GetDescription();
}

std::vector<std::string> EditSampleGroupDialog::ItemNames(int group) const {
    std::vector<std::string> names;
    for (const auto& item : session_.GroupAt(group)->Items()) {
        names.push_back(item->GetName());
    }
    return names;
}

std::string EditSampleGroupDialog::SecondText(int group, int item) const {
    // A sample's matrix fills the second detail line.
    return session_.GroupAt(group)->Items()[item]->GetMatrix();
}

std::string EditSampleGroupDialog::Containers(int group, int item) const {
    (void)group, (void)item;
    // Samples carry no count, so the containers value is always empty.
    return {};
}

bool EditSampleGroupDialog::AddItem(int group) {
    // The new record is freed at the end of the scope unless the dialog is accepted and the
    // session takes it.
    auto record = std::make_unique<CSample>();
    SampleDialog dialog(record.get(), SampleDialog::Add, this);
    return dialog.exec() == QDialog::Accepted && session_.AddItem(group, std::move(record));
}

bool EditSampleGroupDialog::EditItem(int group, int item) {
    // SampleDialog edits the working copy's record in place.
    SampleDialog dialog(session_.GroupAt(group)->Items()[item].get(), SampleDialog::Edit, this);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The session hears of the edit only after OK.
    session_.ItemEdited(group);
    return true;
}

bool EditSampleGroupDialog::RemoveItem(int group, int item) {
    return session_.RemoveItem(group, item);
}

std::string EditSampleGroupDialog::RenameRefusal(int group, std::string_view utf8,
                                                 std::string& bytes) const {
    return session_.RenameRefusal(group, utf8, bytes);
}

void EditSampleGroupDialog::RenameGroup(int group, const std::string& name,
                                        const std::string& description) {
    session_.RenameGroup(group, name, description);
}

bool EditSampleGroupDialog::RemoveGroup(int group) {
    return session_.RemoveGroup(group);
}

std::vector<int> EditSampleGroupDialog::ConflictsOnDisk() const {
    return session_.ConflictsOnDisk();
}

void EditSampleGroupDialog::ReloadGroup(int group) {
    session_.ReloadGroup(group);
}

std::vector<std::string> EditSampleGroupDialog::RemovedConflictsOnDisk() const {
    return session_.RemovedConflictsOnDisk();
}

void EditSampleGroupDialog::RestoreRemoved(const std::string& name) {
    session_.RestoreRemoved(name);
}

bool EditSampleGroupDialog::Commit() {
    return session_.Commit();
}

void EditSampleGroupDialog::Cancel() {
    session_.Cancel();
}

}  // namespace vintrel
