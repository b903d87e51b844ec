#pragma once
// What SelectSampleDialog and SelectAnalyteDialog share: pick one group of the library and
// any number of its items (each click toggles a line; "Select All" selects or clears them
// all). OK returns the picked items in the group's order, whatever order they were clicked
// in. The dialogs only read the library.

#include "groups/GroupKind.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vintrel {

class SelectGroupDialog : public QDialog {
    Q_OBJECT
public:
    QListWidget* GroupList() const { return groups_; }
    QListWidget* ItemList() const { return items_; }
    QLabel* DescriptionValue() const { return description_; }
    QLabel* SecondTextValue() const { return secondText_; }
    QLabel* ContainersValue() const { return containers_; }
    QPushButton* SelectAllButton() const { return selectAll_; }
    // Which folder is missing, when the library's is (hidden otherwise).
    QLabel* FolderNotice() const { return notice_; }

    void accept() override;

protected:
    SelectGroupDialog(GroupKind kind, QWidget* parent);
    // notice (UTF-8): GroupLibrary::MissingFolderNotice.
    void Populate(const std::string& notice);

    // The library, for the widgets. Texts are Windows-1252.
    virtual int GroupCount() const = 0;
    virtual std::string GroupName(int group) const = 0;
    virtual std::string GroupDescription(int group) const = 0;
    virtual std::vector<std::string> ItemNames(int group) const = 0;
    virtual std::string SecondText(int group, int item) const = 0;
    virtual std::string Containers(int group, int item) const = 0;
    // Copies the items at rows (ascending) of group into the result.
    virtual void Pick(int group, const std::vector<int>& rows) = 0;

private:
    void GroupSelected();
    void ItemsPicked();
    void OnSelectAll();

    QListWidget* groups_;
    QListWidget* items_;
    QLabel* description_;
    QLabel* secondText_;
    QLabel* containers_;
    QPushButton* selectAll_;
    QLabel* notice_;
};

}  // namespace vintrel
