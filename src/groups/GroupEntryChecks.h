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

// The second text of an item (a matrix, a preservative) that is longer than the item dialogs
// take (only a hand-edited file holds one), as the Edit Group dialog says when it shows it:
// the table's own message ("Matrix must be 5 characters or less"); empty when it fits. Names
// are not held to a limit there: the list shows them whole and the item dialog checks them.
// Texts are Windows-1252 bytes.
std::string SecondTextOverLimit(GroupKind kind, const std::string& secondText);

// A field of the item dialogs (column 1 the name, 2 the matrix or preservative, 3 an
// analysis's containers), checked as the table's column checks a typed entry: the characters
// a group file can hold, then the column's limit in Windows-1252 characters, or for
// Containers a number of at least 1 (an analysis without containers prints no label).
struct ItemFieldCheck {
    std::string message;  // for the user; empty when the field may be used
    int limit = 0;        // not 0: the text is only too long, and cutting it to limit mends it
};
ItemFieldCheck CheckItemField(GroupKind kind, int column, std::string_view utf8,
                              std::string& bytes);

}  // namespace vintrel
