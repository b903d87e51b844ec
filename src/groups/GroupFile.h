#pragma once
// The text of a group file, shared by sample and analysis groups.
//
// A group file is text as a Windows text-mode stream wrote it: every LF of the content is
// written as CR LF, so a CR LF inside a description reaches the disk as CR CR LF, and reading
// takes CR LF as one line end and keeps a lone CR in the line. The first line is the
// description; every further line is an item whose fields each end with a semicolon. Nothing
// is quoted or escaped. A group's name is the base name of its file and is not stored inside.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// One item line split as the reader splits it: the name (trailing white space removed), the
// second text (matrix or preservative, trimmed on both sides; empty when the line has one
// semicolon only) and whatever follows the second semicolon (the whole rest of the line when
// there is none).
struct GroupFileItem {
    std::string name;
    std::string second;
    std::string tail;
};

// An item line the reader could not take as it stands: its line number (from 1) and bytes.
struct GroupFileDamage {
    int Line = 0;
    std::string Text;
    bool operator==(const GroupFileDamage&) const = default;
};

struct GroupFileContent {
    std::string description;
    std::vector<GroupFileItem> items;
    std::vector<GroupFileDamage> damage;
};

// Reads the bytes of a group file. An item line with a single semicolon is reported as
// "Bad format" (caption: the kind of group, "Sample Group" or "Analyte Group"), once per
// line, kept in damage (for a message that names the line), and still becomes an item.
GroupFileContent ParseGroupFile(const std::string& bytes, const char* caption);

// The bytes that a text-mode stream writes for text: every LF becomes CR LF.
std::string TextModeBytes(std::string_view text);

// The path of a group's file: the library directory, '/', the name, the extension. Names and
// directories are Windows-1252 in memory and UTF-8 on disk. An empty directory (settings not
// read yet) means the current directory rather than the root.
std::string GroupFilePath(const std::string& dir, const std::string& name, const char* ext);

// The longest group name in bytes of UTF-8: with its extension a file name of 255 bytes,
// the most a Linux or Windows disk takes.
inline constexpr size_t kMaxGroupNameBytes = 255 - 4;

// Why a text cannot be a group name, as the end of a sentence ("is empty", "holds a control
// character"), or an empty text when it can. A group name becomes a file name, so it must
// not be able to point anywhere outside the library directory. '\\' is refused as well as
// '/' because group files travel between Linux and Windows.
std::string GroupNameProblem(std::string_view name);

// The message shown when a group name is refused: "The group name 'NAME' cannot be used: the
// name REASON." Control characters of the name are shown as '?'.
std::string GroupNameMessage(std::string_view name, const std::string& problem);

// True when two group names may name one file: equal without regard to letter case (the
// letters of Windows-1252), as on a Windows share or another disk that ignores case. Such
// names are one group wherever a duplicate is looked for.
bool SameGroupName(std::string_view a, std::string_view b);

// True when the name can be used; otherwise reports why (caption "Vintrel", error icon).
bool CheckGroupName(const std::string& name);

}  // namespace vintrel
