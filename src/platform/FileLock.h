#pragma once
// An exclusive advisory lock held by whoever reads, compares and replaces a file that two
// programs may write (a project, a group file, the settings file), so that the second writer
// finds the first one's file and never replaces it with a copy read before it.
//
// The lock is an OFD fcntl lock (F_OFD_SETLK) on ".NAME.lock" beside the file (links of the
// file followed), which works on local disks and on NFS and goes with the descriptor when the
// program ends or is killed. The lock file stays in place: deleting it would let a third
// writer lock a new file while the second still waits on the old one. Its content names the
// holder ("vintrel-batch on HOST, PID N") for a writer that has to wait.
//
// Where the folder's file system refuses fcntl locks (some SMB mounts) the lock is the
// existence of ".NAME.lck", made with O_EXCL and holding the same line; a writer deletes it
// when done. One left by a program that died is stale and taken over: its PID is not running
// on this host, or it is older than kStaleLockSeconds (the holder ran elsewhere).
//
// Two FileLocks on one file conflict even in one program, as two programs would.

#include <functional>
#include <string>

namespace vintrel {

// How long a writer waits for the lock, and what it hears while it waits (about once a
// second, with who holds it and how long it has waited).
struct LockWait {
    int waitMs = 10000;
    std::function<void(const std::string& holder, int waitedMs)> progress;
};

class FileLock {
public:
    enum class Method {
        Automatic,      // fcntl, or the O_EXCL file where the file system refuses fcntl locks
        ExclusiveFile,  // the O_EXCL file only (tests of the fallback)
    };
    static constexpr int kStaleLockSeconds = 10 * 60;

    explicit FileLock(std::string target, Method method = Method::Automatic);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting as wait says. False with Error() naming the holder when another
    // writer kept it all that time. A folder where no lock file can be made (no such folder,
    // no permission, a read-only disk) gives true without a lock: the write that follows
    // fails there with its own reason.
    bool Acquire(const LockWait& wait = {});
    void Release();
    bool Held() const { return fd_ >= 0 || exclusiveHeld_; }
    // "locked by vintrel-batch on HOST, PID 123 (.site.prj.lock)"
    const std::string& Error() const { return error_; }

    // ".NAME.lock" in the file's folder, the file's links followed.
    static std::string LockPathFor(const std::string& target);
    // Who holds the lock at lockPath as its file says ("another program" when it says
    // nothing).
    static std::string HolderOf(const std::string& lockPath);
    // What this program writes into a lock it holds: "NAME on HOST, PID N".
    static std::string ThisHolder();
    // The program's name in ThisHolder (by default the executable's).
    static void SetProgramName(std::string name);

private:
    void UseExclusiveFile();
    bool TryFcntl(bool& unsupported);
    bool TryExclusive();
    bool TakeOverStale();

    std::string target_;
    std::string lockPath_;
    Method method_;
    int fd_ = -1;
    bool exclusiveHeld_ = false;
    bool useExclusive_ = false;
    std::string error_;
};

}  // namespace vintrel
