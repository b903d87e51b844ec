#pragma once
// The common part of sample and analysis groups: a name, a description and a state that
// tells the Edit Group dialogs which files to write or delete.
//
// A group's file lives in a library directory taken from the application settings. The
// group keeps a reference to those settings and reads the directory each time it opens its
// file, so a directory changed in the Options dialog takes effect with the next file
// operation. The settings must outlive the group.

#include "groups/GroupFile.h"
#include "platform/FileIo.h"

#include <string>
#include <vector>

namespace vintrel {

struct AppSettings;

// 2 is left out on purpose: stored states and the dialogs use these values.
enum class GroupState { Unchanged = 0, Modified = 1, MarkedForRemoval = 3 };

class CItemGroup {
public:
    virtual ~CItemGroup() = default;
    CItemGroup(const CItemGroup&) = delete;
    CItemGroup& operator=(const CItemGroup&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetDescription() const { return description_; }
    // Every change of a description is a change of the group, so this marks it Modified.
    void SetDescription(const std::string& description) {
        description_ = description;
        state_ = GroupState::Modified;
    }
    GroupState GetState() const { return state_; }
    void SetState(GroupState state) { state_ = state; }
    bool HasName() const { return !name_.empty(); }

    const AppSettings& Settings() const { return *settings_; }

    // What the group's file was when this group was read from it or last wrote it (a clone
    // keeps its original's), so a change by another program can be told.
    const FileStamp& Stamp() const { return stamp_; }
    void SetStamp(const FileStamp& stamp) { stamp_ = stamp; }
    // The item lines of the file last read that were not as a group file has them.
    const std::vector<GroupFileDamage>& Damage() const { return damage_; }
    // Whether another program made, changed or removed the file since.
    bool ChangedOnDisk() const { return ChangedSince(FilePath(), stamp_); }

    // Writes the group's file (atomically). False, with nothing written, for a group without
    // a name (silently) or with a name that cannot be a file name (reported); false after
    // "Can't Open!" when the file cannot be written. The state is not changed.
    virtual bool Save() { return false; }
    // Deletes the group's file. False for a group without a usable name or when the
    // deletion failed; the caller reports.
    virtual bool RemoveFile() { return false; }
    // The path of the group's file (whether or not it exists).
    virtual std::string FilePath() const { return {}; }
    // The bytes Save writes: the description line, then the item lines, in text mode.
    std::string FileBytes() const { return TextModeBytes(description_ + "\n" + ItemText()); }

protected:
    CItemGroup(const AppSettings& settings, std::string name, std::string description)
        : settings_(&settings), description_(std::move(description)), name_(std::move(name)) {}

    // Reads the group's file in dir into content; the description is taken over at once.
    // False after a message when the name cannot be used or the file cannot be opened.
    bool ReadGroupFile(const std::string& dir, const char* ext, const char* caption,
                       GroupFileContent& content);
    // The item lines of the file, each ending in LF.
    virtual std::string ItemText() const { return {}; }
    // The description as read from a file: taking it over is no change of the group.
    void TakeDescription(std::string description) { description_ = std::move(description); }
    void TakeDamage(std::vector<GroupFileDamage> damage) { damage_ = std::move(damage); }
    // Writes FileBytes() to the group's file.
    bool WriteGroupFile(const std::string& dir, const char* ext);
    bool RemoveGroupFile(const std::string& dir, const char* ext);

private:
    const AppSettings* settings_;
    GroupState state_ = GroupState::Unchanged;
    FileStamp stamp_;
    std::vector<GroupFileDamage> damage_;
    std::string description_;
    std::string name_;
};

}  // namespace vintrel
