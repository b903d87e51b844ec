#pragma once
// The one way Vintrel saves a file: projects, groups, settings, reports, PDFs, PNG pages and
// raw output all go through here.
//
// - A regular file (or a name that does not exist yet) is written to a temporary file in the
//   same directory and put in place only by Commit, so the old file stays whole until the new
//   one is complete. The temporary file has no name at all (O_TMPFILE) where the file system
//   allows it, so a crash or `kill -9` leaves nothing behind; elsewhere it is a short hidden
//   name (".vtXXXXXX"), so that a 250-byte file name still leaves room for it. An existing
//   file keeps its permission bits (and, for root, its owner); a file we may not write is
//   not replaced.
// - A symbolic link is written through: its target is replaced and the link stays.
// - A path that exists and is not a regular file is never replaced. A character device
//   (/dev/null, a printer port) or a FIFO is written directly (a FIFO waits for its reader and
//   streams to it). A directory, a socket or a block device is refused with a reason.

#include "platform/FileLock.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vintrel {

class SaveFile {
public:
    enum class Mode {
        Replace,  // the new content replaces the old
        Append,   // the new content follows the old (copied in chunks into the new file)
    };

    explicit SaveFile(std::string path, Mode mode = Mode::Replace);
    // An uncommitted save is discarded: the old file stays as it was.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Decides where the bytes go and opens it (for a FIFO, waits for a reader). False with
    // Error() when the path cannot be saved to.
    bool Open();
    // Writes bytes, buffered. False with Error(); a failed save can only be discarded.
    bool Write(std::string_view bytes);
    // Writes out what Write buffered (needed before writing to Descriptor() directly).
    bool Flush();
    // Puts the new file in place, or closes the device. False with Error(); the old file
    // stays. A save that was never opened is opened first (an empty file).
    bool Commit();
    // Drops what was written; the old file stays.
    void Discard();

    // The open descriptor (-1 before Open and after Commit), for writers that want their own
    // stream over it (QFile for a PDF or a PNG).
    int Descriptor() const { return fd_; }
    // True when the path is a device or FIFO written directly instead of replaced.
    bool WritesInPlace() const { return inPlace_; }
    const std::string& Path() const { return path_; }
    // Why the save failed: a reason without the path ("Permission denied", "is a socket...").
    const std::string& Error() const { return error_; }

private:
    bool Fail(int err);
    bool Fail(std::string reason);
    bool OpenTemporary(const std::string& dir);
    bool CopyOldContent();
    bool PutInPlace();

    std::string path_;
    Mode mode_;
    std::string target_;   // the file replaced: the path with its links followed
    std::string tmpName_;  // the hidden temporary name, when the file has one
    int fd_ = -1;
    bool opened_ = false;
    bool unnamed_ = false;  // O_TMPFILE: linked into the directory at Commit
    bool existed_ = false;  // a regular file stood at target_
    bool inPlace_ = false;
    bool failed_ = false;
    bool committed_ = false;
    std::string buffer_;
    std::string error_;
};

// A read-compare-write of path under its lock (FileLock): update reads the file as it is now,
// merges its change into it and saves it (with SaveFile or WriteFileAtomic) while no other
// writer that locks can. Returns what update returns; false with error ("locked by ...")
// when the lock could not be had within wait, and update is not run.
bool WithFileLock(const std::string& path, const std::function<bool(std::string& error)>& update,
                  std::string& error, const LockWait& wait = {});

// True when both paths name the same existing file (same device and inode), links followed.
bool IsSameFile(const std::string& a, const std::string& b);
// IsSameFile, or for a file not made yet: the same path once both are absolute with their
// links followed ("out/../site.rpt" and "site.rpt").
bool IsSamePlace(const std::string& a, const std::string& b);

// True when the path (links followed) exists and is a character device or a FIFO, the kinds
// that SaveFile writes directly.
bool IsWrittenInPlace(const std::string& path);

}  // namespace vintrel
