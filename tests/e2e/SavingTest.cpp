// How vintrel-batch saves what it writes (PDFs, raw streams, reports, settings), seen from
// outside: device nodes and FIFOs are written into and never replaced, links are written
// through, a 250-byte name can be saved, a killed run leaves the old file or the whole new
// one and nothing beside it, and a settings file that cannot be written is said once.

#include "platform/Strings.h"

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vintrel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A project of `samples` samples with one analysis of `containers` containers.
std::string ProjectText(int labelType, int samples, int containers) {
    std::string t = "Version 3.0.1\r\nHarbor Fuels\r\nBulk Terminal\r\n24-0317\r\nNorthgate\r\n";
    t += Format("0 0 %d 1 1 1 0 0\r\n1\r\nVOCs 8260B; HCl; %d;\r\n%d\r\n", labelType, containers,
                samples);
    for (int i = 0; i < samples; ++i) {
        t += Format("MW-%d; Water;\r\n", i + 1);
    }
    return t + "JRK\r\n";
}

// The folder's files, without the writers' lock files (".NAME.lock", left in place).
std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!(name[0] == '.' && name.ends_with(".lock"))) {
            names.insert(name);
        }
    }
    return names;
}

size_t Lines(const std::string& text, const std::string& holding) {
    size_t n = 0;
    size_t at = 0;
    while ((at = text.find(holding, at)) != std::string::npos) {
        ++n;
        at += holding.size();
    }
    return n;
}

class Saving : public ::testing::Test {
protected:
    std::string Project(const std::string& name, int labelType, int samples = 2,
                        int containers = 2) {
        std::string path = dir_.File(name);
        test::Spit(path, ProjectText(labelType, samples, containers));
        return path;
    }

    test::ProcessResult Batch(std::vector<std::string> args, const std::string& settings = {}) {
        args.insert(args.begin(),
                    {VINTREL_BATCH, "--settings", settings.empty() ? settingsFile_ : settings});
        return test::RunProcess(args, {"QT_QPA_PLATFORM=offscreen"});
    }

    test::TempDir dir_;
    test::TempDir settingsDir_;
    std::string settingsFile_ = settingsDir_.File("Vintrel.ini");
};

// Reads a FIFO to its end on a thread of its own, as a printer spooler or `cat` would.
class FifoReader {
public:
    explicit FifoReader(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            int fd = ::open(path_.c_str(), O_RDONLY);
            char buf[65536];
            ssize_t n;
            while (fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0) {
                bytes_.append(buf, size_t(n));
            }
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    // The bytes read; if no writer ever came, opens the FIFO for writing once so the
    // reader's open returns (with nothing read).
    std::string Finish() {
        int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
        thread_.join();
        return bytes_;
    }

private:
    std::string path_;
    std::string bytes_;
    std::thread thread_;
};

}  // namespace

TEST_F(Saving, DeviceNodesAreWrittenIntoAndStayDevices) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root; run the tests as root to check it";
    }
    const std::string laser = Project("site.prj", 9);
    const std::string dot = Project("dot.prj", 3);
    const std::string node = dir_.File("null");
    // A private twin of /dev/null: the test never writes to the machine's own.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    const std::string report = dir_.File("site.rpt");
    ASSERT_EQ(::mknod(report.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string settings;
    } cases[] = {
        {"a PDF", {"print", laser, "--pdf", node}, {}},
        {"a raw stream", {"print", dot, "--raw", node, "--driver", "1"}, {}},
        {"the summary report",
         {"print", laser, "--pdf", dir_.File("a.pdf"), "--summary", "replace"},
         {}},
        {"the settings", {"types"}, node},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Batch(c.args, c.settings);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const std::string& path : {node, report}) {
            struct stat st {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode)) << path << " was replaced";
            EXPECT_EQ(st.st_rdev, makedev(1, 3));
        }
    }
}

TEST_F(Saving, AFifoStreamsToItsReaderAndStaysAFifo) {
    const std::string laser = Project("site.prj", 9);
    const std::string dot = Project("dot.prj", 3);
    const std::string fifo = dir_.File("out");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    FifoReader pdfReader(fifo);
    auto r = Batch({"print", laser, "--pdf", fifo});
    std::string pdf = pdfReader.Finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << pdf.substr(0, 40);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() > 8 ? pdf.size() - 8 : 0), std::string::npos);

    // The raw stream through the FIFO is byte for byte the one written to a file.
    test::TempDir other;
    r = Batch({"print", dot, "--raw", other.File("labels.raw"), "--driver", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    FifoReader rawReader(fifo);
    r = Batch({"print", dot, "--raw", fifo, "--driver", "1"});
    std::string raw = rawReader.Finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(raw.empty());
    EXPECT_EQ(raw, test::Slurp(other.File("labels.raw")));

    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"site.prj", "dot.prj", "out"}));
}

