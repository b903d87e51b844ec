#pragma once
// Where File Open and Save As start: the folder of the project opened or saved last in this
// run, else the Options' project directory, else the home folder. A folder that does not
// exist (any more) is passed over, so the dialog never opens on the program's working folder
// by accident. Paths are UTF-8.

#include <string>

namespace vintrel {

std::string StartFolder(const std::string& lastFolder, const std::string& projectDir,
                        const std::string& home);
// The folder a project file lies in ("" for a bare name).
std::string FolderOf(const std::string& filePath);

}  // namespace vintrel
