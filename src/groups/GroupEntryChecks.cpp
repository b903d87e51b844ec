/*
 * Checks what the group dialogs accept before the text is stored. Each check converts UTF-8 to
 * Windows-1252 through ConversionRefusal, then refuses what a group file could not read back
 * intact. A check returns an empty text when the entry may be used, or a message naming the cause.
 * ItemTextRefusal and GroupNameRefusal build on the conversion. RenameRefusal adds a case-folded
 * duplicate test. CheckItemField picks the column's rules from the table layout of the group kind.
 */
#include "groups/GroupEntryChecks.h"

#include "grid/GridMessages.h"
#include "grid/TableLayout.h"
#include "groups/GroupFile.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"

#include <algorithm>

namespace vintrel {
namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Converts utf8; the message names the first character Windows-1252 cannot hold.
std::string ConversionRefusal(const std::string& title, std::string_view utf8, std::string& bytes) {
    // On success bytes holds the whole converted text and the empty answer means no refusal;
    // otherwise the text is walked one code point at a time to find the first character that
    // fails.
    if (Utf8ToCp1252(utf8, bytes)) {
        return {};
    }
    // The first character whose conversion fails, counted as a code point.
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = utf8[i];
        // Sequence length from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four.
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string ignored;
        if (!Utf8ToCp1252(utf8.substr(i, length), ignored)) {
            // The lead byte keeps its payload bits, then each continuation byte adds six: for Ω
            // (CE A9) 0xCE & 0x1F = 0x0E, and (0x0E << 6) | 0x29 = 0x3A9, shown as U+03A9.
            unsigned value = length == 1 ? lead : lead & (0x7F >> length);
            for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
                value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            return Format(
                "%s cannot contain the character U+%04X: group files hold "
                "Windows-1252 text only.",
                title.c_str(), value);
        }
        i += length;
    }
    // Reached only when each code point converts on its own but the whole text did not.
    return title + " cannot take this text.";
}

}  // namespace

std::string ItemTextRefusal(const std::string& title, std::string_view utf8, std::string& bytes) {
    // The semicolon and control test runs on the converted bytes, because a semicolon would split
    // the item's fields when the file is read back.
    if (std::string why = ConversionRefusal(title, utf8, bytes); !why.empty()) {
        return why;
    }
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return c == ';' || IsControl(static_cast<unsigned char>(c)); })) {
        return title + " cannot contain a semicolon, a line break or other control characters.";
    }
    return {};
}

std::string DescriptionRefusal(std::string_view utf8, std::string& bytes) {
    std::string plain;
    // Converted into plain, so bytes is filled only with the rebuilt text.
    if (std::string why = ConversionRefusal("The description", utf8, plain); !why.empty()) {
        return why;
    }
    bytes.clear();
    for (char c : plain) {
        if (c == ';') {
            return "The description cannot contain a semicolon: the group file would read "
                   "the line back as an item.";
        }
        if (c == '\r') {
            continue;  // line ends are rebuilt below, CR LF as a multi-line box gives them
        }
        // "a\nb" and "a\r\nb" both give "a\r\nb"; a tab is kept as it is.
        if (c == '\n') {
            bytes += "\r\n";
        } else if (c == '\t' || !IsControl(static_cast<unsigned char>(c))) {
            bytes += c;
        } else {
            return "The description cannot contain control characters.";
        }
    }
    return {};
}

std::string GroupNameRefusal(std::string_view utf8, std::string& bytes) {
    if (std::string why = ConversionRefusal("A group name", utf8, bytes); !why.empty()) {
        return why;
    }
    // Tested before GroupNameProblem, so an empty entry gets a prompt rather than the generic
    // refusal.
    if (bytes.empty()) {
        return "Please enter a name for the group.";
    }
    if (std::string problem = GroupNameProblem(bytes); !problem.empty()) {
        return GroupNameMessage(bytes, problem);
    }
    return {};
}

std::string RenameRefusal(std::string_view utf8, std::string& bytes,
                          const std::vector<std::string>& otherNames) {
    if (std::string why = GroupNameRefusal(utf8, bytes); !why.empty()) {
        return why;
    }
    for (const std::string& other : otherNames) {
        // Compared with case folding, so 'soil' is refused when 'SOIL' exists; the message shows
        // the other group's own spelling.
        if (SameGroupName(other, bytes)) {
            return "There is already a group named '" + other + "'. Please choose another name.";
        }
    }
    return {};
}

namespace {

const TableLayout& LayoutOf(GroupKind kind) {
    return kind == GroupKind::SampleLibrary ? TableLayout::Sample() : TableLayout::Analyte();
}

}  // namespace

std::string SecondTextOverLimit(GroupKind kind, const std::string& secondText) {
    // Index 1 is the second column (matrix or preservative). A limit of 0 means there is none. The
    // size is in bytes, one per Windows-1252 character.
    const ColumnSpec& spec = LayoutOf(kind).columns[1];
    if (spec.limit > 0 && int(secondText.size()) > spec.limit) {
        return Format(spec.limitMessage, spec.limit);
    }
    return {};
}

ItemFieldCheck CheckItemField(GroupKind kind, int column, std::string_view utf8,
                              std::string& bytes) {
    const TableLayout& layout = LayoutOf(kind);
    // column counts from 1, so 0 and anything past the layout's last column are refused.
    if (column < 1 || column > int(layout.columns.size())) {
        return {"There is no such field.", 0};
    }
    const ColumnSpec& spec = layout.columns[column - 1];
    if (!spec.recordText) {
        // Containers: digits only in the dialog; what they read must print a label.
        bytes.assign(utf8);
        if (DecimalValue(bytes) < 1) {
            return {kNeedPositiveNumber, 0};
        }
        return {};
    }
    if (std::string why = ItemTextRefusal(spec.title, utf8, bytes); !why.empty()) {
        return {why, 0};
    }
    // Only this refusal carries the limit, so a caller may cut the text instead: with a limit of
    // 5, a 7-byte text returns 5.
    if (spec.limit > 0 && int(bytes.size()) > spec.limit) {
        return {Format(spec.limitMessage, spec.limit), spec.limit};
    }
    return {};
}

}  // namespace vintrel
