#pragma once
// Whole-file reads and crash-safe writes. Every file the program saves goes through SaveFile
// (SaveFile.h); WriteFileAtomic and AppendFileAtomic are its whole-file forms: a crash or a
// full disk leaves either the old file or the new one, never a truncated one, and nothing
// beside it.

#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// Reads the whole file. On failure returns false and puts the reason in error.
bool ReadFile(const std::string& path, std::string& bytes, std::string& error);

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
