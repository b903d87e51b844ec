/*
 * Searches and replaces byte text, folding Windows-1252 capitals to lower case when matchCase is
 * off. Replacement rebuilds the text from the pieces between successive FindText matches.
 */
#include "grid/TextMatch.h"

namespace vintrel {
namespace {

// Lower case of a Windows-1252 byte.
unsigned char Fold(unsigned char c) {
    // ASCII capitals and the accented capital range gain 32. The switch maps four further
    // capitals, and every other byte is kept.
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {  // À..Þ except ×
        return c + 32;
    }
    switch (c) {
        case 0x8A:
            return 0x9A;  // Š
        case 0x8C:
            return 0x9C;  // Œ
        case 0x8E:
            return 0x9E;  // Ž
        case 0x9F:
            return 0xFF;  // Ÿ
        default:
            return c;
    }
}

bool MatchesAt(std::string_view text, size_t at, std::string_view needle, bool matchCase) {
    for (size_t k = 0; k < needle.size(); ++k) {
        unsigned char a = text[at + k];
        unsigned char b = needle[k];
        if (matchCase ? a != b : Fold(a) != Fold(b)) {
            return false;
        }
    }
    return true;
}

}  // namespace

size_t FindText(std::string_view text, std::string_view needle, bool matchCase, size_t from) {
    if (needle.empty() || needle.size() > text.size()) {
        return std::string_view::npos;
    }
    // A from past the end fails the loop test at once and returns npos.
    for (size_t at = from; at + needle.size() <= text.size(); ++at) {
        if (MatchesAt(text, at, needle, matchCase)) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string ReplaceText(std::string_view text, std::string_view needle, std::string_view with,
                        bool matchCase, int& count) {
    count = 0;
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t at = FindText(text, needle, matchCase, from);
        if (at == std::string_view::npos) {
            break;
        }
        out.append(text.substr(from, at - from));
        out.append(with);
        // Scanning resumes after the match, so matches never overlap and the inserted text is
        // never searched. For example, "aaa" with "aa" gives one match and keeps the final "a".
        from = at + needle.size();
        ++count;
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace vintrel
