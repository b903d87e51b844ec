/*
 * Reads and names group files. ParseGroupFile splits the bytes into description lines and item
 * lines, recording item lines it cannot split fully as damage. TextModeBytes writes the CR LF form
 * that reading expects. GroupNameProblem, GroupNameMessage and CheckGroupName decide whether a
 * name can become a file name beside the library directory. SameGroupName compares names with
 * Windows-1252 case folding.
 */
#include "groups/GroupFile.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/Reporter.h"
#include "platform/Strings.h"

namespace vintrel {
namespace {

// C0 controls, DEL, and the five bytes Windows-1252 leaves undefined, which stand for C1
// controls (see Cp1252.h).
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// The lower-case letter of a Windows-1252 upper-case one, any other byte as it is.
unsigned char FoldCase(unsigned char c) {
    // Upper-case letters sit 0x20 below their lower case: 'A' 0x41 gives 0x61 and 0xC9 gives 0xE9.
    // 0xD7, the multiplication sign, is left out.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    switch (c) {
        case 0x8A:  // S caron
        case 0x8C:  // OE
        case 0x8E:  // Z caron
            // These three sit 0x10 below their lower case: 0x8A gives 0x9A.
            return c + 0x10;
        case 0x9F:  // Y diaeresis
            return 0xFF;
        default:
            return c;
    }
}

}  // namespace

bool SameGroupName(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so names of different length never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) !=
            FoldCase(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

GroupFileContent ParseGroupFile(const std::string& bytes, const char* caption) {
    GroupFileContent content;
    int lineNumber = 0;
    for (const std::string& line : SplitTextModeLines(bytes)) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        // A line without a semicolon joins the description, wherever it stands.
        size_t first = line.find(';');
        if (first == std::string::npos) {
            // The line feed turns the CR kept from a written CR CR LF back into CR LF.
            content.description += line;
            content.description += '\n';
            continue;
        }
        std::string_view head = std::string_view(line).substr(0, first);
        std::string_view rest = std::string_view(line).substr(first + 1);
        size_t second = rest.find(';');
        GroupFileItem item;
        // "Soil; Clay ;x" gives name "Soil", second "Clay" and tail "x".
        item.name = TrimRight(head);
        if (second == std::string_view::npos) {
            // "Soil;Clay" is reported, recorded with its line number, and still kept, with second
            // empty and tail "Clay".
            Report(caption, "Bad format", MessageIcon::Error);
            content.damage.push_back({lineNumber, line});
            item.tail = std::string(rest);
        } else {
            item.second = Trim(rest.substr(0, second));
            item.tail = std::string(rest.substr(second + 1));
        }
        content.items.push_back(std::move(item));
    }
    // Drops the line feed after the last description line.
    content.description = TrimRight(content.description);
    return content;
}

std::string TextModeBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // "a\r\nb" becomes "a\r\r\nb", the CR CR LF that reading turns back into the description's
        // CR LF.
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return bytes;
}

std::string GroupFilePath(const std::string& dir, const std::string& name, const char* ext) {
    // Directory "lib", name "x" and ".sid" give "lib/x.sid"; an empty directory gives "./x.sid".
    std::string path = dir.empty() ? std::string(".") : Cp1252ToUtf8(dir);
    return path + "/" + Cp1252ToUtf8(name) + ext;
}

std::string GroupNameProblem(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    // The checks run in this order, so only the first problem found is named.
    if (name == "." || name == "..") {
        return "names a directory";
    }
    for (char c : name) {
        if (c == '/' || c == '\\') {
            return "holds a path separator ('/' or '\\')";
        }
    }
    for (char c : name) {
        if (IsControl(static_cast<unsigned char>(c))) {
            return "holds a control character";
        }
    }
    // The file name is the name in UTF-8 and a four-byte extension; a disk takes 255 bytes.
    if (size_t bytes = Cp1252ToUtf8(name).size(); bytes > kMaxGroupNameBytes) {
        return Format(
            "is too long for a file name (%zu bytes in UTF-8; at most %zu, so that "
            "with \".sid\" or \".anl\" it fits the 255 a disk takes)",
            bytes, kMaxGroupNameBytes);
    }
    return {};
}

std::string GroupNameMessage(std::string_view name, const std::string& problem) {
    std::string shown;
    for (char c : name) {
        // Controls show as '?', so a name holding a tab is still readable in the message.
        shown += IsControl(static_cast<unsigned char>(c)) ? '?' : c;
    }
    return "The group name '" + shown + "' cannot be used: the name " + problem + ".";
}

bool CheckGroupName(const std::string& name) {
    std::string problem = GroupNameProblem(name);
    if (problem.empty()) {
        return true;
    }
    Report(kAppCaption, GroupNameMessage(name, problem), MessageIcon::Error);
    return false;
}

}  // namespace vintrel
