#pragma once
// Finding text in a cell for Find and Replace. Texts are Windows-1252 bytes; without
// matchCase, letters compare without regard to case, accented ones included.

#include <string>
#include <string_view>

namespace vintrel {

// The position of the first match at or after from, or npos. An empty needle never matches.
size_t FindText(std::string_view text, std::string_view needle, bool matchCase, size_t from = 0);

// The text with every match replaced; count receives the number of matches.
std::string ReplaceText(std::string_view text, std::string_view needle, std::string_view with,
                        bool matchCase, int& count);

}  // namespace vintrel
