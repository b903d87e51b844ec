#pragma once

#include "groups/CItemGroup.h"
#include "project/CAnalyte.h"

#include <memory>
#include <string>
#include <vector>

namespace vintrel {

// A named list of analyses, kept in "<AnalyteDir>/<name>.anl". Item lines read
// "name; preservative; containers;".
class CAnalyteGroup : public CItemGroup {
public:
    static constexpr const char* kExtension = ".anl";
    static constexpr const char* kCaption = "Analyte Group";

    explicit CAnalyteGroup(const AppSettings& settings) : CItemGroup(settings, {}, {}) {}
    CAnalyteGroup(const AppSettings& settings, std::string name, std::string description)
        : CItemGroup(settings, std::move(name), std::move(description)) {}
    // Loads the group of that name from its file. When the file cannot be read the group
    // keeps the name and stays empty (the failure has been reported).
    CAnalyteGroup(const AppSettings& settings, const std::string& name);

    // A deep copy: new records in the same order; the copy starts Unchanged.
    std::unique_ptr<CAnalyteGroup> Clone() const;

    std::vector<std::unique_ptr<CAnalyte>>& Items() { return items_; }
    const std::vector<std::unique_ptr<CAnalyte>>& Items() const { return items_; }

    // Takes description and items from the bytes of a group file, as loading by name does.
    void ReadBytes(const std::string& bytes);

    std::string FilePath() const override;
    bool Save() override;
    bool RemoveFile() override;

protected:
    std::string ItemText() const override;

private:
    void TakeItems(GroupFileContent& content);

    std::vector<std::unique_ptr<CAnalyte>> items_;
};

}  // namespace vintrel
