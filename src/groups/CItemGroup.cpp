#include "groups/CItemGroup.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"

#include <cerrno>
#include <unistd.h>

#include <filesystem>

namespace vintrel {
namespace {

// reason, when known, goes on a second line: the user must learn why a save failed
// ("Permission denied", "No space left on device") to put it right.
void ReportCantOpen(const std::string& path, const std::string& reason = {}) {
    std::string text = Utf8OrCp1252ToCp1252(path);
    if (!reason.empty()) {
        text += "\n" + Utf8OrCp1252ToCp1252(reason);
    }
    Report("Can't Open!", text, MessageIcon::None);
}

}  // namespace

bool CItemGroup::ReadGroupFile(const std::string& dir, const char* ext, const char* caption,
                               GroupFileContent& content) {
    if (!CheckGroupName(name_)) {
        return false;
    }
    std::string path = GroupFilePath(dir, name_, ext);
    std::string bytes, error;
    if (!ReadFile(path, bytes, error)) {
        // A missing file says its path as it always has; one that is there but refused (a
        // FIFO, a device, a huge file) also says why.
        std::error_code ec;
        ReportCantOpen(path, std::filesystem::exists(path, ec) ? error : std::string());
        return false;
    }
    stamp_ = FileStamp::ForBytes(path, bytes);
    content = ParseGroupFile(bytes, caption);
    description_ = content.description;
    damage_ = content.damage;
    return true;
}

bool CItemGroup::WriteGroupFile(const std::string& dir, const char* ext) {
    if (!HasName() || !CheckGroupName(name_)) {
        return false;
    }
    std::string path = GroupFilePath(dir, name_, ext);
    std::string error;
    const std::string bytes = FileBytes();
    if (!WithFileLock(path, [&](std::string& e) { return WriteFileAtomic(path, bytes, e); },
                      error)) {
        ReportCantOpen(path, error);
        return false;
    }
    stamp_ = FileStamp::ForBytes(path, bytes);
    return true;
}

bool CItemGroup::RemoveGroupFile(const std::string& dir, const char* ext) {
    if (!GroupNameProblem(name_).empty()) {
        return false;
    }
    // unlink, not remove(): a directory standing where the file should be is not ours to
    // delete.
    return ::unlink(GroupFilePath(dir, name_, ext).c_str()) == 0;
}

}  // namespace vintrel
