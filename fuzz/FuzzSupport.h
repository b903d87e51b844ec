#pragma once
// What the harnesses share: a reporter that drops the readers' messages (a fuzzer would
// otherwise spend its time writing "Bad format" to stderr) and a loud stop for a broken
// property, which libFuzzer records as a crash with the input that caused it.

#include "platform/Reporter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vintrel::fuzz {

class SilentReporter : public Reporter {
public:
    void Show(const Message&) override {}
};

[[noreturn]] inline void Broken(const char* what, const std::string& first = {},
                                const std::string& second = {}) {
    std::fprintf(stderr, "property broken: %s\n", what);
    if (!first.empty() || !second.empty()) {
        std::fprintf(stderr, "--- first (%zu bytes)\n%s\n--- second (%zu bytes)\n%s\n",
                     first.size(), first.c_str(), second.size(), second.c_str());
    }
    std::abort();
}

}  // namespace vintrel::fuzz
