/*
 * Checks the text of a box. CheckTextLimit converts the text to Windows-1252 and measures the
 * bytes. CheckWholeNumber parses by hand, allowing blanks, a sign and digits. CheckBlankCount
 * fixes the range at 0 to kMaxBlankCount.
 */
#include "shell/FieldChecks.h"

#include "platform/Cp1252.h"

#include <cctype>

namespace vintrel {

TextCheck CheckTextLimit(const std::string& utf8, int limit) {
    std::string bytes;
    if (!Utf8ToCp1252(utf8, bytes))
        return {std::nullopt, "This text holds a character that cannot be printed or saved."};
    // Counting the converted bytes counts one per character, so "é" counts as one although it is
    // two bytes in UTF-8.
    if (int64_t(bytes.size()) > limit)
        return {std::nullopt,
                "Please enter no more than " + std::to_string(limit) + " characters."};
    return {std::move(bytes), {}};
}

NumberCheck CheckWholeNumber(const std::string& utf8, int64_t low, int64_t high) {
    const std::string message = "Please enter a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ".";
    size_t i = 0;
    const size_t n = utf8.size();
    // Only spaces and tabs count as blanks around the number.
    auto blank = [&](size_t k) { return utf8[k] == ' ' || utf8[k] == '\t'; };
    while (i < n && blank(i))
        ++i;
    bool negative = false;
    if (i < n && (utf8[i] == '+' || utf8[i] == '-'))
        negative = utf8[i++] == '-';
    const size_t digits = i;
    int64_t value = 0;
    bool overflow = false;
    // Once value passes 10^12, later digits only set overflow. value therefore stays below about
    // 10^13, well inside int64_t.
    for (; i < n && std::isdigit(static_cast<unsigned char>(utf8[i])); ++i) {
        // Past any range a box allows; stop growing so a long string of digits cannot overflow.
        if (value > 1'000'000'000'000LL)
            overflow = true;
        else
            value = value * 10 + (utf8[i] - '0');
    }
    if (i == digits)
        return {std::nullopt, message};
    while (i < n && blank(i))
        ++i;
    // Anything left after the trailing blanks fails, so "12a" is refused.
    if (i != n || overflow)
        return {std::nullopt, message};
    // The sign is applied after parsing, so "-0" gives 0.
    if (negative)
        value = -value;
    if (value < low || value > high)
        return {std::nullopt, message};
    return {value, {}};
}

NumberCheck CheckBlankCount(const std::string& utf8) {
    // For example, " 100 " passes and "101" fails with "from 0 to 100".
    return CheckWholeNumber(utf8, 0, kMaxBlankCount);
}

}  // namespace vintrel
