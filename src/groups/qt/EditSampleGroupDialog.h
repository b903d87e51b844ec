/*
 * Declares the sample-group editor. Its overrides supply the group, item and commit hooks that
 * EditGroupDialog calls, and it keeps a working copy of the library's sample groups in session_.
 */
#pragma once

#include "groups/GroupEditSession.h"
#include "groups/qt/EditGroupDialog.h"

namespace vintrel {

class GroupLibrary;

class EditSampleGroupDialog : public EditGroupDialog {
    Q_OBJECT
public:
    // Works on a copy of the library's sample groups until OK.
    explicit EditSampleGroupDialog(GroupLibrary& library, QWidget* parent = nullptr);

protected:
    // Each override reads from or forwards to session_; the widgets reach the working copy only
    // through them.
    int GroupCount() const override;
    std::string GroupName(int group) const override;
    std::string GroupDescription(int group) const override;
    std::vector<std::string> ItemNames(int group) const override;
    std::string SecondText(int group, int item) const override;
    std::string Containers(int group, int item) const override;
    bool AddItem(int group) override;
    bool EditItem(int group, int item) override;
    bool RemoveItem(int group, int item) override;
    std::string RenameRefusal(int group, std::string_view utf8, std::string& bytes) const override;
    void RenameGroup(int group, const std::string& name, const std::string& description) override;
    bool RemoveGroup(int group) override;
    std::vector<int> ConflictsOnDisk() const override;
    void ReloadGroup(int group) override;
    std::vector<std::string> RemovedConflictsOnDisk() const override;
    void RestoreRemoved(const std::string& name) override;
    bool Commit() override;
    void Cancel() override;

private:
    // The working copy is built after the base class, so the constructor calls Populate only once
    // session_ exists.
    GroupEditSession<CSampleGroup> session_;
};

}  // namespace vintrel
