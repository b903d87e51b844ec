#include "platform/FileLock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vintrel {
namespace {

std::string& ProgramName() {
    static std::string name = program_invocation_short_name ? program_invocation_short_name
                                                            : "a program";
    return name;
}

std::string HostName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        return "localhost";
    }
    return host;
}

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lock file's text as written by ThisHolder: "NAME on HOST, PID N".
bool ParseHolder(const std::string& text, std::string& host, long& pid) {
    size_t on = text.find(" on ");
    size_t comma = text.rfind(", PID ");
    if (on == std::string::npos || comma == std::string::npos || comma < on) {
        return false;
    }
    host = text.substr(on + 4, comma - on - 4);
    char* end = nullptr;
    pid = std::strtol(text.c_str() + comma + 6, &end, 10);
    return pid > 0;
}

std::string ReadSmall(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    char buffer[512];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string text(buffer, n > 0 ? size_t(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

void PutHolder(int fd) {
    const std::string line = FileLock::ThisHolder() + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, line.data(), line.size(), 0);
    }
}

}  // namespace

FileLock::FileLock(std::string target, Method method)
    : target_(std::move(target)), lockPath_(LockPathFor(target_)), method_(method) {
    if (method_ == Method::ExclusiveFile) {
        UseExclusiveFile();
    }
}

void FileLock::UseExclusiveFile() {
    useExclusive_ = true;
    lockPath_ = lockPath_.substr(0, lockPath_.size() - 5) + ".lck";
}

FileLock::~FileLock() {
    Release();
}

std::string FileLock::LockPathFor(const std::string& target) {
    // The file the save replaces: a link is written through, so its target is what is locked.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(target, ec);
    if (!ec) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(full, ec);
        if (!ec) {
            full = resolved;
        }
    }
    const std::string path = ec ? target : full.string();
    std::string base = BaseOf(path);
    if (base.size() + 6 > 255) {
        // No room for the dot and ".lock": a shorter name that is still this file's alone.
        uint64_t hash = 14695981039346656037ULL;
        for (unsigned char c : base) {
            hash = (hash ^ c) * 1099511628211ULL;
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)hash);
        base = base.substr(0, 200) + "-" + hex;
    }
    return DirectoryOf(path) + "/." + base + ".lock";
}

std::string FileLock::ThisHolder() {
    return ProgramName() + " on " + HostName() + ", PID " + std::to_string(long(::getpid()));
}

void FileLock::SetProgramName(std::string name) {
    ProgramName() = std::move(name);
}

std::string FileLock::HolderOf(const std::string& lockPath) {
    std::string text = ReadSmall(lockPath);
    return text.empty() ? std::string("another program") : text;
}

bool FileLock::TryFcntl(bool& unsupported) {
    unsupported = false;
    if (fd_ < 0) {
        fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            return false;
        }
        // Whoever may write the folder's files must be able to lock them too (a colleague's
        // umask would otherwise shut others out of a lock file this program made).
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0666) != 0666) {
            (void)::fchmod(fd_, 0666);
        }
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file
    int rc;
    do {
        rc = ::fcntl(fd_, F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        PutHolder(fd_);
        return true;
    }
    if (errno != EAGAIN && errno != EACCES) {
        // ENOLCK, EINVAL, EOPNOTSUPP, ENOSYS: the file system does not lock.
        unsupported = true;
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}

bool FileLock::TryExclusive() {
    int fd = ::open(lockPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    PutHolder(fd);
    ::close(fd);
    exclusiveHeld_ = true;
    return true;
}

bool FileLock::TakeOverStale() {
    struct stat st {};
    if (::lstat(lockPath_.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    std::string host;
    long pid = 0;
    bool stale = false;
    if (ParseHolder(ReadSmall(lockPath_), host, pid) && host == HostName()) {
        stale = ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
    if (!stale && std::time(nullptr) - st.st_mtime > kStaleLockSeconds) {
        stale = true;  // a holder on another host, or one that never wrote its name
    }
    if (!stale) {
        return false;
    }
    // Only the file judged stale is deleted, not one a writer made since.
    struct stat now {};
    if (::lstat(lockPath_.c_str(), &now) == 0 && now.st_ino == st.st_ino &&
        now.st_dev == st.st_dev) {
        ::unlink(lockPath_.c_str());
    }
    return true;
}

bool FileLock::Acquire(const LockWait& wait) {
    if (Held()) {
        return true;
    }
    error_.clear();
    // A device or a FIFO is written where it is, with nothing beside it to replace.
    struct stat target {};
    if (::stat(target_.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int nextReportMs = 1000;
    unsigned spin = unsigned(::getpid());
    for (;;) {
        if (!useExclusive_) {
            bool unsupported = false;
            if (TryFcntl(unsupported)) {
                return true;
            }
            if (unsupported) {
                UseExclusiveFile();
                continue;
            }
            if (fd_ < 0) {
                return true;  // no lock file can be made here: the write will say why
            }
        } else {
            if (TryExclusive()) {
                return true;
            }
            if (errno != EEXIST) {
                return true;
            }
            if (TakeOverStale()) {
                continue;
            }
        }
        const int waited = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        if (waited >= wait.waitMs) {
            const std::string name = lockPath_.substr(lockPath_.find_last_of('/') + 1);
            error_ = "locked by " + HolderOf(lockPath_) + " (" + name + ")";
            if (fd_ >= 0) {
                ::close(fd_);
                fd_ = -1;
            }
            return false;
        }
        if (wait.progress && waited >= nextReportMs) {
            wait.progress(HolderOf(lockPath_), waited);
            nextReportMs = waited + 1000;
        }
        // 20 to 60 ms, varied so that waiting writers do not wake in step.
        spin = spin * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + (spin >> 16) % 41));
    }
}

void FileLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the description drops its OFD lock; the file stays
        fd_ = -1;
    }
    if (exclusiveHeld_) {
        ::unlink(lockPath_.c_str());
        exclusiveHeld_ = false;
    }
}

}  // namespace vintrel
