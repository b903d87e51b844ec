#pragma once
// Small text rules shared by the file readers (how the Windows program read numbers and
// trimmed fields) and by the messages of both programs. All texts are Windows-1252 bytes
// unless a function says otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace vintrel {

// The decimal value of a text as atoi read it: leading white space skipped, an optional
// sign, then digits up to the first other character; 0 when there are none. Values beyond
// 32 bits saturate (as the C runtime did) instead of wrapping.
int32_t DecimalValue(std::string_view text);

// White space as the C library's isspace sees it in the "C" locale.
bool IsSpace(char c);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

// The first n bytes of a text (all of it when shorter); n <= 0 gives an empty text.
std::string Cut(std::string_view text, int n);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "1 label", "2 labels": n and an English word that takes an s.
std::string Plural(uint64_t n, const char* word);

// A message line of the print pipeline or a command ("the queue is full") as the window's
// boxes say it: a capital first, a full stop last, and converted to Windows-1252 (the
// pipeline's lines may carry UTF-8 from a queue or a file name).
std::string Cp1252Sentence(std::string text);

}  // namespace vintrel
