/*
 * Routes Report through one global reporter, stderr by default. ScopedReporter swaps it and
 * restores the previous one, so nested scopes unwind in order.
 */
#include "platform/Reporter.h"

#include "platform/Cp1252.h"

#include <cstdio>

namespace vintrel {
namespace {

StderrReporter gDefaultReporter;
Reporter* gReporter = &gDefaultReporter;

}  // namespace

void Report(const std::string& caption, const std::string& text, MessageIcon icon) {
    gReporter->Show(Message{caption, text, icon});
}

void StderrReporter::Show(const Message& message) {
    // Converts both parts from Windows-1252 before writing.
    std::string line = Cp1252ToUtf8(message.caption) + ": " + Cp1252ToUtf8(message.text) + "\n";
    std::fputs(line.c_str(), stderr);
}

ScopedReporter::ScopedReporter(Reporter& reporter) : previous_(gReporter) {
    gReporter = &reporter;
}

ScopedReporter::~ScopedReporter() {
    gReporter = previous_;
}

}  // namespace vintrel
