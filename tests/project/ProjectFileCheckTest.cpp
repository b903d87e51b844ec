// Whether a project file is what it seems: one answer for vintrel-batch and the window.

#include "project/ProjectFileCheck.h"

#include "platform/Reporter.h"
#include "project/AppSettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel;

namespace vintrel {
void PrintTo(const FileProblem& p, std::ostream* os) {
    *os << "line " << p.Line << ": " << p.What;
}
}  // namespace vintrel

namespace {

// The first bytes of a 1 x 1 PNG picture.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15"
    "\xc4\x89\0\0\0\rIDATx\x9c"
    "c\xf8\x0f\0\x01\x01\x01\0\x18\xdd\x8d\xb0"
    "\0\0\0\0IEND\xae"
    "B`\x82",
    67);

std::vector<FileProblem> Problems(const std::string& bytes) {
    AppSettings settings;
    CSampleDoc doc(settings);
    CollectingReporter quiet;
    ScopedReporter scope(quiet);
    doc.ReadProjectBytes(bytes);
    return ProjectFileProblems(doc, bytes);
}

TEST(ProjectFileCheck, SaysWhatIsWrongAndOnWhichLine) {
    const std::string sound =
        "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 0 0 1 0 0\r\n1\r\nVOCs; HCl; 3;\r\n"
        "1\r\nMW-1; Water;\r\nJS\r\n";
    EXPECT_TRUE(Problems(sound).empty());
    // Windows-1252 text with letters beyond ASCII is sound too.
    std::string latin = sound;
    latin.replace(latin.find("\r\nA\r\n"), 5, "\r\nSoci\xe9t\xe9\r\n");
    EXPECT_TRUE(Problems(latin).empty());

    // Saved as UTF-8 by another editor: read without damage, but not as it was written.
    std::string utf8 = sound;
    utf8.replace(utf8.find("\r\nB\r\n"), 5, "\r\nSoci\xc3\xa9t\xc3\xa9\r\n");
    EXPECT_EQ(Problems(utf8),
              (std::vector<FileProblem>{
                  {3,
                   "UTF-8 text where project files hold Windows-1252: \"Soci\xc3\xa9t\xc3\xa9\" "
                   "shows as \"Soci\xc3\x83\xc2\xa9t\xc3\x83\xc2\xa9\""}}));

    // A picture renamed .prj: damage from the line where the reader gave up, its bytes
    // escaped so that a line shows as one line.
    const std::vector<FileProblem> png = Problems(kPng);
    ASSERT_GE(png.size(), 2u);
    EXPECT_EQ(png.front(), (FileProblem{3,
                                        "NUL bytes: this is not a text file (a picture or a "
                                        "document renamed .prj?)"}));
    EXPECT_GT(png[1].Line, 1);
    for (const FileProblem& p : png) {
        EXPECT_EQ(p.What.find('\0'), std::string::npos);
        EXPECT_EQ(p.What.find('\n'), std::string::npos);
    }
}

TEST(ProjectFileCheck, ListsAFewProblemsAndCountsTheRest) {
    std::vector<FileProblem> problems;
    for (int line = 1; line <= 7; ++line) {
        problems.push_back({line, "bad " + std::to_string(line)});
    }
    problems.push_back({0, "the file is empty"});
    EXPECT_EQ(ProblemLines(problems, 3), "line 1: bad 1\nline 2: bad 2\nline 3: bad 3\nand 5 more");
    EXPECT_EQ(ProblemLines({{0, "the file is empty"}}), "the file is empty");
}

}  // namespace
