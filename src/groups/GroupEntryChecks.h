#pragma once
// What the group dialogs refuse before anything reaches a group or a file. Each check answers
// the message to show, or an empty text when the entry may be used. Texts come in as UTF-8
// (what the widgets hold) and go out as Windows-1252 bytes.
//
// A group file has no quoting: a semicolon in an item's name or second text, or in a line of
// the description, is read back as a field separator, and a line break splits the line. Such
// entries would come back from the file as something else, so they are refused here.

#include "groups/GroupKind.h"

#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// A text for an item field: converted into bytes, refused when Windows-1252 cannot hold it or
// it holds a semicolon or a control character. title names the field ("Sample").
std::string ItemTextRefusal(const std::string& title, std::string_view utf8, std::string& bytes);

// A description: line breaks are allowed (they become CR LF, as the file keeps them), a
// semicolon or another control character is not.
std::string DescriptionRefusal(std::string_view utf8, std::string& bytes);

// A group name for Create Group: it becomes a file name, so it must not be empty or able to
// leave the library directory. An existing group's name is allowed: it is the target.
std::string GroupNameRefusal(std::string_view utf8, std::string& bytes);

// A new name for a group of an Edit Group dialog: as above, and not the name of another
// group of the same library, in any letter case (its file would be replaced on OK).
std::string RenameRefusal(std::string_view utf8, std::string& bytes,
                          const std::vector<std::string>& otherNames);

// An item of a group file that is longer than the tables take: a name, a matrix or a
// preservative over its column's limit (only a hand-edited file holds one). The tables' own
// messages, one line each ("Matrix must be 5 characters or less"); empty when it fits.
// Texts are Windows-1252 bytes.
std::string OverTableLimits(GroupKind kind, const std::string& name, const std::string& secondText);

}  // namespace vintrel
