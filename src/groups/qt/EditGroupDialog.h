#pragma once
// What EditSampleGroupDialog and EditAnalyteGroupDialog share: a list of the library's groups,
// the items of the selected group, and Add, Remove and Edit, all on a working copy of the
// library (groups/GroupEditSession.h). OK writes the changed groups and deletes the files of
// removed and renamed ones; a file that cannot be written keeps the dialog open with every
// edit. Cancel, Escape and the close box leave the library as it was.
//
// After OK the library holds new group objects: whoever keeps a group of it looks it up again
// by name.

#include "groups/GroupKind.h"
#include "groups/qt/GroupText.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vintrel {

class EditGroupDialog : public QDialog {
    Q_OBJECT
public:
    QListWidget* GroupList() const { return groups_; }
    QListWidget* ItemList() const { return items_; }
    QLabel* DescriptionValue() const { return description_; }
    QLabel* SecondTextValue() const { return secondText_; }
    QLabel* ContainersValue() const { return containers_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Tests answer "Remove Group" themselves.
    void SetConfirmFunction(ConfirmFunction confirm) { confirm_ = std::move(confirm); }
    // ... and the question about a group another program changed.
    void SetChangedGroupFunction(ChangedGroupFunction ask) { askChanged_ = std::move(ask); }

    void accept() override;
    void reject() override;

protected:
    EditGroupDialog(GroupKind kind, QWidget* parent);
    // Fills the lists; the derived constructor calls it once its working copy exists.
    void Populate();

    // The working copy, for the widgets. Texts are Windows-1252.
    virtual int GroupCount() const = 0;
    virtual std::string GroupName(int group) const = 0;
    virtual std::string GroupDescription(int group) const = 0;
    virtual std::vector<std::string> ItemNames(int group) const = 0;
    virtual std::string SecondText(int group, int item) const = 0;
    virtual std::string Containers(int group, int item) const = 0;
    // Show the item dialog; true when the working copy changed.
    virtual bool AddItem(int group) = 0;
    virtual bool EditItem(int group, int item) = 0;
    virtual bool RemoveItem(int group, int item) = 0;
    virtual std::string RenameRefusal(int group, std::string_view utf8,
                                      std::string& bytes) const = 0;
    virtual void RenameGroup(int group, const std::string& name,
                             const std::string& description) = 0;
    virtual bool RemoveGroup(int group) = 0;
    virtual std::vector<int> ConflictsOnDisk() const = 0;
    virtual void ReloadGroup(int group) = 0;
    virtual std::vector<std::string> RemovedConflictsOnDisk() const = 0;
    virtual void RestoreRemoved(const std::string& name) = 0;
    virtual bool Commit() = 0;
    virtual void Cancel() = 0;

private:
    void GroupSelected();
    void ItemSelected();
    void ShowItem(int item);
    void OnAdd();
    void OnEdit();
    void OnRemove();

    GroupKind kind_;
    QListWidget* groups_;
    QListWidget* items_;
    QLabel* description_;
    QLabel* secondTitle_;
    QLabel* secondText_;
    QLabel* containersTitle_;
    QLabel* containers_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* edit_;
    ConfirmFunction confirm_ = AskOkCancel;
    ChangedGroupFunction askChanged_ = AskChangedGroup;
    bool finished_ = false;
};

}  // namespace vintrel
