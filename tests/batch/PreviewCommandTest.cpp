// vintrel-batch preview: the first label of a project, framed as on the Preview tab, as PNG.

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vintrel::test;

namespace {

const std::string kDemo = std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj";

struct PngSize {
    uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk, or zeros when the bytes are not a PNG.
PngSize ReadPngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// A project of the given label type with the bar code and numbering from 42.
std::string Project(int type) {
    return "Version 3.0.1\r\nClient\r\nSite\r\nLine 3\r\nLine 4\r\n0 0 " + std::to_string(type) +
           " 1 1 42 0 0\r\n1\r\nMetals; HNO3; 1;\r\n1\r\nMW-1; Water;\r\nJRK\r\n";
}

class PreviewCommand : public ::testing::Test {
protected:
    ProcessResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {VINTREL_BATCH, "--settings", dir.File("settings.ini")});
        // A private runtime directory keeps Qt's warning about a missing one off stderr.
        return RunProcess(args, {"XDG_RUNTIME_DIR=" + runtime.Path()});
    }
    TempDir dir, runtime;
};

}  // namespace

TEST_F(PreviewCommand, DrawsTheFramedLabelAtTheTabsScale) {
    // At 90 pixels per inch the frame of type 9 is 4.19 x 1.33 in = 377 x 120 pixels, at
    // (20, 30) with 20 pixels of page to its right and below.
    const std::string png = dir.File("preview.png");
    const ProcessResult r = Run({"preview", kDemo, "--png", png});
    ASSERT_EQ(r.status, 0) << r.err;
    const PngSize size = ReadPngSize(Slurp(png));
    EXPECT_EQ(size.width, 20u + 377 + 20);
    EXPECT_EQ(size.height, 30u + 120 + 20);
}

TEST_F(PreviewCommand, TheBarCodeOfTheFirstNumberScansAt300) {
    if (FindProgram("zbarimg").empty()) {
        GTEST_SKIP() << "zbarimg is not installed (package zbar-tools; `make deps`)";
    }
    for (int type : {9, 13, 15}) {
        const std::string prj = dir.File("t" + std::to_string(type) + ".prj");
        Spit(prj, Project(type));
        const std::string png = dir.File("t" + std::to_string(type) + ".png");
        const ProcessResult r = Run({"preview", prj, "--png", png, "--dpi", "300"});
        ASSERT_EQ(r.status, 0) << r.err;
        const ScanResult scan = ScanImages({png});
        EXPECT_EQ(scan.codes, std::vector<std::string>{"00000042"}) << "type " << type;
    }
}

TEST_F(PreviewCommand, ReportsFailuresAndUsage) {
    const std::string png = dir.File("out.png");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inMessage;
    } cases[] = {
        {{"preview", dir.File("missing.prj"), "--png", png}, 1, "missing.prj"},
        {{"preview", kDemo, "--png", dir.File("no/such/dir/out.png")}, 1, "out.png"},
        {{"preview", kDemo}, 2, "--png"},
        {{"preview", "--png", png}, 2, "no project file"},
        {{"preview", kDemo, "--png", png, "--dpi", "0"}, 2, "--dpi"},
        {{"preview", kDemo, "--png", png, "--dpi", "90x"}, 2, "--dpi"},
        {{"preview", kDemo, kDemo, "--png", png}, 2, "one project file"},
        {{"preview", kDemo, "--png", png, "--pdf", png}, 2, "--pdf"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Run(c.args);
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        EXPECT_EQ(r.status, c.status) << joined;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << joined << "\n" << r.err;
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(png)) << "nothing written on an error";
}
