/*
 * Finds what is wrong with a project file's bytes and turns it into text for a person.
 * ProjectFileProblems gathers three kinds of finding in a fixed order: the first NUL byte, then
 * each damage the document recorded during its last read of those same bytes, then the first line
 * that reads as UTF-8. FindUtf8Line splits the bytes into lines and tests each one with
 * LooksLikeUtf8. ProblemLines joins the findings and caps how many are shown.
 */
#include "project/ProjectFileCheck.h"

#include "platform/Cp1252.h"
#include "platform/Excerpt.h"

#include <algorithm>

namespace vintrel {
namespace {

// Whether the bytes hold a UTF-8 sequence of two or more bytes and nothing that is not UTF-8.
bool LooksLikeUtf8(std::string_view line) {
    // Set once any sequence of two or more bytes is seen, so a pure ASCII line answers false: it
    // reads the same in Windows-1252.
    bool multiByte = false;
    for (size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // Classifies the lead byte by its high bits: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx
        // is 3, 11110xxx is 4; a continuation byte or 0xF8 and above gives 0. For example, 0xC3 >>
        // 5 is 6, so 2 bytes.
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 0;
        // Refuses a bad lead, a sequence cut off by the line's end, and the overlong two-byte
        // leads 0xC0 and 0xC1. A lone Windows-1252 "é" (0xE9) announces 3 bytes, so it fails here
        // or on its continuation bytes.
        if (n == 0 || i + n > line.size() || (n == 2 && c < 0xC2)) {
            return false;
        }
        for (size_t k = 1; k < n; ++k) {
            // Every byte after the lead must be 10xxxxxx.
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = multiByte || n > 1;
        i += n;
    }
    return multiByte;
}

}  // namespace

std::optional<Utf8Line> FindUtf8Line(std::string_view bytes) {
    int number = 0;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Lines count from 1, and empty lines count too, so the number matches what an editor
        // shows.
        ++number;
        if (LooksLikeUtf8(line)) {
            return Utf8Line{number, std::string(line)};
        }
        // A final LF moves start to the end and stops the loop, so it adds no empty last line.
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<FileProblem> ProjectFileProblems(const CSampleDoc& doc, std::string_view bytes) {
    std::vector<FileProblem> out;
    // No text file holds a NUL byte: said first, since it tells more than the damage it causes.
    if (size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        const int line = 1 + int(std::count(bytes.begin(), bytes.begin() + long(nul), '\n'));
        out.push_back({line,
                       "NUL bytes: this is not a text file (a picture or a document "
                       "renamed .prj?)"});
    }
    for (const ProjectDamage& d : doc.Damage()) {
        out.push_back({d.Line, ShownText(d.What)});
    }
    // Only the first UTF-8 line is reported, however many there are.
    if (std::optional<Utf8Line> utf8 = FindUtf8Line(bytes)) {
        out.push_back({utf8->Line, "UTF-8 text where project files hold Windows-1252: \"" +
                                       Utf8Excerpt(utf8->Text) + "\" shows as \"" +
                                       ShownText(Excerpt(utf8->Text)) + "\""});
    }
    return out;
}

std::string ProblemLines(const std::vector<FileProblem>& problems, size_t shown) {
    std::string text;
    for (size_t i = 0; i < problems.size() && i < shown; ++i) {
        const FileProblem& p = problems[i];
        text += (i > 0 ? "\n" : "") +
                (p.Line > 0 ? "line " + std::to_string(p.Line) + ": " : std::string()) + p.What;
    }
    // For example, 7 problems with shown 5 gives five lines followed by "and 2 more".
    if (problems.size() > shown) {
        text += "\nand " + std::to_string(problems.size() - shown) + " more";
    }
    return text;
}

}  // namespace vintrel