TEST_F(Saving, ASocketIsRefusedAndLeftAlone) {
    const std::string laser = Project("site.prj", 9);
    const std::string path = dir_.File("printer.sock");
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    auto r = Batch({"print", laser, "--pdf", path});
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("socket"), std::string::npos) << r.err;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

TEST_F(Saving, LinksAreWrittenThroughAndStayLinks) {
    const std::string laser = Project("site.prj", 9);
    fs::create_directory(dir_.File("real"));
    // The settings link points at a file the user keeps elsewhere, with a line of their own.
    test::Spit(dir_.File("real/Vintrel.ini"), "; mine\n[Settings]\nDefaultLine1=Kept\n");
    fs::create_symlink("real/Vintrel.ini", dir_.File("settings.ini"));
    fs::create_symlink("real/labels.pdf", dir_.File("labels.pdf"));
    fs::create_symlink("real/site.rpt", dir_.File("site.rpt"));
    auto r = Batch({"print", laser, "--pdf", dir_.File("labels.pdf"), "--summary", "replace"},
                   dir_.File("settings.ini"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* link : {"settings.ini", "labels.pdf", "site.rpt"}) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(fs::is_symlink(dir_.File(link)));
    }
    EXPECT_EQ(test::Slurp(dir_.File("real/labels.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_NE(test::Slurp(dir_.File("real/site.rpt")).find("Summary Report"), std::string::npos);
    std::string settings = test::Slurp(dir_.File("real/Vintrel.ini"));
    EXPECT_EQ(settings.rfind("; mine\n[Settings]\nDefaultLine1=Kept\n", 0), 0u) << settings;
    EXPECT_NE(settings.find("[LabelType\\BarCodeFont]"), std::string::npos) << settings;
    EXPECT_EQ(Names(dir_.File("real")),
              (std::set<std::string>{"Vintrel.ini", "labels.pdf", "site.rpt"}));
}

TEST_F(Saving, A250ByteFileNameIsSaved) {
    const std::string laser = Project("site.prj", 9);
    const std::string pdf = dir_.File(std::string(246, 'p') + ".pdf");
    const std::string settings = dir_.File(std::string(246, 's') + ".ini");
    auto r = Batch({"print", laser, "--pdf", pdf}, settings);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::Slurp(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_NE(test::Slurp(settings).find("[LabelType\\BarCodeFont]"), std::string::npos);
    EXPECT_EQ(Names(dir_.Path()).size(), 3u);
}

// kill -9 at a moment when the output is open and being written: afterwards the folder
// holds the old output, byte for byte, and nothing else; or, when the run beat the kill,
// the whole new output.
TEST_F(Saving, AKilledRunLeavesTheOldFileAndNothingBesideIt) {
    const std::string laser = Project("site.prj", 9, 2000, 10);
    const std::string dot = Project("dot.prj", 3, 4000, 10);
    struct Case {
        const char* what;
        std::string out;
        std::vector<std::string> args;
    } cases[] = {
        {"a PDF run", "labels.pdf", {"print", laser, "--pdf", dir_.File("labels.pdf")}},
        {"a raw run",
         "labels.raw",
         {"print", dot, "--raw", dir_.File("labels.raw"), "--driver", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir_.File(c.out);
        const std::string old = "the old output, kept whole\n";
        test::Spit(out, old);
        const std::set<std::string> before = Names(dir_.Path());

        std::vector<std::string> argv = {VINTREL_BATCH, "--settings", settingsFile_};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        pid_t pid = fork();
        if (pid == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::vector<char*> args;
            for (auto& a : argv) {
                args.push_back(a.data());
            }
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Wait until the program holds the new output open (a file in the folder with no
        // name, or a hidden one) and has written into it.
        const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
        auto isNewOutput = [&](const std::string& target) {
            const std::string deleted = " (deleted)";
            return target.rfind(dir_.Path() + "/", 0) == 0 &&
                   ((target.size() > deleted.size() &&
                     target.compare(target.size() - deleted.size(), deleted.size(), deleted) ==
                         0) ||
                    target.rfind(dir_.Path() + "/.", 0) == 0);
        };
        bool writing = false;
        bool ended = false;
        int status = 0;
        for (auto until = std::chrono::steady_clock::now() + 60s;
             !writing && !ended && std::chrono::steady_clock::now() < until;) {
            std::error_code listError;
            for (const auto& e : fs::directory_iterator(fdDir, listError)) {
                std::error_code linkError;
                std::string target = fs::read_symlink(e.path(), linkError).string();
                struct stat st {};
                if (!linkError && isNewOutput(target) && ::stat(e.path().c_str(), &st) == 0 &&
                    S_ISREG(st.st_mode) && st.st_size > 0) {
                    writing = true;
                }
            }
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            std::this_thread::sleep_for(1ms);
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        EXPECT_EQ(Names(dir_.Path()), before);
        std::string now = test::Slurp(out);
        if (WIFSIGNALED(status)) {
            EXPECT_TRUE(writing) << "the output was never seen open";
            EXPECT_EQ(now, old);
        } else {
            // The run ended before the kill: then its output is whole.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_NE(now, old);
            if (c.out == "labels.pdf") {
                EXPECT_NE(now.find("%%EOF", now.size() - 8), std::string::npos);
            }
        }
    }
}

TEST_F(Saving, SettingsThatCannotBeSavedAreSaidOnceAndTheRunGoesOn) {
    const std::string laser = Project("site.prj", 9);
    const std::string projectBytes = test::Slurp(laser);
    struct Case {
        const char* what;
        std::string settings;
        int status;
        std::string starts;  // the one line on stderr starts so
        std::string says;
    } cases[] = {
        // No file can be made in /proc, not even by root: said once, and the run goes on.
        {"a folder nothing can be written into", "/proc/self/Vintrel.ini", 0,
         "vintrel-batch: warning: settings not saved: ", "/proc/self/Vintrel.ini"},
        // Another file in the settings' place is refused before the run: its settings are
        // not the user's, and the file stays as it is.
        {"a file that is not a settings file", laser, 1, "vintrel-batch: " + laser,
         "not a settings file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"types"},
              std::vector<std::string>{"print", laser, "--pdf", dir_.File("a.pdf")}}) {
            auto r = Batch(command, c.settings);
            EXPECT_EQ(r.status, c.status) << r.err;
            EXPECT_EQ(Lines(r.err, "\n"), 1u) << r.err;
            EXPECT_EQ(r.err.rfind(c.starts, 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(test::Slurp(laser), projectBytes);
}

TEST_F(Saving, AHandWrittenSettingsFileKeepsItsLinesAcrossRuns) {
    // Names with backslashes, a comment and CR LF ends, as a person or a Windows editor
    // leaves them; running twice must not change one byte of them.
    const std::string mine =
        "; written by hand\r\n[Settings]\r\nProjectDir = C:\\data\\projects\r\n"
        "Old\\Name=1\r\n[LabelType\\Test]\r\nNextY=1.5\r\n";
    test::Spit(settingsFile_, mine);
    auto first = Batch({"types"});
    ASSERT_EQ(first.status, 0) << first.err;
    std::string once = test::Slurp(settingsFile_);
    EXPECT_EQ(once.rfind(mine, 0), 0u) << once;
    auto second = Batch({"types"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(test::Slurp(settingsFile_), once);
}

TEST_F(Saving, AContinuousRunWithAPitchThatCannotWorkIsRefusedBeforeWriting) {
    // Label type 0 is the Test type: its pitch is the NextY setting.
    const std::string test0 = Project("test.prj", 0);
    for (const char* pitch : {"0", "-1", "0.05"}) {
        SCOPED_TRACE(pitch);
        test::Spit(settingsFile_, std::string("[LabelType\\Test]\nNextY=") + pitch + "\n");
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"print", test0, "--pdf", dir_.File("t.pdf")},
              std::vector<std::string>{"print", test0, "--raw", dir_.File("t.raw"), "--driver",
                                       "1"}}) {
            auto r = Batch(args);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("NextY"), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"test.prj"}));
}

TEST_F(Saving, AnAppendedReportKeepsTheOldOneByteForByte) {
    const std::string laser = Project("site.prj", 9);
    // Larger than the pieces the old report is copied in, and not a multiple of them.
    std::string old;
    for (int i = 0; old.size() < 3 * 1024 * 1024 + 17; ++i) {
        old += Format("old report line %d \xE9\r\n", i);
    }
    test::Spit(dir_.File("site.rpt"), old);
    auto r = Batch({"print", laser, "--pdf", dir_.File("a.pdf"), "--summary", "append"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string now = test::Slurp(dir_.File("site.rpt"));
    ASSERT_GT(now.size(), old.size());
    EXPECT_TRUE(now.compare(0, old.size(), old) == 0);
    EXPECT_NE(now.find("Vintrel(TM) 3.0 Summary Report", old.size()), std::string::npos);
}
