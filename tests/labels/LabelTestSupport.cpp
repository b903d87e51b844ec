/*
 * Provides helpers for the label tests: seeding the settings file before a store opens it, and
 * converting between hex-pair notation and raw bytes.
 */
#include "LabelTestSupport.h"

#include "support/Files.h"

#include <cstdio>

namespace vintrel::test {

// Runs inside the member initializer list, so the file exists before the store is built on it.
std::string ScopedSettings::WriteFirst(const TempDir& dir, const std::string& text) {
    Spit(dir.File("Vintrel.ini"), text);
    return dir.File("Vintrel.ini");
}

std::string Hex(const std::string& pairs) {
    std::string out;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        // Reads two hex digits per byte and skips blanks between pairs, so "1B40" and "1B 40" give
        // the same bytes.
        out += char(std::stoi(pairs.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

std::string ToHex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        // Each byte becomes two uppercase digits and a blank: three characters plus the
        // terminator, which fills buf exactly.
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

}  // namespace vintrel::test
