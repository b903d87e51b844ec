#pragma once
// Whether a project file is what it seems, asked by both front ends after a read: what the
// reader found damaged (a file that is not a project at all, a PNG renamed .prj, reads as
// damage at the line where the reader gave up) and text that a modern editor saved as UTF-8
// where project files hold Windows-1252 (it reads without damage, but "Société" shows as
// "SociÃ©tÃ©"). vintrel-batch refuses the damage and warns about the UTF-8; the window says
// both once and asks whether to open the file anyway.

#include "project/CSampleDoc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// The first line of a file that is UTF-8 text with a character of two bytes or more.
struct Utf8Line {
    int Line = 0;      // from 1
    std::string Text;  // the line's bytes, without its line end
};
std::optional<Utf8Line> FindUtf8Line(std::string_view bytes);

// One thing wrong with a file, for a person: the line (from 1; 0 for the whole file) and
// what is wrong there, in UTF-8 with control characters escaped.
struct FileProblem {
    int Line = 0;
    std::string What;
    bool operator==(const FileProblem&) const = default;
};

// What doc's last read of bytes found wrong: NUL bytes (no text file holds one), each damage
// in file order, then the first line of UTF-8 text. Empty for a sound project file.
std::vector<FileProblem> ProjectFileProblems(const CSampleDoc& doc, std::string_view bytes);

// The problems as lines "line N: what", at most shown of them and then "and N more".
std::string ProblemLines(const std::vector<FileProblem>& problems, size_t shown = 5);

}  // namespace vintrel
