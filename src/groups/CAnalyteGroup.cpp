/*
 * Turns the parsed lines of an analyte group file under the settings' AnalyteDir into CAnalyte
 * items, and turns those items back into text. The CItemGroup helpers do the reading, writing and
 * removing of the file. Each line holds a name, a preservative and a container count separated by
 * semicolons, in the layout ItemText writes.
 */
#include "groups/CAnalyteGroup.h"

#include "platform/Strings.h"
#include "project/AppSettings.h"

namespace vintrel {

CAnalyteGroup::CAnalyteGroup(const AppSettings& settings, const std::string& name)
    : CItemGroup(settings, name, {}) {
    GroupFileContent content;
    // If the file cannot be read, the group is left with no items, and the constructor reports
    // nothing.
    if (!ReadGroupFile(settings.AnalyteDir, kExtension, kCaption, content)) {
        return;
    }
    TakeItems(content);
}

void CAnalyteGroup::ReadBytes(const std::string& bytes) {
    // Parses bytes already in hand and takes the description and damage too, which the file
    // constructor does not take here.
    GroupFileContent content = ParseGroupFile(bytes, kCaption);
    TakeDescription(content.description);
    TakeDamage(content.damage);
    TakeItems(content);
}

void CAnalyteGroup::TakeItems(GroupFileContent& content) {
    // Clearing first means a repeat call replaces the items instead of adding to them.
    items_.clear();
    for (GroupFileItem& item : content.items) {
        // A line with one semicolon has no preservative, and its count is read from the
        // whole rest of the line.
        items_.push_back(std::make_unique<CAnalyte>(std::move(item.name), std::move(item.second),
                                                    DecimalValue(item.tail)));
    }
}

std::unique_ptr<CAnalyteGroup> CAnalyteGroup::Clone() const {
    auto copy = std::make_unique<CAnalyteGroup>(Settings(), GetName(), GetDescription());
    for (const auto& item : items_) {
        copy->items_.push_back(item->Clone());
    }
    // The copy carries the original's stamp as well as its items.
    copy->SetStamp(Stamp());
    return copy;
}

std::string CAnalyteGroup::ItemText() const {
    std::string text;
    for (const auto& item : items_) {
        // For example, name Lead, preservative HNO3 and 2 containers give "Lead; HNO3; 2;\n".
        text += item->GetName() + "; " + item->GetPreservative() + "; " +
                std::to_string(item->GetContainers()) + ";\n";
    }
    return text;
}

std::string CAnalyteGroup::FilePath() const {
    return GroupFilePath(Settings().AnalyteDir, GetName(), kExtension);
}

bool CAnalyteGroup::Save() {
    return WriteGroupFile(Settings().AnalyteDir, kExtension);
}

bool CAnalyteGroup::RemoveFile() {
    return RemoveGroupFile(Settings().AnalyteDir, kExtension);
}

}  // namespace vintrel
