#pragma once
// Windows-1252, the 8-bit text of every file the program reads and writes. The core keeps
// text as these bytes; the edges (terminal, JSON, GUI, settings file) speak UTF-8.

#include <string>
#include <string_view>

namespace vintrel {

// Every byte maps to one code point. The five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does, so
// any byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252. A character Windows-1252 cannot hold, or a byte that is
// not valid UTF-8, makes the result false; such a character becomes '?' in out.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

// Lenient decoding for text we wrote ourselves but a person may have edited: valid UTF-8
// is converted, and any byte that is not part of a valid sequence is taken as a
// Windows-1252 byte as it stands.
std::string Utf8OrCp1252ToCp1252(std::string_view text);

// A file name from the disk, to be shown: its UTF-8 characters as Windows-1252, and every
// byte that is not part of one (or is a control character) as \xHH, so that two different
// names never look alike.
std::string FileNameToCp1252(std::string_view name);

}  // namespace vintrel
