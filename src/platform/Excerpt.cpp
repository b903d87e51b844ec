/*
 * Shortens quoted values: Excerpt by bytes, Utf8Excerpt by characters, and ShownText escapes
 * controls before converting to UTF-8.
 */
#include "platform/Excerpt.h"

#include "platform/Cp1252.h"

#include <cstdio>

namespace vintrel {

std::string Excerpt(std::string_view cp1252, int maxChars) {
    // A negative maxChars means no limit; with 0, any non-empty text becomes just "...".
    if (maxChars < 0 || cp1252.size() <= size_t(maxChars)) {
        return std::string(cp1252);
    }
    return std::string(cp1252.substr(0, size_t(maxChars))) + "...";
}

std::string Utf8Excerpt(std::string_view utf8, int maxChars) {
    size_t at = 0;
    // Each pass steps over one lead byte and its continuation bytes. For "héllo" with 2, the cut
    // comes at byte 3, giving "hé...".
    for (int chars = 0; at < utf8.size(); ++chars) {
        if (chars == maxChars) {
            return std::string(utf8.substr(0, at)) + "...";
        }
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return std::string(utf8);
}

std::string ShownText(const std::string& cp1252) {
    std::string out;
    for (char c : cp1252) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            // The escape is plain ASCII, so the conversion to UTF-8 that follows leaves it as it
            // is.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return Cp1252ToUtf8(out);
}

}  // namespace vintrel
