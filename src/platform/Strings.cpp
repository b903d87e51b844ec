/*
 * Text helpers that work on raw bytes: atoi-style parsing that saturates, white-space trimming,
 * cutting by byte count, printf into a std::string, English plurals, and message sentences
 * converted to Windows-1252. Each function stands alone, except that Trim is built from TrimRight
 * and TrimLeft, and Cp1252Sentence ends with the conversion.
 */
#include "platform/Strings.h"

#include "platform/Cp1252.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace vintrel {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t DecimalValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // Digits stop adding once the value reaches 2^31, so the int64 never overflows however long
    // the digit run is; the later digits are still consumed. 2^31 itself is kept so that
    // "-2147483648" negates to exactly the int32 minimum, while "2147483648" saturates to the
    // maximum.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < limit) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

std::string TrimLeft(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1])) {
        --n;
    }
    return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

std::string Cut(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    return std::string(text.substr(0, size_t(n)));
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call consumes its va_list, so it works on a copy and leaves the original
    // usable for the real write.
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (size > 0) {
        // One byte more is needed for vsnprintf's terminator, and the resize after drops it again;
        // a size of 0 or a negative error gives an empty text.
        out.resize(size_t(size) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(size_t(size));
    }
    va_end(args);
    return out;
}

std::string Plural(uint64_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string Cp1252Sentence(std::string text) {
    // Only an ASCII lowercase first byte is raised; an empty text stays empty, with no full stop
    // added.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = char(text[0] - 'a' + 'A');
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return Utf8OrCp1252ToCp1252(text);
}

}  // namespace vintrel
