// The settings store from text: what it accepts, serialised and read back, gives the same
// text and the same values; a value written into it reads back as written, from the text
// too. The store lives in memory and never touches the disk.
//
// Input: the text of a settings file; when it holds a NUL byte, what follows the first one
// is a value to write: a byte choosing the section, then name NUL value.

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

using namespace vintrel;

namespace {

// The program's own sections (values may be anything; section names are always these).
const char* const kSections[] = {
    "Settings",          "LabelType\\Test",   "LabelType\\BarCodeFont", "LabelType\\Dot1",
    "LabelType\\Dot2",   "LabelType\\Laser1", "LabelType\\Laser24",     "LabelType\\Laser357",
    "LabelType\\Laser6", "LabelType\\Laser8",
};

// What GetString answers for a value the store does not hold: no written value can be it.
const std::string kAbsent = "\x01" "absent";

void CheckStable(const SettingsStore& store, const char* when) {
    std::string first = store.Serialize();
    SettingsStore back = SettingsStore::FromText(first);
    if (!back.OpenError().empty()) {
        fuzz::Broken(when, first, back.OpenError());
    }
    std::string second = back.Serialize();
    if (first != second) {
        fuzz::Broken(when, first, second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    std::string text = input.substr(0, nul);

    SettingsStore store = SettingsStore::FromText(text);
    if (!store.InMemory()) {
        fuzz::Broken("a store from text is not in memory");
    }
    if (!store.OpenError().empty()) {
        if (!store.Serialize().empty()) {
            fuzz::Broken("a refused text still fills the store", store.Serialize());
        }
        return 0;
    }
    // Accepted text is kept as it was written.
    if (store.Serialize() != text) {
        fuzz::Broken("an accepted file is not kept as written", text, store.Serialize());
    }
    CheckStable(store, "an accepted file does not read back the same");

    if (nul == std::string::npos || nul + 1 >= input.size()) {
        return 0;
    }
    std::string write = input.substr(nul + 2);
    const char* section =
        kSections[static_cast<unsigned char>(input[nul + 1]) % std::size(kSections)];
    size_t split = write.find('\0');
    std::string name = write.substr(0, split);
    std::string value = split == std::string::npos ? std::string() : write.substr(split + 1);
    if (name.empty()) {
        return 0;  // the program has no value without a name
    }
    if (!store.WriteString(section, name, value)) {
        fuzz::Broken("a store in memory failed a write");
    }
    if (store.GetString(section, name, kAbsent) != value) {
        fuzz::Broken("a written value does not read back", value,
                     store.GetString(section, name, ""));
    }
    CheckStable(store, "a file with a written value does not read back the same");
    SettingsStore back = SettingsStore::FromText(store.Serialize());
    if (back.GetString(section, name, kAbsent) != value) {
        fuzz::Broken("a written value does not read back from the text", store.Serialize(),
                     back.GetString(section, name, kAbsent));
    }
    return 0;
}
