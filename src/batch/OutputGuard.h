#pragma once
// Whether a command's output (--pdf, --png, --raw, the summary report) would write over one
// of its inputs: the project, the settings file, a group file in the group folders, or, for
// a command without a project (calibrate), a file that is a project. Decided by file
// identity, so a link, a hard link or another spelling of the path is caught too.

#include <string>

namespace vintrel::batch {

// "is the settings file /home/x/.config/Vintrel.ini", or empty when output may be written.
// project may be empty (the command has none).
std::string InputAtOutput(const std::string& output, const std::string& project);

}  // namespace vintrel::batch
