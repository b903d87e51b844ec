#include "batch/BatchCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vintrel::batch {
namespace {

std::vector<BatchCommand>& Registry() {
    static std::vector<BatchCommand> commands;
    return commands;
}

}  // namespace

CommandRegistrar::CommandRegistrar(const BatchCommand& command) {
    Registry().push_back(command);
}

std::vector<BatchCommand> Commands() {
    std::vector<BatchCommand> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(), [](const BatchCommand& a, const BatchCommand& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    return sorted;
}

bool ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
               ParsedArgs& out, std::string& error) {
    out = ParsedArgs{};
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto spec = std::find_if(specs.begin(), specs.end(),
                                 [&](const OptionSpec& s) { return s.name == name; });
        if (spec == specs.end()) {
            error = "unknown option " + name;
            return false;
        }
        if (out.options.count(name)) {
            error = "option " + name + " given twice";
            return false;
        }
        if (spec->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = args[++i];
        } else if (!spec->takesValue && inlineValue) {
            error = "option " + name + " takes no value";
            return false;
        }
        out.options[name] = value;
    }
    return true;
}

int ParseOneFileArgs(const char* command, const std::vector<std::string>& args,
                     const std::vector<OptionSpec>& specs, const std::string& what,
                     ParsedArgs& out) {
    std::string error;
    if (!ParseArgs(args, specs, out, error)) {
        return UsageError(command, error);
    }
    if (out.positional.size() != 1) {
        return UsageError(
            command, out.positional.empty() ? "no " + what + " given" : "give exactly one " + what);
    }
    return kExitOk;
}

int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "vintrel-batch: %s: %s\n", command, message.c_str());
    for (const auto& c : Commands()) {
        if (std::strcmp(c.name, command) == 0) {
            std::fprintf(stderr, "usage: vintrel-batch %s\n", c.usage);
        }
    }
    return kExitUsage;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "vintrel-batch: %s\n", message.c_str());
    return kExitFailure;
}

bool ParseIntOption(const std::string& text, long long min, long long max, long long& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) {
        return false;
    }
    value = v;
    return true;
}

}  // namespace vintrel::batch
