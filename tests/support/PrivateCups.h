#pragma once
// A private CUPS server for tests: its own configuration, spool, logs and domain socket in a
// temporary directory, nothing under /etc or /run touched and no TCP port opened. While it
// runs, CUPS_SERVER names its socket, for this process (libcups, Qt) and for the programs it
// starts (lpadmin, vintrel-batch). The destructor stops the cupsd it started, by its process
// id, and waits for it.
//
// Never run cupsctl against it: cupsctl rewrites the configuration with the system default.
//
//   PrivateCups cups;
//   ASSERT_TRUE(cups.Ok()) << cups.Error();
//   ASSERT_TRUE(cups.AddRawQueue("labels", listener.Port(), &error)) << error;

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vintrel::test {

class PrivateCups {
public:
    using Clock = std::chrono::steady_clock;

    // maxJobs: the scheduler's MaxJobs; 0 keeps its default (500). limits: <Limit> blocks put
    // before the policy's catch-all one (operations the server refuses, say).
    explicit PrivateCups(int maxJobs = 0, std::string limits = {})
        : maxJobs_(maxJobs), limits_(std::move(limits)) {
        cupsd_ = FindProgram("cupsd");
        lpadmin_ = FindProgram("lpadmin");
        if (cupsd_.empty() || lpadmin_.empty()) {
            error_ =
                "CUPS is not installed (cupsd and lpadmin are needed for the printing tests); "
                "run 'make deps' to install the packages cups and cups-client";
            return;
        }
        if (dir_.Path().empty()) {
            error_ = "no temporary directory for the private CUPS server";
            return;
        }
        Start();
    }

    ~PrivateCups() { Stop(); }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Ok() const { return pid_ > 0 && error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Socket() const { return socket_; }
    const std::string& Dir() const { return dir_.Path(); }
    // "CUPS_SERVER=..." for a program started with a clean environment.
    std::string ServerEnv() const { return "CUPS_SERVER=" + socket_; }

    // Adds an enabled raw queue that sends its jobs to socket://127.0.0.1:port. lpadmin warns
    // on stderr that raw queues are deprecated; that is harmless.
    bool AddRawQueue(const std::string& name, int port, std::string* error = nullptr) {
        std::string uri = "socket://127.0.0.1:" + std::to_string(port);
        ProcessResult r = RunProcess({lpadmin_, "-p", name, "-E", "-v", uri, "-m", "raw"});
        if (r.status != 0 && error) {
            *error = "lpadmin failed (" + std::to_string(r.status) + "): " + r.err + Log();
        }
        return r.status == 0;
    }

    // Adds an enabled queue with a driver (a model as lpinfo -m lists it, such as
    // "drv:///sample.drv/generpcl.ppd") whose jobs go to socket://127.0.0.1:port.
    bool AddDriverQueue(const std::string& name, int port, const std::string& model,
                        std::string* error = nullptr) {
        std::string uri = "socket://127.0.0.1:" + std::to_string(port);
        ProcessResult r = RunProcess({lpadmin_, "-p", name, "-E", "-v", uri, "-m", model});
        if (r.status != 0 && error) {
            *error = "lpadmin failed (" + std::to_string(r.status) + "): " + r.err + Log();
        }
        return r.status == 0;
    }

    // Makes the queue the server's default destination (lpadmin -d).
    bool MakeDefault(const std::string& name, std::string* error = nullptr) {
        ProcessResult r = RunProcess({lpadmin_, "-d", name});
        if (r.status != 0 && error) {
            *error = "lpadmin -d failed (" + std::to_string(r.status) + "): " + r.err;
        }
        return r.status == 0;
    }

    // Waits until the queue has no active job; false when the limit passed first.
    bool WaitUntilIdle(const std::string& queue, std::chrono::milliseconds limit) {
        auto until = Clock::now() + limit;
        for (;;) {
            cups_job_t* jobs = nullptr;
            int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
            cupsFreeJobs(n, jobs);
            if (n == 0) {
                return true;
            }
            if (Clock::now() >= until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // The scheduler's error log, for failure messages.
    std::string Log() const {
        return "\n--- cupsd error_log ---\n" + Slurp(dir_.File("log/error_log")) +
               Slurp(dir_.File("log/cupsd.out"));
    }

    // A program on PATH or in an sbin folder, or empty.
    static std::string FindProgram(const std::string& name) {
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        path += ":/usr/sbin:/sbin:/usr/local/sbin";
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find(':', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            std::string candidate = path.substr(start, end - start) + "/" + name;
            if (end > start && ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
        return {};
    }

private:
    void WriteConfig() {
        const std::string& d = dir_.Path();
        for (const char* sub : {"etc/ppd", "etc/ssl", "spool/tmp", "cache", "run", "log"}) {
            std::filesystem::create_directories(d + "/" + sub);
        }
        // cupsd runs backends as user lp when started by root; they must reach the spool.
        ::chmod(d.c_str(), 0711);
        Spit(d + "/cups-files.conf",
             "ServerRoot " + d + "/etc\n" + "RequestRoot " + d + "/spool\n" + "TempDir " + d +
                 "/spool/tmp\n" + "CacheDir " + d + "/cache\n" + "StateDir " + d + "/run\n" +
                 "ServerBin /usr/lib/cups\n"
                 "DataDir /usr/share/cups\n"
                 "DocumentRoot /usr/share/cups/doc-root\n"
                 "AccessLog " +
                 d + "/log/access_log\n" + "ErrorLog " + d + "/log/error_log\n" + "PageLog " + d +
                 "/log/page_log\n" + "Printcap " + d + "/printcap\n" + "SystemGroup root\n");
        Spit(d + "/cupsd.conf",
             "LogLevel info\n" +
                 (maxJobs_ > 0 ? "MaxJobs " + std::to_string(maxJobs_) + "\n" : std::string()) +
                 "Listen " + socket_ + "\n" +
                 "Browsing No\n"
                 "WebInterface No\n"
                 "DefaultAuthType None\n"
                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                 "<Policy default>\n" +
                 limits_ + "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    }

    bool SocketAnswers() const {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, socket_.c_str(), sizeof addr.sun_path - 1);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    void Start() {
        socket_ = dir_.File("cups.sock");
        if (socket_.size() >= sizeof(sockaddr_un::sun_path)) {
            error_ = "temporary directory path too long for a socket: " + socket_;
            return;
        }
        WriteConfig();
        std::string conf = dir_.File("cupsd.conf"), files = dir_.File("cups-files.conf");
        std::string out = dir_.File("log/cupsd.out");
        pid_t parent = ::getpid();
        pid_t pid = ::fork();
        if (pid == 0) {
            // If the test process dies without cleaning up, the scheduler goes with it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) {
                _exit(1);
            }
            int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
            ::execl(cupsd_.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) {
            error_ = std::string("fork: ") + std::strerror(errno);
            return;
        }
        pid_ = pid;
        auto until = Clock::now() + std::chrono::seconds(20);
        while (!SocketAnswers()) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                error_ = "cupsd exited at start-up" + Log();
                return;
            }
            if (Clock::now() >= until) {
                error_ = "cupsd did not open its socket within 20 s" + Log();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // libcups reads CUPS_SERVER once per thread; cupsSetServer covers a thread that has
        // used libcups already (and drops its connection to the old server).
        if (const char* old = std::getenv("CUPS_SERVER")) {
            oldServer_ = old;
        }
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(socket_.c_str());
        serverSet_ = true;
    }

    void Stop() {
        if (serverSet_) {
            if (oldServer_) {
                ::setenv("CUPS_SERVER", oldServer_->c_str(), 1);
            } else {
                ::unsetenv("CUPS_SERVER");
            }
            cupsSetServer(nullptr);
            serverSet_ = false;
        }
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        auto until = Clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
    }

    int maxJobs_ = 0;
    std::string limits_;
    TempDir dir_;
    std::string cupsd_, lpadmin_, socket_, error_;
    pid_t pid_ = -1;
    std::optional<std::string> oldServer_;
    bool serverSet_ = false;
};

// The full path of a CUPS administration program (lpadmin, cupsreject, cupsdisable), which may
// live in an sbin folder outside PATH.
inline std::string AdminProgram(const std::string& name) {
    std::string path = PrivateCups::FindProgram(name);
    return path.empty() ? "/usr/sbin/" + name : path;
}

}  // namespace vintrel::test
