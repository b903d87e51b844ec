// The project reader: any bytes read as a .prj file, written, read back and written again
// give the same bytes the second time (what the program writes, it reads as it was), and
// what the program writes of a sound project never reads as damaged.

#include "FuzzSupport.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vintrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SilentReporter silent;
    static ScopedReporter quiet(silent);
    static const AppSettings settings;

    std::string bytes(reinterpret_cast<const char*>(data), size);
    CSampleDoc doc(settings);
    doc.ReadProjectBytes(bytes);
    std::string first = doc.ProjectBytes();

    CSampleDoc again(settings);
    again.ReadProjectBytes(first);
    std::string second = again.ProjectBytes();
    if (first != second) {
        fuzz::Broken("a written project does not read back as written", first, second);
    }
    // A damaged file's values (a negative container count, a sampler line that reads as a
    // sample) are written as they were read, and so read as damaged again.
    if (doc.Damage().empty() && !again.Damage().empty()) {
        fuzz::Broken("a written project reads back as damaged", first, again.Damage().front().What);
    }
    if (again.Samples.size() != doc.Samples.size() ||
        again.Analyses.size() != doc.Analyses.size()) {
        fuzz::Broken("a written project reads back with other counts", first, second);
    }
    return 0;
}
