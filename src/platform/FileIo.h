#pragma once
// Whole-file reads and crash-safe writes. Every file the program saves goes through SaveFile
// (SaveFile.h); WriteFileAtomic and AppendFileAtomic are its whole-file forms: a crash or a
// full disk leaves either the old file or the new one, never a truncated one, and nothing
// beside it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// The largest file ReadFile takes: far beyond any project, group, list or settings file.
inline constexpr size_t kMaxReadBytes = size_t(64) * 1024 * 1024;

// Reads the whole of a regular file. A FIFO, a device, a folder or a socket is refused
// without waiting for it (opening a FIFO does not block), and so is a file over
// kMaxReadBytes. On failure returns false and puts the reason, without the path, in error.
bool ReadFile(const std::string& path, std::string& bytes, std::string& error);

// What a file was when it was read or written, to tell later whether another program changed
// it since: its identity, size, modification time and a hash of its content.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t mtimeNs = 0;
    uint64_t hash = 0;  // of the content; 0 when not known

    // The stamp of the file now (links followed), without its content: cheap enough for
    // every file of a large folder.
    static FileStamp Of(const std::string& path);
    // The same with the hash of the content read now (the file is read whole).
    static FileStamp WithContent(const std::string& path);
    // The stamp of bytes just read from or written to path.
    static FileStamp ForBytes(const std::string& path, std::string_view bytes);
    // Same identity, size and time (the cheap comparison).
    bool SameMetadata(const FileStamp& other) const;
};

// A 64-bit FNV-1a hash of bytes.
uint64_t ContentHash(std::string_view bytes);

// Whether the file at path is other than stamp says: made, gone, or of other content (the
// hash decides when the metadata differ and the stamp has one; without a hash any change of
// identity, size or time counts).
bool ChangedSince(const std::string& path, const FileStamp& stamp);

// Writes all bytes to an open file descriptor, going on after short writes and signals.
bool WriteAll(int fd, std::string_view bytes);

// Saves bytes as the file's new content (see SaveFile for links, devices and FIFOs). On
// failure error holds the reason, without the path.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error);

// Adds bytes at the end of the file (creating it): the old content is copied in chunks to
// the new file, which then replaces the old one.
bool AppendFileAtomic(const std::string& path, const std::string& bytes, std::string& error);

// Lines as the project reader reads them: a line ends at LF or at CR, and after a CR the
// next character is consumed too, whatever it is (the LF of a CR LF pair).
class ArchiveLineReader {
public:
    explicit ArchiveLineReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // The next line; past the end of the text, an empty line and false.
    bool ReadLine(std::string& line);
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

// Lines as a text-mode stream reads them: CR LF is one line end, a lone CR stays part of the
// line, and a last line without an end still counts.
std::vector<std::string> SplitTextModeLines(const std::string& bytes);

// Whether a path names an existing directory.
bool IsDirectory(const std::string& path);

// The process's current directory, without a trailing separator (except for the root).
std::string CurrentDirectory();

}  // namespace vintrel
