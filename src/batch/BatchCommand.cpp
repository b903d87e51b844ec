/*
 * Keeps the commands that each command file registers through a static CommandRegistrar, and hands
 * them out sorted by name. It also holds the shared ways a command ends: usage errors, refusals,
 * failures and counted warnings. Each prints one line on stderr, and usage errors add the usage
 * line. The warning count lives for the whole process, so StrictRefusal weighs every warning given
 * before it is asked.
 */
#include "batch/BatchCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <cstdio>
#include <cstring>

namespace vintrel::batch {
namespace {

// A function-local static, so that registrars in other files, built during static initialization
// in any order, find a vector built on first use.
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}

}  // namespace

CommandRegistrar::CommandRegistrar(const CommandInfo& command) {
    Registry().push_back(command);
}

std::vector<CommandInfo> Commands() {
    // Sorts a copy, so the registry keeps registration order; strcmp orders by bytes, e.g.
    // "calibrate" before "custody" before "groups".
    std::vector<CommandInfo> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(), [](const CommandInfo& a, const CommandInfo& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    return sorted;
}

CLI::Option* AddFileArgument(CLI::App& command, std::string& path, const std::string& what) {
    // The word a user reads in "no project file given" is the argument's description.
    return command.add_option(what == "directory" ? "DIR" : "FILE", path, "the " + what)
        ->required();
}

int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "vintrel-batch: %s: %s\n", command.c_str(), message.c_str());
    // Prints the usage of the registered command whose name matches; an unknown command name gets
    // the error line alone.
    for (const auto& c : Commands()) {
        if (command == c.name) {
            std::fprintf(stderr, "usage: vintrel-batch %s\n", c.usage);
        }
    }
    return kExitUsage;
}

int Refuse(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "vintrel-batch: %s: %s\n", command.c_str(), message.c_str());
    return kExitUsage;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "vintrel-batch: %s\n", message.c_str());
    return kExitFailure;
}

namespace {
int warningsGiven = 0;
}  // namespace

void Warning(const std::string& message) {
    ++warningsGiven;
    std::fprintf(stderr, "vintrel-batch: warning: %s\n", message.c_str());
}

int WarningsGiven() {
    return warningsGiven;
}

int StrictRefusal(bool strict, const std::string& tail) {
    // Not strict, or no warning yet, lets the run go on.
    if (!strict || warningsGiven == 0) {
        return kExitOk;
    }
    // One warning reads "the warning above", three read "the 3 warnings above".
    return Failure("--strict: refused for the " +
                   (warningsGiven == 1 ? std::string("warning")
                                       : std::to_string(warningsGiven) + " warnings") +
                   " above; " + tail);
}

}  // namespace vintrel::batch
