#pragma once
// The names the window shows for the project: its file name, or "Untitled" for a project that
// was never saved, in the title "NAME - Vintrel" and in the question about unsaved changes.

#include <string>

namespace vintrel {

inline constexpr const char* kAppName = "Vintrel";
inline constexpr const char* kUntitled = "Untitled";

// The project's file name without its folder (UTF-8, as the path is).
std::string DocumentTitle(const std::string& filePath);
// "NAME - Vintrel".
std::string WindowTitle(const std::string& filePath);
// "NAME[*] - Vintrel": the title with the place where the window marks unsaved changes.
std::string MarkableWindowTitle(const std::string& filePath);
// "Save changes to NAME?"
std::string SaveChangesQuestion(const std::string& filePath);

}  // namespace vintrel
