#pragma once
// The desktop program's command line:
//   vintrel                 a new, empty project
//   vintrel FILE.prj        opens the project
//   vintrel -p FILE.prj     prints it on the default printer without a dialog, then ends
//   vintrel --help | --version
// Qt removes its own options (-platform, -style ...) before this sees the arguments.

#include <string>
#include <vector>

namespace vintrel {

struct CommandLine {
    enum class Action { New, Open, Print, Help, Version, Error };

    Action action = Action::New;
    std::string file;   // Open and Print
    std::string error;  // Error: one line saying what is wrong

    // args: the arguments after the program name.
    static CommandLine Parse(const std::vector<std::string>& args);
    // The usage text, one line per form, ending in a line feed.
    static std::string Usage();
};

}  // namespace vintrel
