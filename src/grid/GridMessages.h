#pragma once
// The texts the tables show. The first ones come from the program's string table and stand
// as they are; the others are ours. All are Windows-1252 bytes.

#include "grid/CellRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

inline constexpr const char* kSampleTooLong = "Sample must be %d characters or less";      // 640
inline constexpr const char* kMatrixTooLong = "Matrix must be %d characters or less";      // 641
inline constexpr const char* kAnalysisTooLong = "Analysis must be %d characters or less";  // 642
inline constexpr const char* kPreservativeTooLong =
    "Preservative must be %d characters or less";  // 643
inline constexpr const char* kNeedPositiveNumber =
    "Please enter a valid number greater than zero";  // 648
// The tooltip of a Containers cell below 1 that came from a file or a group.
inline constexpr const char* kNoContainersMark =
    "No containers: no labels are printed for this analysis. Please enter a number greater "
    "than zero.";
// 665; %1 is the record's name.
inline constexpr const char* kUnableToAdd =
    "Unable to add item '%1'.\nPlease insert more rows and refresh page.";

// String 665 with the name put in.
std::string UnableToAddMessage(std::string_view name);
// String 665 for the records that did not fit: the one name, or the names of several in
// one message (the first 20, then how many more).
std::string UnableToAddMessage(const std::vector<std::string>& names);

// A name, matrix or preservative holding a semicolon or a control character (a line break,
// a tab, an escape) would split its record in the project file or reach a dot-matrix
// printer as a command.
std::string ForbiddenCharacterMessage(const std::string& columnTitle);

// A character Windows-1252 cannot hold; codePoint is its Unicode number.
std::string UnrepresentableMessage(const std::string& columnTitle, unsigned codePoint);

// Text that is not valid UTF-8 (only a broken clipboard gives that).
std::string InvalidTextMessage(const std::string& columnTitle);

// Find and Find again found nothing; text is what was looked for.
std::string NotFoundMessage(std::string_view text);

// Which cell of a paste or a Replace All a refusal is about, as a second line.
std::string CellNote(const CellPos& cell, const std::string& columnTitle);

}  // namespace vintrel
