#include "platform/SaveFile.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr size_t kCopyChunkBytes = 256 * 1024;
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symbolic link of its last component followed; a link whose target does
// not exist yet gives that target, so the save creates it where the link points.
bool FollowLinks(const std::string& path, std::string& out, int& err) {
    std::string p = path;
    for (int i = 0; i <= kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                out = p;
                return true;
            }
            err = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = p;
            return true;
        }
        std::string link(size_t(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        if (size_t(n) >= link.size()) {
            err = ENAMETOOLONG;  // the link changed under us; do not guess
            return false;
        }
        link.resize(size_t(n));
        p = !link.empty() && link[0] == '/' ? link : DirectoryOf(p) + "/" + link;
    }
    err = ELOOP;
    return false;
}

// ".vt" and six random letters or digits: short, so that a name of 250 bytes still fits, and
// hidden, so that a file manager does not show it for the moment it exists.
std::string HiddenName(const std::string& dir) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
        // No entropy source: the clock and the process id still make clashes unlikely, and a
        // clash only makes the caller try again.
        unsigned long long seed =
            (unsigned long long)::getpid() * 2654435761ULL ^ (unsigned long long)(uintptr_t)&random;
        for (unsigned char& r : random) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            r = (unsigned char)(seed >> 56);
        }
    }
    std::string name = dir + "/.vt";
    for (unsigned char r : random) {
        name += kChars[r % (sizeof kChars - 1)];
    }
    return name;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool ProcFdUsable() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

}  // namespace

SaveFile::SaveFile(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}

SaveFile::~SaveFile() {
    Discard();
}

bool SaveFile::Fail(int err) {
    return Fail(std::string(std::strerror(err)));
}

bool SaveFile::Fail(std::string reason) {
    if (!failed_) {
        error_ = std::move(reason);
    }
    failed_ = true;
    return false;
}

bool SaveFile::Open() {
    if (opened_) {
        return !failed_;
    }
    opened_ = true;
    if (path_.empty()) {
        return Fail(ENOENT);
    }
    int err = 0;
    if (!FollowLinks(path_, target_, err)) {
        return Fail(err);
    }
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            inPlace_ = true;
            do {
                fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            } while (fd_ < 0 && errno == EINTR);
            return fd_ >= 0 || Fail(errno);
        }
        if (S_ISDIR(st.st_mode)) {
            return Fail(EISDIR);
        }
        if (S_ISSOCK(st.st_mode)) {
            return Fail(std::string("is a socket, not a file that can be written"));
        }
        if (S_ISBLK(st.st_mode)) {
            return Fail(std::string("is a disk device, which is never written over"));
        }
        if (!S_ISREG(st.st_mode)) {
            return Fail(std::string("is not a regular file"));
        }
        // Replacing goes through the directory, which would let us replace a file we may
        // not write; a read-only file stays read-only, as it would for a shell redirection.
        if (::access(target_.c_str(), W_OK) != 0) {
            return Fail(errno);
        }
        existed_ = true;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }

    if (!OpenTemporary(DirectoryOf(target_))) {
        return false;
    }
    if (existed_) {
        // The new file is the old one's successor: same permissions, and the same owner when
        // root saves a user's file (which only root may give away).
        if (::fchmod(fd_, st.st_mode & 07777) != 0) {
            return Fail(errno);
        }
        if (::geteuid() == 0 && (st.st_uid != 0 || st.st_gid != 0)) {
            (void)!::fchown(fd_, st.st_uid, st.st_gid);
        }
        if (mode_ == Mode::Append && !CopyOldContent()) {
            return false;
        }
    }
    return true;
}

bool SaveFile::OpenTemporary(const std::string& dir) {
    if (ProcFdUsable()) {
        // 0666 less the umask, as for any new file.
        fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return true;
        }
        // File systems without O_TMPFILE answer EOPNOTSUPP (older kernels EISDIR or EINVAL);
        // anything else (no such folder, no permission) is the answer for a named file too.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return Fail(errno);
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = HiddenName(dir);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            tmpName_ = std::move(name);
            if (!existed_ && ::fchmod(fd_, 0666 & ~CurrentUmask()) != 0) {
                return Fail(errno);
            }
            return true;
        }
        if (errno != EEXIST) {
            return Fail(errno);
        }
    }
    return Fail(EEXIST);
}

