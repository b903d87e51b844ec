#pragma once
// The commands of vintrel-batch. Each command lives in its own file and registers itself
// with a static CommandRegistrar, so adding a command touches no shared file.
//
// Exit status: 0 success, 1 a file could not be read or written (or a run failed),
// 2 a usage error. Every failure prints one line on stderr naming the file and the reason.

#include <map>
#include <string>
#include <vector>

namespace vintrel::batch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using CommandFn = int (*)(const std::vector<std::string>& args);

struct BatchCommand {
    const char* name;
    const char* usage;    // e.g. "show FILE.prj [--json]"
    const char* summary;  // one line for --help
    CommandFn run;
    bool needsGui = false;  // draws text: runs inside a QGuiApplication (offscreen if need be)
};

struct CommandRegistrar {
    explicit CommandRegistrar(const BatchCommand& command);
};

// Registered commands, sorted by name.
std::vector<BatchCommand> Commands();

struct OptionSpec {
    std::string name;  // with the dashes: "--json"
    bool takesValue = false;
};

struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool Has(const std::string& name) const { return options.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = {}) const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Accepts "--name value" and "--name=value"; an unknown option, a missing value or a
// repeated option is an error (message in error).
bool ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
               ParsedArgs& out, std::string& error);

// Parses the arguments of a command that takes exactly one file (what names it: "project
// file", "directory"). Returns kExitOk, or the usage error's status after reporting it.
int ParseOneFileArgs(const char* command, const std::vector<std::string>& args,
                     const std::vector<OptionSpec>& specs, const std::string& what,
                     ParsedArgs& out);

// Prints "vintrel-batch: COMMAND: message" and the command's usage on stderr; returns 2.
int UsageError(const char* command, const std::string& message);
// Prints "vintrel-batch: message" on stderr; returns 1.
int Failure(const std::string& message);

// Parses a whole decimal number within [min, max]; false for anything else.
bool ParseIntOption(const std::string& text, long long min, long long max, long long& value);

}  // namespace vintrel::batch
