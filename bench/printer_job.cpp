// A 10,000-label laser run through a private CUPS queue to a loopback "printer", against the
// same run written with --pdf: the time until the first byte of the job reaches the print
// server (first_server_s: the scheduler's spool file of the incoming document grows) and the
// printer (first_byte_s: the scheduler hands a job on only once its document is closed), and
// the whole run until the printer has the last byte, to set beside the --pdf run.
//
//   build/bench/bench_printer_job --benchmark_repetitions=3     (needs cupsd: make deps)

#include "e2e/BatchRun.h"

#include "support/PrivateCups.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using namespace vintrel;
using Clock = std::chrono::steady_clock;

namespace {

// One job's arrival: when its first and last bytes came, and how many.
class Printer {
public:
    Printer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
            port_ = ntohs(addr.sin_port);
        }
    }
    ~Printer() { ::close(fd_); }
    int Port() const { return port_; }

    // Waits up to limit for one job; false when none came.
    bool Receive(std::chrono::seconds limit, Clock::time_point& first, Clock::time_point& last,
                 size_t& bytes) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, int(limit.count() * 1000)) <= 0) {
            return false;
        }
        int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) {
            return false;
        }
        char buffer[65536];
        bytes = 0;
        for (;;) {
            ssize_t n = ::read(conn, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            if (bytes == 0) {
                first = Clock::now();
            }
            bytes += size_t(n);
        }
        last = Clock::now();
        ::close(conn);
        return bytes > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

std::string Project(const test::TempDir& dir) {
    test::ProjectSpec spec;  // type 9: 14 labels a sheet
    spec.analyses = {{"Metals", 100}};
    spec.samples.clear();
    for (int i = 1; i <= 100; ++i) {
        spec.samples.push_back("MW-" + std::to_string(i));
    }
    std::string path = dir.File("site.prj");
    test::Spit(path, test::ProjectText(spec));
    return path;
}

// The files of the scheduler's spool folder that hold data.
std::set<std::string> SpoolFiles(const std::string& spool) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(spool, ec)) {
        std::error_code sizeError;
        if (e.is_regular_file(sizeError) && e.file_size(sizeError) > 0 && !sizeError) {
            names.insert(e.path().filename().string());
        }
    }
    return names;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void PdfFile(benchmark::State& state) {
    test::TempDir dir;
    const std::string project = Project(dir);
    for (auto _ : state) {
        auto start = Clock::now();
        auto r = test::RunProcess({VINTREL_BATCH, "--settings", dir.File("Vintrel.ini"), "print",
                                   project, "--pdf", dir.File("labels.pdf")},
                                  {"QT_QPA_PLATFORM=offscreen"});
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (r.status != 0) {
            state.SkipWithError(r.err.c_str());
            return;
        }
    }
}

void PrinterJob(benchmark::State& state) {
    test::TempDir dir;
    const std::string project = Project(dir);
    test::PrivateCups cups;
    Printer printer;
    std::string error;
    if (!cups.Ok() || printer.Port() == 0 || !cups.AddRawQueue("labels", printer.Port(), &error)) {
        state.SkipWithError((cups.Error() + error).c_str());
        return;
    }
    double firstByte = 0, sent = 0, firstServer = 0;
    const std::string spool = cups.Dir() + "/spool";
    for (auto _ : state) {
        auto start = Clock::now();
        std::atomic<bool> got{false};
        Clock::time_point first, last;
        size_t bytes = 0;
        const std::set<std::string> old = SpoolFiles(spool);
        std::atomic<bool> done{false};
        Clock::time_point atServer = Clock::time_point::max();
        std::thread watcher([&] {
            while (!done) {
                for (const std::string& name : SpoolFiles(spool)) {
                    if (!old.count(name)) {
                        atServer = Clock::now();
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::thread receiver(
            [&] { got = printer.Receive(std::chrono::seconds(300), first, last, bytes); });
        auto r = test::RunProcess({VINTREL_BATCH, "--settings", dir.File("Vintrel.ini"), "print",
                                   project, "--printer", "labels"},
                                  {"QT_QPA_PLATFORM=offscreen", "HOME=" + dir.Path()});
        sent += Seconds(Clock::now() - start);
        receiver.join();
        done = true;
        watcher.join();
        firstServer += Seconds(atServer - start);
        if (r.status != 0 || !got) {
            state.SkipWithError(("no job at the printer: " + r.err).c_str());
            return;
        }
        firstByte += Seconds(first - start);
        state.SetIterationTime(Seconds(last - start));
    }
    state.counters["first_byte_s"] =
        benchmark::Counter(firstByte, benchmark::Counter::kAvgIterations);
    state.counters["first_server_s"] =
        benchmark::Counter(firstServer, benchmark::Counter::kAvgIterations);
    state.counters["sent_s"] = benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(PdfFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrinterJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
