/*
 * Reads a sample group from its file in the sample directory, turns the parsed item lines into
 * CSample records, and writes them back as "name; matrix;" lines. The base class does the file
 * reading, writing and locking.
 */
#include "groups/CSampleGroup.h"

#include "project/AppSettings.h"

namespace vintrel {

CSampleGroup::CSampleGroup(const AppSettings& settings, const std::string& name)
    : CItemGroup(settings, name, {}) {
    GroupFileContent content;
    // When this fails, the failure has already been reported, and the group keeps its name with no
    // items and no description.
    if (!ReadGroupFile(settings.SampleDir, kExtension, kCaption, content)) {
        return;
    }
    TakeItems(content);
}

void CSampleGroup::ReadBytes(const std::string& bytes) {
    GroupFileContent content = ParseGroupFile(bytes, kCaption);
    // Taking the description over does not mark the group Modified, unlike SetDescription.
    TakeDescription(content.description);
    TakeDamage(content.damage);
    TakeItems(content);
}

void CSampleGroup::TakeItems(GroupFileContent& content) {
    // Cleared first, so reading again replaces the items instead of appending to them.
    items_.clear();
    for (GroupFileItem& item : content.items) {
        // Whatever follows the matrix's semicolon is ignored.
        items_.push_back(std::make_unique<CSample>(std::move(item.name), std::move(item.second)));
    }
}

std::unique_ptr<CSampleGroup> CSampleGroup::Clone() const {
    // The three-argument constructor reads no file, and the copy starts Unchanged. The copied
    // stamp lets ChangedOnDisk compare against the original's read.
    auto copy = std::make_unique<CSampleGroup>(Settings(), GetName(), GetDescription());
    for (const auto& item : items_) {
        copy->items_.push_back(item->Clone());
    }
    copy->SetStamp(Stamp());
    return copy;
}

std::string CSampleGroup::ItemText() const {
    std::string text;
    for (const auto& item : items_) {
        // For example, sample "A1" with matrix "Water" gives "A1; Water;\n".
        text += item->GetName() + "; " + item->GetMatrix() + ";\n";
    }
    return text;
}

std::string CSampleGroup::FilePath() const {
    return GroupFilePath(Settings().SampleDir, GetName(), kExtension);
}

bool CSampleGroup::Save() {
    return WriteGroupFile(Settings().SampleDir, kExtension);
}

bool CSampleGroup::RemoveFile() {
    return RemoveGroupFile(Settings().SampleDir, kExtension);
}

}  // namespace vintrel
