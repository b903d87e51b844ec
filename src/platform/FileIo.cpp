/*
 * Reads whole files with limits, writes through SaveFile, and tracks whether a file changed.
 * FileStamp::Of records identity, size and time from stat, and ForBytes and WithContent add a
 * content hash. ChangedSince compares the cheap metadata first and falls back to the hash when the
 * metadata differ. Two line splitters give the CR and LF rules of the project reader and of
 * text-mode streams.
 */
#include "platform/FileIo.h"

#include "platform/SaveFile.h"
#include "platform/Strings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done until all are
        // written.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal before any byte was written is retried; any other error gives false, with
            // errno left as it is.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Callers use this after a stat has already shown the mode is not a regular file.
std::string NotAFileReason(mode_t mode) {
    if (S_ISDIR(mode)) {
        return Reason(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; what it is decides the rest.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = Reason(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // A FIFO is refused here before any read, so opening with O_NONBLOCK never waited on it.
        error = NotAFileReason(st.st_mode);
        ::close(fd);
        return false;
    }
    // The limit is shown in whole megabytes: 64 MB for kMaxReadBytes.
    const std::string tooLarge = Format("is larger than %d MB, far too large for this kind of file",
                                        int(kMaxReadBytes / (1024 * 1024)));
    if (st.st_size > off_t(kMaxReadBytes)) {
        error = tooLarge;
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Reserves the size stat reported; a file that grows is still read to its end, up to the
    // limit.
    bytes.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = Reason(errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        // End of file; a file that shrank since fstat simply gives fewer bytes.
        if (n == 0) {
            break;
        }
        bytes.append(buffer, size_t(n));
        if (bytes.size() > kMaxReadBytes) {  // it grew while being read
            error = tooLarge;
            ::close(fd);
            bytes.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

uint64_t ContentHash(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // A real hash of 0 is moved to 1 so it is never taken for "not known".
    return h == 0 ? 1 : h;  // 0 means "not known"
}

FileStamp FileStamp::Of(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    // When the path cannot be stat'ed, the stamp says the file does not exist and every field
    // stays 0.
    if (::stat(path.c_str(), &st) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = int64_t(st.st_size);
    // For example, 2 s and 5 ns give 2000000005.
    stamp.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

FileStamp FileStamp::ForBytes(const std::string& path, std::string_view bytes) {
    FileStamp stamp = Of(path);
    // A missing file gets no hash, so stamps of missing files stay alike.
    if (stamp.exists) {
        stamp.hash = ContentHash(bytes);
    }
    return stamp;
}

FileStamp FileStamp::WithContent(const std::string& path) {
    std::string bytes, error;
    // A file that cannot be read gets a stamp without a hash, which ChangedSince treats as unknown
    // content.
    if (!ReadFile(path, bytes, error)) {
        return Of(path);
    }
    return ForBytes(path, bytes);
}

bool FileStamp::SameMetadata(const FileStamp& other) const {
    // Two stamps of missing files match whatever their other fields hold.
    return exists == other.exists && (!exists || (device == other.device && inode == other.inode &&
                                                  size == other.size && mtimeNs == other.mtimeNs));
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
    FileStamp now = FileStamp::Of(path);
    if (!stamp.exists || !now.exists) {
        // The file appeared or disappeared; if both stamps say missing, nothing changed.
        return stamp.exists != now.exists;
    }
    if (now.SameMetadata(stamp)) {
        return false;
    }
    // Touched or copied back as it was is no change: the content decides when it is known.
    return stamp.hash == 0 || FileStamp::WithContent(path).hash != stamp.hash;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
    SaveFile file(path);
    // Commit is skipped once Write fails, and the error comes from whichever step failed.
    if (!file.Write(bytes) || !file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

bool AppendFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
    SaveFile file(path, SaveFile::Mode::Append);
    if (!file.Write(bytes) || !file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

bool ArchiveLineReader::ReadLine(std::string& line) {
    line.clear();
    // Returns false only when no text is left at the call, so "a\n" gives one line and then false.
    if (pos_ >= bytes_.size()) {
        return false;
    }
    while (pos_ < bytes_.size()) {
        char c = bytes_[pos_++];
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            // The character after a CR is skipped whatever it is, unless the CR is the last byte.
            if (pos_ < bytes_.size()) {
                ++pos_;
            }
            break;
        }
        line += c;
    }
    return true;
}

std::vector<std::string> SplitTextModeLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        // "a\r\nb" gives "a" and "b", while "a\rb\n" gives the single line "a\rb".
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;  // the LF that follows ends the line
        }
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line += c;
    }
    // Text after the last LF makes a line only if it is not empty; "\n\n" gives two empty lines.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder counts, and an empty path is never a folder.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDirectory() {
    std::error_code ec;
    // If the current path cannot be read, the error_code form returns an empty path and so an
    // empty string.
    std::string dir = std::filesystem::current_path(ec).string();
    // Trailing slashes are stripped, but the root "/" is kept as it is.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

}  // namespace vintrel
