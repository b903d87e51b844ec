// Ctrl-C and SIGTERM in the middle of a print run: the run stops, says how far it got,
// leaves the old output as it was (or removes the pages it wrote) and exits 130 or 143.

#include "platform/Strings.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vintrel;

namespace {

struct Stopped {
    int status = -1;
    std::string err;
};

// Starts vintrel-batch, sends the signal once it has been running for a while, waits.
Stopped RunAndSignal(const std::vector<std::string>& args, int signal, const std::string& errPath) {
    pid_t pid = fork();
    if (pid == 0) {
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        FILE* o = std::freopen("/dev/null", "w", stdout);
        (void)e, (void)o;
        putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
        std::vector<char*> argv;
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, signal);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, test::Slurp(errPath)};
}

}  // namespace

TEST(StopRun, ASignalStopsTheRunAndKeepsTheOldOutput) {
    test::TempDir dir;
    // 90,000 labels: far more than a run finishes in the time before the signal.
    std::string prj = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1 0 0\r\n"
                      "1\r\nMetals; HNO3; 300;\r\n300\r\n";
    for (int i = 0; i < 300; ++i) {
        prj += "S" + std::to_string(i) + "; Water;\r\n";
    }
    test::Spit(dir.File("big.prj"), prj + "JRK\r\n");
    test::Spit(dir.File("old.pdf"), "the old PDF");
    std::filesystem::create_directory(dir.File("pages"));
    struct Case {
        std::vector<std::string> output;
        int signal;
        int status;
        std::string says;
    } cases[] = {
        {{"--pdf", dir.File("old.pdf")}, SIGINT, 130, "old.pdf was left as it was"},
        {{"--png", dir.File("pages"), "--dpi", "30"}, SIGTERM, 143,
         "the pages written were removed"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {VINTREL_BATCH, "--settings", dir.File("Vintrel.ini"),
                                         "print", dir.File("big.prj"), "--max-labels", "100000"};
        args.insert(args.end(), c.output.begin(), c.output.end());
        Stopped r = RunAndSignal(args, c.signal, dir.File("err"));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(Format("vintrel-batch: stopped by %s after ",
                                     c.signal == SIGINT ? "SIGINT" : "SIGTERM"),
                              0),
                  0u)
            << r.err;
        EXPECT_NE(r.err.find(" of 90000 labels; " + c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::Slurp(dir.File("old.pdf")), "the old PDF");
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("pages")));
    // Nothing of the stopped runs is left beside the outputs.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        if (e.path().filename() != "Vintrel.ini") {
            names.push_back(e.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big.prj", "err", "old.pdf", "pages"}));
}
