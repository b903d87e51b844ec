/*
 * StartFolder returns the first of lastFolder and projectDir that is non-empty and an existing
 * directory, otherwise home, which is not checked. FolderOf strips the last path component.
 */
#include "shell/StartFolder.h"

#include <filesystem>
#include <system_error>

namespace vintrel {

std::string StartFolder(const std::string& lastFolder, const std::string& projectDir,
                        const std::string& home) {
    for (const std::string* folder : {&lastFolder, &projectDir}) {
        std::error_code error;
        // The error_code overload does not throw; a failed check counts as not a directory.
        if (!folder->empty() && std::filesystem::is_directory(*folder, error)) {
            return *folder;
        }
    }
    return home;
}

std::string FolderOf(const std::string& filePath) {
    const size_t slash = filePath.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? "/" : filePath.substr(0, slash);
}

}  // namespace vintrel
