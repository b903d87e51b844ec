#include "printing/FileRawSink.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

bool IsDevice(const struct stat& st) {
    return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
}

}  // namespace

FileRawSink::~FileRawSink() {
    Discard();
}

std::string FileRawSink::Reason(int err) const {
    return path_ + ": " + std::strerror(err);
}

bool FileRawSink::Open(std::string& error) {
    opened_ = true;
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        if (IsDevice(st)) {
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd_ < 0) {
                broken_ = Reason(errno);
            }
        } else if (!S_ISREG(st.st_mode)) {
            broken_ = path_ + ": neither a regular file nor a device";
        } else if (char* real = ::realpath(path_.c_str(), nullptr)) {
            // Replace the file a link points to, not the link.
            target_ = real;
            std::free(real);
            mode_ = st.st_mode & 07777;
        } else {
            broken_ = Reason(errno);
        }
    } else if (errno == ENOENT) {
        target_ = path_;
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    } else {
        broken_ = Reason(errno);
    }
    if (broken_.empty() && !target_.empty()) {
        temp_ = target_ + ".XXXXXX";
        fd_ = ::mkstemp(temp_.data());
        if (fd_ < 0) {
            broken_ = Reason(errno);
            temp_.clear();
        }
    }
    error = broken_;
    return broken_.empty();
}

bool FileRawSink::DoSend(const std::string& bytes, std::string& error) {
    if (!opened_ && !Open(error)) {
        return false;
    }
    if (!broken_.empty()) {
        error = broken_;
        return false;
    }
    if (!WriteAll(fd_, bytes)) {
        error = Reason(errno);
        // A temporary file with a hole in it must not replace the old file; a device has
        // only lost this label.
        if (!temp_.empty()) {
            broken_ = error;
        }
        return false;
    }
    return true;
}

bool FileRawSink::DoFinish(std::string& error) {
    if (!opened_) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0 && IsDevice(st)) {
            return true;  // nothing was sent; a FIFO would wait for a reader in vain
        }
        if (!Open(error)) {
            return false;
        }
    }
    if (!broken_.empty()) {
        error = broken_;
        Discard();
        return false;
    }
    if (temp_.empty()) {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) {
            error = Reason(errno);
            return false;
        }
        return true;
    }
    bool ok = ::fchmod(fd_, mode_t(mode_)) == 0 && ::fsync(fd_) == 0;
    int err = errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        error = Reason(err);
        Discard();
        return false;
    }
    temp_.clear();
    return true;
}

void FileRawSink::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace vintrel
