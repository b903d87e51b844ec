/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes 0x80 to 0x9F go through the kHigh
 * table, and every other byte is its own code point. DecodeUtf8 checks each input sequence
 * strictly. The three UTF-8 readers differ only in what they do with an invalid byte or an
 * unmappable character: they write '?', copy the byte as it is, or escape it as \xHH.
 */
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>

namespace vintrel {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ToCodePoint(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) {
        return kHigh[b - 0x80];
    }
    return b;
}

// Three bytes are enough because every kHigh entry is below 0x10000. For example, byte 0xE9
// becomes 0xC3 0xA9: 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// -1 when the code point has no Windows-1252 byte.
int FromCodePoint(char32_t cp) {
    // Code points 0x80 to 0x9F fall through to the table, so only the five that kHigh holds as
    // themselves map back; the others give -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return int(cp);
    }
    // A linear search is used because the table has only 32 entries.
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return int(0x80 + i);
        }
    }
    return -1;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    size_t len;
    char32_t min;
    // A lone continuation byte (0x80 to 0xBF) or a byte from 0xF8 up matches none of the lead
    // patterns and ends in return 0.
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid rather than read past the end.
    if (i + len > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms (C0 80 gives 0, below min 0x80), values above 0x10FFFF and surrogate halves
    // are all rejected.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
    out.clear();
    bool ok = true;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, cp);
        // An invalid byte becomes one '?' and the scan moves on by a single byte, so decoding
        // picks up again at the next byte.
        if (len == 0) {
            out += '?';
            ok = false;
            ++i;
            continue;
        }
        int byte = FromCodePoint(cp);
        // A valid character Windows-1252 lacks becomes one '?' however many bytes it had.
        if (byte < 0) {
            out += '?';
            ok = false;
        } else {
            out += char(byte);
        }
        i += len;
    }
    return ok;
}

std::string Utf8OrCp1252ToCp1252(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = DecodeUtf8(text, i, cp);
        // Failing bytes are copied one at a time: C3 A9 becomes 0xE9, while a lone 0xE9 stays
        // 0xE9.
        int byte = len ? FromCodePoint(cp) : -1;
        if (len == 0 || byte < 0) {
            out += text[i];
            ++i;
        } else {
            out += char(byte);
            i += len;
        }
    }
    return out;
}

std::string FileNameToCp1252(std::string_view name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        size_t len = DecodeUtf8(name, i, cp);
        int byte = len ? FromCodePoint(cp) : -1;
        // Bytes below 0x20 and 0x7F are escaped even when they decode.
        if (len > 0 && byte >= 0x20 && byte != 0x7F) {
            out += char(byte);
            i += len;
        } else {
            // Not UTF-8, or nothing Windows-1252 shows: the bytes as they are, as \xHH.
            size_t n = len ? len : 1;
            for (size_t k = 0; k < n; ++k) {
                unsigned char c = static_cast<unsigned char>(name[i + k]);
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
            i += n;
        }
    }
    return out;
}

}  // namespace vintrel
