/*
 * Builds the tables' message texts, filling names, column titles and code points into the
 * constants of the header.
 */
#include "grid/GridMessages.h"

#include "platform/Strings.h"

namespace vintrel {

std::string UnableToAddMessage(std::string_view name) {
    std::string text = kUnableToAdd;
    size_t at = text.find("%1");
    // Only the first %1 is replaced, and the name goes in as it is, between the template's own
    // quotes.
    text.replace(at, 2, name);
    return text;
}

std::string UnableToAddMessage(const std::vector<std::string>& names) {
    if (names.size() == 1) {
        return UnableToAddMessage(names.front());
    }
    constexpr size_t kShown = 20;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kShown; ++i) {
        // Each name is quoted and they are joined by commas. With 23 names the text is "Unable to
        // add 23 items: " then the first 20 names, then " and 3 more".
        list += (i == 0 ? "'" : ", '") + names[i] + "'";
    }
    if (names.size() > kShown) {
        list += Format(" and %zu more", names.size() - kShown);
    }
    return Format("Unable to add %zu items: ", names.size()) + list +
           ".\nPlease insert more rows and refresh page.";
}

std::string ForbiddenCharacterMessage(const std::string& columnTitle) {
    return columnTitle + " cannot contain a semicolon, a line break or other control characters.";
}

std::string UnrepresentableMessage(const std::string& columnTitle, unsigned codePoint) {
    // The code point is written as at least four hex digits, so 0x3A9 reads U+03A9.
    return Format(
        "%s cannot contain the character U+%04X: project files hold Windows-1252 text "
        "only.",
        columnTitle.c_str(), codePoint);
}

std::string InvalidTextMessage(const std::string& columnTitle) {
    return columnTitle + " cannot take this text: it is not valid UTF-8.";
}

std::string NotFoundMessage(std::string_view text) {
    return "Cannot find the string '" + std::string(text) + "'.";
}

std::string CellNote(const CellPos& cell, const std::string& columnTitle) {
    // For row 4 of a column titled Matrix this reads "(row 4, column Matrix)".
    return Format("(row %d, column %s)", cell.row, columnTitle.c_str());
}

}  // namespace vintrel
