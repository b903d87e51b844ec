// The vintrel program's command line, run as a process: usage errors, a project that cannot be
// opened, no display at all, and the signals that end a session.

#include "platform/Version.h"
#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
        {{"site.prj"}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, 1, "", "no display"},
        // What draws nothing needs no display (over ssh, in a package's tests).
        {{"--help"}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, 0, "vintrel -p", ""},
        {{"--version"},
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
         0,
         std::string("vintrel ") + kVersion + "\n",
         ""},
        {{"--bogus"},
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
         2,
         "",
         "unknown option '--bogus'"},
        {{"-p"}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, 2, "", "-p needs the project"},
        // Qt's own options are still Qt's: taken out before the line is read.
        {{"-style", "Fusion", "--bogus"},
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
         2,
         "",
         "unknown option '--bogus'"},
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

namespace vintrel {
namespace {

// SIGTERM (a logout) or SIGHUP (a closed terminal) ends the window as File > Exit does: the
// settings are written. The project's name is not UTF-8: it opens all the same.
TEST(VintrelCommandLine, SignalsCloseTheWindowAsExitDoes) {
    for (int signal : {SIGTERM, SIGHUP}) {
        test::TempDir dir;
        const std::string ini = dir.File("Vintrel.ini");
        const std::string project = dir.File("caf\xE9.prj");  // Latin-1 bytes
        test::Spit(project,
                   "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 12 0 0 1 0 0\r\n0\r\n0\r\nJS\r\n");
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("VINTREL_SETTINGS", ini.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(VINTREL_APP, VINTREL_APP, project.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait until the window listens for the signal (its handler shows in /proc).
        bool listening = false;
        for (int i = 0; i < 600 && !listening; ++i) {
            std::string status = test::Slurp("/proc/" + std::to_string(pid) + "/status");
            size_t at = status.find("SigCgt:\t");
            listening = at != std::string::npos &&
                        (std::stoull(status.substr(at + 8, 16), nullptr, 16) >> (SIGTERM - 1)) & 1;
            if (!listening) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        ASSERT_TRUE(listening);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The project's label type reached the settings: it was opened, and they were saved.
        std::string settings = test::Slurp(ini);
        EXPECT_NE(settings.find("DefaultLabel=12"), std::string::npos) << settings;
    }
}

}  // namespace
}  // namespace vintrel
