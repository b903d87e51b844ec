// The vintrel program's command line, run as a process: usage errors, a project that cannot be
// opened, and no display at all.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <string>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(VintrelCommandLine, ExitStatusAndMessages) {
    test::TempDir dir;
    const std::string settings = "VINTREL_SETTINGS=" + dir.File("Vintrel.ini");
    const std::string missing = dir.File("missing.prj");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        int status;
        std::string inOut;
        std::string inErr;
    };
    const Case cases[] = {
        {{"--help"}, {}, 0, "vintrel -p FILE.prj", ""},
        {{"--bogus"}, {}, 2, "", "unknown option '--bogus'"},
        {{"a.prj", "b.prj"}, {}, 2, "", "one project at a time"},
        // Offscreen (as the tests run) and with no display at all: the same message.
        {{"-p", missing}, {}, 1, "", "cannot open the project " + missing},
        {{missing}, {}, 1, "", "cannot open the project " + missing},
        {{"-p", missing},
         {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="},
         1,
         "",
         "cannot open the project " + missing},
        // Without a display a window cannot open: said plainly instead of Qt's abort.
        {{}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="}, 1, "", "no display"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{VINTREL_APP};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env{settings, "XDG_RUNTIME_DIR=" + dir.Path()};
        env.insert(env.end(), c.env.begin(), c.env.end());
        test::ProcessResult r = test::RunProcess(argv, env);
        std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << shown << "\n" << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << shown << "\n" << r.err;
    }
}

}  // namespace
}  // namespace vintrel
