#pragma once
// The commands of vintrel-batch. Each command lives in its own file: a class that declares
// its options (with their ranges and conflicts) on its own CLI11 subcommand and runs after
// the command line has been read. A static CommandRegistrar adds it to the program, so
// adding a command touches no shared file.
//
// Exit status: 0 done, 1 the run or a file failed, 2 a usage error; 130 or 143 when an
// interrupt or a termination signal stopped a run. Every failure prints one line on stderr.

#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vintrel::batch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

class BatchCommand {
public:
    virtual ~BatchCommand() = default;
    // Declares the command's arguments and options on its subcommand.
    virtual void Declare(CLI::App& command) = 0;
    // Runs once the command line has been read; returns the exit status.
    virtual int Run() = 0;
};

struct CommandInfo {
    const char* name;
    const char* usage;    // the synopsis after "vintrel-batch ", e.g. "show FILE.prj [--json]"
    const char* summary;  // one line for --help
    std::unique_ptr<BatchCommand> (*make)();
    bool needsGui = false;  // draws text: runs inside a QGuiApplication (offscreen if need be)
};

struct CommandRegistrar {
    explicit CommandRegistrar(const CommandInfo& command);
};

// Registered commands, sorted by name.
std::vector<CommandInfo> Commands();

template <class Command>
std::unique_ptr<BatchCommand> Make() {
    return std::make_unique<Command>();
}

// The one file argument of a command ("project file", "directory"): missing or given twice
// is a usage error in those words.
CLI::Option* AddFileArgument(CLI::App& command, std::string& path, const std::string& what);

// Prints "vintrel-batch: COMMAND: message" and the command's usage on stderr; returns 2.
int UsageError(const std::string& command, const std::string& message);
// A request refused before anything is read or written, in one line without the usage
// ("vintrel-batch: COMMAND: message"); returns 2.
int Refuse(const std::string& command, const std::string& message);
// Prints "vintrel-batch: message" on stderr; returns 1.
int Failure(const std::string& message);
// Prints "vintrel-batch: warning: message" on stderr, and counts it.
void Warning(const std::string& message);
// The warnings given so far by this run of the program.
int WarningsGiven();
// For --strict, where every warning refuses the run: when strict and a warning was given,
// says so in one line ending in tail ("nothing was printed") and returns 1; else kExitOk.
// Asked after the last warning that comes before anything is written.
int StrictRefusal(bool strict, const std::string& tail);

}  // namespace vintrel::batch
