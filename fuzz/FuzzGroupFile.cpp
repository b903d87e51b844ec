// The group file reader, for both kinds of group: any bytes read as a group file, written
// and read back give the same bytes the second time. The same bytes also go through the
// group-name check: a name it accepts must make a file directly inside the library folder.

#include "FuzzSupport.h"
#include "groups/CAnalyteGroup.h"
#include "groups/CSampleGroup.h"
#include "groups/GroupFile.h"
#include "project/AppSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vintrel;

namespace {

template <typename Group>
void RoundTrip(const AppSettings& settings, const std::string& bytes) {
    Group group(settings);
    group.ReadBytes(bytes);
    std::string first = group.FileBytes();
    Group again(settings);
    again.ReadBytes(first);
    std::string second = again.FileBytes();
    if (first != second) {
        fuzz::Broken("a written group file does not read back as written", first, second);
    }
    if (again.Items().size() != group.Items().size() ||
        again.GetDescription() != group.GetDescription()) {
        fuzz::Broken("a written group reads back with other items or description", first, second);
    }
}

void CheckName(const std::string& name) {
    std::string problem = GroupNameProblem(name);
    std::string message = GroupNameMessage(name, problem.empty() ? "is fine" : problem);
    for (char c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            fuzz::Broken("a refusal message shows a control character", message);
        }
    }
    if (!problem.empty()) {
        return;
    }
    const std::string dir = "/library";
    std::string path = GroupFilePath(dir, name, CSampleGroup::kExtension);
    std::string file = path.substr(dir.size() + 1);
    if (path.compare(0, dir.size() + 1, dir + "/") != 0 || file.find('/') != std::string::npos ||
        file == "." || file == "..") {
        fuzz::Broken("an accepted group name leaves the library folder", name, path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SilentReporter silent;
    static ScopedReporter quiet(silent);
    static const AppSettings settings;

    std::string bytes(reinterpret_cast<const char*>(data), size);
    RoundTrip<CSampleGroup>(settings, bytes);
    RoundTrip<CAnalyteGroup>(settings, bytes);
    // A name is one line of the input: the first, as the name dialogs would take it.
    CheckName(bytes.substr(0, bytes.find('\n')));
    CheckName(bytes);
    return 0;
}
