/*
 * Turns the arguments after the program name into a single action and at most one file. Any
 * argument longer than one character that starts with '-' is an option until "--" is seen. Help
 * and version end the scan at once. Every failure goes through one path that clears the file, and
 * the action is decided only after all arguments are read.
 */
#include "shell/CommandLine.h"

namespace vintrel {

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    bool print = false;
    bool optionsEnded = false;
    // Leaves Error with an empty file, so the caller cannot open a half-parsed name. Answers a
    // copy of line.
    auto fail = [&line](std::string why) {
        line.action = Action::Error;
        line.error = std::move(why);
        line.file.clear();
        return line;
    };
    for (const std::string& arg : args) {
        // The size check makes a lone "-" a file name. After "--", even "-p" is taken as a file.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "-p" || arg == "--print") {
                print = true;
            } else if (arg == "-h" || arg == "--help") {
                // Returning here means later arguments, even unknown ones, are not checked.
                line.action = Action::Help;
                return line;
            } else if (arg == "--version") {
                line.action = Action::Version;
                return line;
            } else {
                return fail("unknown option '" + arg + "'");
            }
        } else if (arg.empty()) {
            return fail("an empty file name");
        } else if (!line.file.empty()) {
            // A second file name is an error rather than replacing the first.
            return fail("one project at a time: '" + line.file + "' and '" + arg + "'");
        } else {
            line.file = arg;
        }
    }
    if (print && line.file.empty()) {
        return fail("-p needs the project file to print");
    }
    // For example, "-p a.prj" gives Print, "a.prj" gives Open and no arguments give New.
    line.action = print ? Action::Print : line.file.empty() ? Action::New : Action::Open;
    return line;
}

std::string CommandLine::Usage() {
    return "usage: vintrel                 start with a new project\n"
           "       vintrel FILE.prj        open a project\n"
           "       vintrel -p FILE.prj     print a project on the default printer and exit\n"
           "       vintrel --help | --version\n";
}

}  // namespace vintrel
