#pragma once
// What drawing a run's pages into an output (a PDF file, a print job, PNG pages) came to.

#include <cstdint>
#include <string>

namespace vintrel {

struct OutputResult {
    bool Ok = false;
    uint64_t Labels = 0;
    uint64_t Pages = 0;
    bool Cancelled = false;  // progress answered false; Labels and Pages say how far it got
    std::string Error;       // why the output failed, naming the file or printer
};

}  // namespace vintrel
