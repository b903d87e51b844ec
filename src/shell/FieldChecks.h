#pragma once
// The checks a page runs when it takes the text of its boxes: length limits counted in
// Windows-1252 characters and whole numbers within a range. Each answers a message for the
// user when the text fails; texts in and out are UTF-8 (the widgets' side).

#include <cstdint>
#include <optional>
#include <string>

namespace vintrel {

// The text in Windows-1252, or a message: over limit characters, or a character that
// Windows-1252 cannot hold (the files and the printers could not carry it).
struct TextCheck {
    std::optional<std::string> bytes;
    std::string message;
};
TextCheck CheckTextLimit(const std::string& utf8, int limit);

// A whole number from low to high: blanks around it are allowed, an optional sign, digits
// only. Empty text, other characters and numbers out of range fail with a message that
// names the range.
struct NumberCheck {
    std::optional<int64_t> value;
    std::string message;
};
NumberCheck CheckWholeNumber(const std::string& utf8, int64_t low, int64_t high);

// The number of blank samples or blank analyses a page may print.
inline constexpr int kMaxBlankCount = 100;
NumberCheck CheckBlankCount(const std::string& utf8);

}  // namespace vintrel
