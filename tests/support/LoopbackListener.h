#pragma once
// A stand-in for a network label printer (AppSocket, like port 9100) in tests: a thread
// listens on 127.0.0.1 at a free port, and every accepted connection is one job, read to
// its end and kept as one byte string. Bounded: it stops after maxJobs jobs or when its
// time is up, and a connection that stalls is cut off.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vintrel::test {

class LoopbackListener {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoopbackListener(size_t maxJobs = 100,
                              std::chrono::seconds lifetime = std::chrono::seconds(120))
        : maxJobs_(maxJobs), deadline_(Clock::now() + lifetime) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // the kernel picks a free port
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            error_ = std::string("loopback listener: ") + std::strerror(errno);
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }

    ~LoopbackListener() { Stop(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool Ok() const { return port_ != 0; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }

    // Waits until at least count jobs have arrived or the limit has passed; the jobs so far.
    std::vector<std::string> WaitForJobs(size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, limit, [&] { return jobs_.size() >= count || done_; });
        return jobs_;
    }

    std::vector<std::string> Jobs() {
        std::lock_guard lock(mutex_);
        return jobs_;
    }

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    static constexpr int kPollMs = 50;
    static constexpr auto kConnectionLimit = std::chrono::seconds(30);

    bool TimeUp() const { return stop_ || Clock::now() >= deadline_; }

    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (TimeUp() || jobs_.size() >= maxJobs_) {
                    done_ = true;
                    break;
                }
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) {
                continue;
            }
            int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn < 0) {
                continue;
            }
            std::string job = ReadToEnd(conn);
            ::close(conn);
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            arrived_.notify_all();
        }
        arrived_.notify_all();
    }

    std::string ReadToEnd(int conn) const {
        std::string bytes;
        auto until = Clock::now() + kConnectionLimit;
        char buffer[65536];
        while (!TimeUp() && Clock::now() < until) {
            pollfd p{conn, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) {
                continue;
            }
            ssize_t n = ::read(conn, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, size_t(n));
        }
        return bytes;
    }

    size_t maxJobs_;
    Clock::time_point deadline_;
    int fd_ = -1;
    int port_ = 0;
    std::string error_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> jobs_;
    bool done_ = false;
};

}  // namespace vintrel::test
