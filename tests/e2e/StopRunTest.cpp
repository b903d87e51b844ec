// Ctrl-C and SIGTERM in the middle of a print run: the run stops, says how far it got,
// leaves the old output as it was (or removes the pages it wrote) and exits 130 or 143.

#include "platform/Strings.h"

#include "support/Files.h"
#include "support/CupsPrinter.h"
#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

struct Stopped {
    int status = -1;
    std::string err;
};

// Whether the process holds a file open in dir (a save in progress shows as "dir/#123
// (deleted)" or as a hidden name there).
bool WritesInto(pid_t pid, const std::string& dir) {
    std::error_code ec;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(fd.path(), linkError).string();
        if (!linkError && target.rfind(dir + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Starts vintrel-batch and sends the signal once the run is under way, then waits. With
// watchDir the run is under way once it writes into that folder: a raw file is written in
// a fraction of a second, so the run is frozen there (SIGSTOP), signalled and let go, and
// the signal still finds it between two labels. Otherwise the run has three seconds.
Stopped RunAndSignal(const std::vector<std::string>& args, int signal, const std::string& errPath,
                     const std::vector<std::string>& env, const std::string& watchDir) {
    pid_t pid = fork();
    if (pid == 0) {
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        FILE* o = std::freopen("/dev/null", "w", stdout);
        (void)e, (void)o;
        putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
        for (const auto& kv : env) {
            putenv(const_cast<char*>(kv.c_str()));
        }
        std::vector<char*> argv;
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (watchDir.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        kill(pid, signal);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!WritesInto(pid, watchDir) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(200us);
        }
        kill(pid, SIGSTOP);
        kill(pid, signal);
        kill(pid, SIGCONT);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, test::Slurp(errPath)};
}

}  // namespace

TEST(StopRun, ASignalStopsTheRunAndKeepsTheOldOutput) {
    test::TempDir dir;
    // 90,000 labels: far more than a run finishes in the time before the signal.
    std::string prj =
        "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1 0 0\r\n"
        "1\r\nMetals; HNO3; 300;\r\n300\r\n";
    for (int i = 0; i < 300; ++i) {
        prj += "S" + std::to_string(i) + "; Water;\r\n";
    }
    test::Spit(dir.File("big.prj"), prj + "JRK\r\n");
    test::Spit(dir.File("old.pdf"), "the old PDF");
    std::filesystem::create_directory(dir.File("pages"));
    // The raw file has a folder of its own: its run is caught as soon as it writes there.
    std::filesystem::create_directory(dir.File("raw"));
    test::Spit(dir.File("raw/old.raw"), "the old raw stream");
    // A FIFO is written into as the run goes: its reader has part of the run when it stops.
    std::filesystem::create_directory(dir.File("fifo"));
    ASSERT_EQ(mkfifo(dir.File("fifo/labels").c_str(), 0600), 0);
    // Raw runs print the project on continuous stock; the queue's printer keeps every job.
    test::CupsPrinter cups(100000, 600s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("dots", &error)) << error;
    const std::vector<std::string> raw = {"--type", "2", "--driver", "0"};
    struct Case {
        std::vector<std::string> output;
        int signal;
        int status;
        std::string says;
        std::string watch;  // caught as soon as it writes into this folder
    } cases[] = {
        {{"--pdf", dir.File("old.pdf")}, SIGINT, 130, "old.pdf was left as it was", {}},
        {{"--png", dir.File("pages"), "--dpi", "30"},
         SIGTERM,
         143,
         "the pages written were removed",
         {}},
        {{"--raw", dir.File("raw/old.raw")},
         SIGINT,
         130,
         "old.raw was left as it was",
         dir.File("raw")},
        {{"--raw", dir.File("fifo/labels")},
         SIGINT,
         130,
         "labels received only part of the run",
         dir.File("fifo")},
        {{"--printer", "dots"}, SIGINT, 130, "the labels sent are in the queue dots", {}},
    };
    uint64_t queued = 0;
    for (const auto& c : cases) {
        std::vector<std::string> args = {
            VINTREL_BATCH,  "--settings", dir.File("Vintrel.ini"), "print", dir.File("big.prj"),
            "--max-labels", "100000"};
        args.insert(args.end(), c.output.begin(), c.output.end());
        const bool isRaw = c.output[0] == "--raw" || c.output[0] == "--printer";
        if (isRaw) {
            args.insert(args.end(), raw.begin(), raw.end());
        }
        const bool toFifo = c.watch == dir.File("fifo");
        std::thread reader;
        size_t received = 0;
        if (toFifo) {
            reader = std::thread([&] { received = test::Slurp(dir.File("fifo/labels")).size(); });
        }
        Stopped r = RunAndSignal(args, c.signal, dir.File("err"), {cups.ServerEnv()}, c.watch);
        if (toFifo) {
            reader.join();
            EXPECT_GT(received, 0u);
        }
        EXPECT_EQ(r.status, c.status) << c.output[0] << ": " << r.err;
        // Stopped between labels: some were done, not all.
        std::smatch done;
        ASSERT_TRUE(std::regex_search(r.err, done, std::regex("after ([0-9]+) of"))) << r.err;
        EXPECT_LT(std::stoull(done[1]), 90000u) << r.err;
        if (c.output[0] == "--printer") {
            queued = std::stoull(done[1]);
        }
        // The stop is said on the last line; --type 2 on this bar-coded project warns first.
        const size_t lastLine = r.err.rfind('\n', r.err.size() - 2);
        EXPECT_EQ(r.err.substr(lastLine == std::string::npos ? 0 : lastLine + 1)
                      .rfind(Format("vintrel-batch: stopped by %s after ",
                                    c.signal == SIGINT ? "SIGINT" : "SIGTERM"),
                             0),
                  0u)
            << r.err;
        EXPECT_NE(r.err.find(" of 90000 labels; "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The labels the run said were sent are those the printer gets, and no more.
    EXPECT_EQ(printer.WaitForJobs(queued, 120s).size(), queued) << cups.Log();
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(printer.Jobs().size(), queued) << cups.Log();
    EXPECT_EQ(test::Slurp(dir.File("old.pdf")), "the old PDF");
    EXPECT_EQ(test::Slurp(dir.File("raw/old.raw")), "the old raw stream");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("raw")), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("pages")));
    // Nothing of the stopped runs is left beside the outputs.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        // The settings file and its lock file (".Vintrel.ini.lock", left in place) are no run's.
        if (e.path().filename() != "Vintrel.ini" && e.path().filename() != ".Vintrel.ini.lock") {
            names.push_back(e.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"big.prj", "err", "fifo", "old.pdf", "pages", "raw"}));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo/labels")));
}
