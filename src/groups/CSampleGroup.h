#pragma once

#include "groups/CItemGroup.h"
#include "project/CSample.h"

#include <memory>
#include <string>
#include <vector>

namespace vintrel {

// A named list of samples, kept in "<SampleDir>/<name>.sid". Item lines read
// "name; matrix;".
class CSampleGroup : public CItemGroup {
public:
    static constexpr const char* kExtension = ".sid";
    static constexpr const char* kCaption = "Sample Group";

    explicit CSampleGroup(const AppSettings& settings) : CItemGroup(settings, {}, {}) {}
    CSampleGroup(const AppSettings& settings, std::string name, std::string description)
        : CItemGroup(settings, std::move(name), std::move(description)) {}
    // Loads the group of that name from its file. When the file cannot be read the group
    // keeps the name and stays empty (the failure has been reported).
    CSampleGroup(const AppSettings& settings, const std::string& name);

    // A deep copy: new records in the same order; the copy starts Unchanged.
    std::unique_ptr<CSampleGroup> Clone() const;

    std::vector<std::unique_ptr<CSample>>& Items() { return items_; }
    const std::vector<std::unique_ptr<CSample>>& Items() const { return items_; }

    // Takes description and items from the bytes of a group file, as loading by name does.
    void ReadBytes(const std::string& bytes);

    std::string FilePath() const override;
    bool Save() override;
    bool RemoveFile() override;

protected:
    std::string ItemText() const override;

private:
    void TakeItems(GroupFileContent& content);

    std::vector<std::unique_ptr<CSample>> items_;
};

}  // namespace vintrel
