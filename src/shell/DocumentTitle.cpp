/*
 * Derives the window's names from a project path by keeping what follows its last '/'; each title
 * and question builds on DocumentTitle.
 */
#include "shell/DocumentTitle.h"

namespace vintrel {

std::string DocumentTitle(const std::string& filePath) {
    size_t slash = filePath.find_last_of('/');
    std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    // An empty path, or one ending in '/', gives "Untitled", so "" becomes "Untitled - Vintrel".
    return name.empty() ? kUntitled : name;
}

std::string WindowTitle(const std::string& filePath) {
    return DocumentTitle(filePath) + " - " + kAppName;
}

std::string MarkableWindowTitle(const std::string& filePath) {
    return DocumentTitle(filePath) + "[*] - " + kAppName;
}

std::string SaveChangesQuestion(const std::string& filePath) {
    return "Save changes to " + DocumentTitle(filePath) + "?";
}

}  // namespace vintrel