bool SaveFile::CopyOldContent() {
    int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return Fail(errno);
    }
    std::string chunk(kCopyChunkBytes, '\0');
    for (;;) {
        ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int err = errno;
            ::close(in);
            return Fail(err);
        }
        if (n == 0) {
            break;
        }
        if (!WriteAll(fd_, std::string_view(chunk.data(), size_t(n)))) {
            int err = errno;
            ::close(in);
            return Fail(err);
        }
    }
    ::close(in);
    return true;
}

bool SaveFile::Write(std::string_view bytes) {
    if (!opened_ && !Open()) {
        return false;
    }
    if (failed_) {
        return false;
    }
    if (buffer_.size() + bytes.size() > kBufferBytes) {
        if (!Flush()) {
            return false;
        }
        if (bytes.size() >= kBufferBytes) {
            return WriteAll(fd_, bytes) || Fail(errno);
        }
    }
    buffer_.append(bytes);
    return true;
}

bool SaveFile::Flush() {
    if (failed_ || fd_ < 0) {
        return !failed_ && buffer_.empty();
    }
    if (!buffer_.empty()) {
        bool ok = WriteAll(fd_, buffer_);
        int err = errno;
        buffer_.clear();
        if (!ok) {
            return Fail(err);
        }
    }
    return true;
}

bool SaveFile::PutInPlace() {
    if (!unnamed_) {
        if (::rename(tmpName_.c_str(), target_.c_str()) != 0) {
            return Fail(errno);
        }
        tmpName_.clear();
        return true;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (!existed_) {
        // A new file appears under its name in one step, and nothing is replaced.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return Fail(errno);
        }
        // Someone made the file meanwhile: replace it like any other.
    }
    // linkat cannot replace a name, so the file gets a hidden name for the moment before
    // rename puts it over the old one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = HiddenName(DirectoryOf(target_));
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (::rename(name.c_str(), target_.c_str()) != 0) {
                int err = errno;
                ::unlink(name.c_str());
                return Fail(err);
            }
            return true;
        }
        if (errno != EEXIST) {
            return Fail(errno);
        }
    }
    return Fail(EEXIST);
}

bool SaveFile::Commit() {
    if (committed_) {
        return true;
    }
    if (!opened_ && !Open()) {
        return false;
    }
    if (failed_ || !Flush()) {
        Discard();
        return false;
    }
    if (fd_ < 0) {
        return Fail(EBADF);
    }
    if (inPlace_) {
        int fd = fd_;
        fd_ = -1;
        committed_ = ::close(fd) == 0;
        return committed_ || Fail(errno);
    }
    if (::fsync(fd_) != 0 || !PutInPlace()) {
        if (!failed_) {
            Fail(errno);
        }
        Discard();
        return false;
    }
    int fd = fd_;
    fd_ = -1;
    committed_ = true;
    if (::close(fd) != 0) {
        return Fail(errno);  // already in place; the data was synced
    }
    // The new name itself reaches the disk only with its directory.
    int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SaveFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tmpName_.empty()) {
        ::unlink(tmpName_.c_str());
        tmpName_.clear();
    }
    buffer_.clear();
}

bool WithFileLock(const std::string& path, const std::function<bool(std::string& error)>& update,
                  std::string& error, const LockWait& wait) {
    FileLock lock(path);
    if (!lock.Acquire(wait)) {
        error = lock.Error();
        return false;
    }
    return update(error);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool IsSamePlace(const std::string& a, const std::string& b) {
    if (IsSameFile(a, b)) {
        return true;
    }
    auto place = [](const std::string& path, std::filesystem::path& out) {
        std::error_code ec;
        out = std::filesystem::absolute(path, ec);
        if (!ec) {
            out = std::filesystem::weakly_canonical(out, ec);
        }
        return !ec;
    };
    std::filesystem::path pa, pb;
    return !a.empty() && !b.empty() && place(a, pa) && place(b, pb) && pa == pb;
}

bool IsWrittenInPlace(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

}  // namespace vintrel
