#pragma once
// A value quoted in a message: at most maxChars characters of it, then "..." when it is
// longer, so a 200,000-character field makes a line, not a page.

#include <string>
#include <string_view>

namespace vintrel {

inline constexpr int kQuotedChars = 80;

// Counts Windows-1252 bytes.
std::string Excerpt(std::string_view cp1252, int maxChars = kQuotedChars);
// Counts UTF-8 characters and never splits one.
std::string Utf8Excerpt(std::string_view utf8, int maxChars = kQuotedChars);

// Windows-1252 text for a person: UTF-8, with control characters shown as \xHH (a damaged or
// binary file's bytes would otherwise break the line or show nothing).
std::string ShownText(const std::string& cp1252);

}  // namespace vintrel
