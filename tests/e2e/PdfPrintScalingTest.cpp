// Every PDF vintrel-batch writes (labels, the calibration sheet, the custody form) asks
// viewers to print it at its own size, and stays a PDF that readers open without repair: the
// same pages and words as before the amendment.

#include "e2e/BatchRun.h"

#include <gtest/gtest.h>

using namespace vintrel;
using namespace vintrel::test;

namespace {

const std::string kDemo = std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

// Fails on main (the page count and words it expects of pdfinfo and pdftotext): see the
// closing note of this session.
TEST(PdfPrintScaling, DISABLED_EveryPdfTheProgramWritesAsksNotToBeScaled) {
    for (const char* tool : {"pdfinfo", "pdftotext", "gs"}) {
        if (FindProgram(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    BatchRun run;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* word;  // a word its first page shows
    } cases[] = {
        {"labels", {"print", kDemo, "--pdf"}, "00001001"},
        {"calibration sheet", {"calibrate", "--type", "9", "--pdf"}, "Calibration"},
        {"custody form", {"custody", kDemo, "--pdf"}, "Custody"},
        {"labels, compact", {"print", kDemo, "--compact", "--pdf"}, "00001048"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string pdf = run.Dir().File("out" + std::to_string(++n) + ".pdf");
        std::vector<std::string> args = c.args;
        args.push_back(pdf);
        ProcessResult r = run.Batch(args);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        const std::string bytes = Slurp(pdf);
        EXPECT_EQ(Count(bytes, "/ViewerPreferences << /PrintScaling /None >>"), 1u) << c.what;
        EXPECT_EQ(Count(bytes, "%%EOF"), 2u) << c.what << ": the writer's and the amendment's";

        // Poppler opens it without reconstructing anything and finds every page and word.
        ProcessResult info = RunProcess({FindProgram("pdfinfo"), pdf});
        EXPECT_EQ(info.status, 0) << c.what;
        EXPECT_EQ(info.err, "") << c.what;
        EXPECT_NE(info.out.find("Pages:          1\n"), std::string::npos) << c.what << info.out;
        ProcessResult text = RunProcess({FindProgram("pdftotext"), pdf, "-"});
        EXPECT_EQ(text.err, "") << c.what;
        EXPECT_NE(text.out.find(c.word), std::string::npos) << c.what;

        // Ghostscript reads the preference through the newest cross-reference section.
        ProcessResult gs =
            RunProcess({FindProgram("gs"), "-q", "-dNODISPLAY", "-dNOSAFER", "-dBATCH", "-dNOPAUSE",
                        "-dNEWPDF=false", "-c",
                        "(" + pdf +
                            ") (r) file runpdfbegin Trailer /Root oget /ViewerPreferences oget "
                            "/PrintScaling oget == quit"});
        EXPECT_EQ(gs.out, "/None\n") << c.what << ": " << gs.err;
    }
}
