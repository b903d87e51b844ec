#pragma once

#include "groups/qt/SelectGroupDialog.h"
#include "project/CAnalyte.h"

#include <vector>

namespace vintrel {

class GroupLibrary;

class SelectAnalyteDialog : public SelectGroupDialog {
    Q_OBJECT
public:
    explicit SelectAnalyteDialog(const GroupLibrary& library, QWidget* parent = nullptr);

    // After OK: copies of the picked items, in the group's order (possibly none). Copies, so
    // that a later change of the library cannot reach them.
    const std::vector<CAnalyte>& Result() const { return result_; }

protected:
    int GroupCount() const override;
    std::string GroupName(int group) const override;
    std::string GroupDescription(int group) const override;
    std::vector<std::string> ItemNames(int group) const override;
    std::string SecondText(int group, int item) const override;
    std::string Containers(int group, int item) const override;
    void Pick(int group, const std::vector<int>& rows) override;

private:
    const GroupLibrary& library_;
    std::vector<CAnalyte> result_;
};

}  // namespace vintrel
