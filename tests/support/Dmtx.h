#pragma once
// Reading Data Matrix symbols back with dmtxread (Debian's dmtx-utils), as Zbar.h does for
// Code 128 and QR Code with zbarimg.

#include "support/RunProcess.h"
#include "support/Zbar.h"

#include <sstream>
#include <string>
#include <vector>

namespace vintrel::test {

// Reads the first Data Matrix symbol of each image, in the order of the images; an image
// without one adds no line, so a missing code shows as a shorter or shifted list.
inline ScanResult ReadDataMatrix(const std::vector<std::string>& images) {
    ScanResult r;
    std::vector<std::string> argv = {FindProgram("dmtxread"), "-n", "-N1"};
    argv.insert(argv.end(), images.begin(), images.end());
    ProcessResult p = RunProcess(argv);
    r.status = p.status;
    r.err = p.err;
    std::stringstream lines(p.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            r.codes.push_back(line);
        }
    }
    return r;
}

}  // namespace vintrel::test
