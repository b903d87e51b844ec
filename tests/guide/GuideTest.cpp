// The user guide as the build writes it (build/guide): every link leads somewhere, every
// section F1 opens and every vintrel-batch command has its place, and an HTML checker finds
// no error in it.

#include "shell/HelpTopics.h"
#include "support/Files.h"
#include "support/RunProcess.h"

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

namespace fs = std::filesystem;

// Checks the user guide that the build writes against the program. The help-topic lookups must map
// tabs and window class chains to anchor names, and each anchor F1 can ask for and each
// vintrel-batch subcommand must have a target in index.html. Each local href and src must resolve
// to a file in the guide directory, and tidy must report no errors. Each test reads the page
// itself, and the tidy test skips when the tool is absent.
const std::string kGuide = VINTREL_GUIDE_DIR "/index.html";

// Gathers capture group 1 of each non-overlapping match, so every pattern passed needs at least
// one group; the set drops repeats, so a link used ten times is checked once.
std::set<std::string> Matches(const std::string& html, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator i(html.begin(), html.end(), pattern), end; i != end; ++i) {
        found.insert((*i)[1].str());
    }
    return found;
}

// A link fragment may point at either a name= or an id= attribute, so both are merged into one set
// of targets.
std::set<std::string> Anchors(const std::string& html) {
    std::set<std::string> anchors = Matches(html, std::regex(R"re(\bname="([^"]+)")re"));
    for (const std::string& id : Matches(html, std::regex(R"re(\bid="([^"]+)")re"))) {
        anchors.insert(id);
    }
    return anchors;
}

TEST(HelpTopics, TabsAndWindowsToSections) {
    // Pages 0 and 5 expect an empty anchor, meaning F1 there has no section; page 2, for example,
    // must give "analyses".
    const std::vector<std::string> tabs = {"", "project", "samples", "analyses", "preview", ""};
    for (int page = 0; page <= 5; ++page) {
        EXPECT_EQ(HelpAnchorForTab(page), tabs[page]) << page;
    }
    struct Case {
        std::vector<std::string> classes;
        std::string anchor;
    };
    const Case cases[] = {
        {{"vintrel::CLabelPrintDialog", "QDialog", "QWidget", "QObject"}, "printing"},
        {{"vintrel::CalibrationDialog", "QDialog"}, "calibration"},
        {{"vintrel::OptionsSheet", "QDialog"}, "options"},
        {{"vintrel::SampleDialog", "QDialog"}, "edit-groups"},
        {{"vintrel::CustodyDialog", "QDialog"}, "custody"},
        // Qt's own preview, found by the class it derives from.
        {{"QPrintPreviewDialog", "QDialog"}, "print-preview"},
        {{"vintrel::SomethingNew", "QPrintPreviewDialog", "QDialog"}, "print-preview"},
        // A class the guide has no section for, and one only named like one.
        {{"vintrel::AboutDialog", "QDialog", "QWidget"}, ""},
        {{"vintrel::CLabelPrintDialogX"}, ""},
        {{}, ""},
    };
    // Each case lists the window's class first, then its bases: a derived QPrintPreviewDialog
    // still maps to print-preview, while CLabelPrintDialogX shows that a near-miss name gives
    // nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(HelpAnchorForWindow(c.classes), c.anchor)
            << (c.classes.empty() ? "(none)" : c.classes.front());
    }
}

TEST(Guide, HasTheSectionOfEveryTabDialogAndCommand) {
    const std::string html = test::Slurp(kGuide);
    ASSERT_FALSE(html.empty()) << kGuide;
    const std::set<std::string> anchors = Anchors(html);
    for (const std::string& anchor : HelpAnchors()) {
        EXPECT_TRUE(anchors.count(anchor)) << "no section \"" << anchor << "\" for F1";
    }
    // Each vintrel-batch command, as its --help lists them, has a section batch-NAME.
    test::ProcessResult help = test::RunProcess({VINTREL_BATCH, "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    const std::string listing = help.out.substr(help.out.find("Subcommands:"));
    // A subcommand line is a newline, two spaces, a lowercase name of two or more characters, then
    // whitespace; for example "\n  print  Prints labels" yields "print".
    const std::set<std::string> commands = Matches(listing, std::regex(R"(\n  ([a-z][a-z-]+)\s)"));
    // Guards against the pattern matching nothing, which would make the loop below pass vacuously.
    EXPECT_GE(commands.size(), 2u) << help.out;
    for (const std::string& command : commands) {
        EXPECT_TRUE(anchors.count("batch-" + command)) << "vintrel-batch " << command;
    }
}

TEST(Guide, EveryLinkAndPictureLeadsSomewhere) {
    const std::string html = test::Slurp(kGuide);
    ASSERT_FALSE(html.empty()) << kGuide;
    const std::set<std::string> anchors = Anchors(html);
    std::set<std::string> targets = Matches(html, std::regex(R"re(\bhref="([^"]*)")re"));
    const std::set<std::string> pictures = Matches(html, std::regex(R"re(\bsrc="([^"]*)")re"));
    targets.insert(pictures.begin(), pictures.end());
    EXPECT_GE(pictures.size(), 8u);
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // External links are not followed; only files and anchors of the guide itself are checked.
        if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 ||
            target.rfind("mailto:", 0) == 0) {
            continue;
        }
        // For "#printing" the file part is empty and only the anchor is checked; for
        // "pictures/sheet.png" find gives npos, so the whole target is the file.
        const size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        if (!file.empty()) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(VINTREL_GUIDE_DIR) / file));
        }
        if (hash != std::string::npos) {
            // Anchors are collected from index.html alone, so a fragment into any other page could
            // not be verified.
            EXPECT_TRUE(file.empty() || file == "index.html") << "an anchor in another page";
            EXPECT_TRUE(anchors.count(target.substr(hash + 1)));
        }
    }
}

TEST(Guide, PassesTheHtmlChecker) {
    const char* tidy = "/usr/bin/tidy";
    if (!fs::exists(tidy)) {
        GTEST_SKIP() << "tidy is not installed (Debian package tidy): the guide's HTML is not "
                        "checked";
    }
    // Exit status 2 is an error; 1 only warnings.
    test::ProcessResult result = test::RunProcess({tidy, "-e", "-q", kGuide});
    // Together with the next check, only exit status 0 or 1 passes, so warnings are tolerated but
    // errors are not.
    EXPECT_LT(result.status, 2) << result.err;
    EXPECT_GE(result.status, 0) << result.err;
}

}  // namespace
}  // namespace vintrel
