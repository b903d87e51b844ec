#pragma once
// A folder that ignores letter case for one test: casefold-fs (CaseFoldFs.cpp) mounts a
// backing folder of a TempDir at another. SkipReason() says why there is none (no libfuse3
// at build time, no /dev/fuse, a sandbox that refuses the mount); the test then skips with it.

#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vintrel::test {

class CaseFoldMount {
public:
    CaseFoldMount() {
#ifndef VINTREL_CASEFOLD_FS
        skip_ = "built without libfuse3 (libfuse3-dev), so there is no case-folding folder";
#else
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skip_ = "/dev/fuse cannot be opened here, so there is no case-folding folder";
            return;
        }
        backing_ = dir_.File("backing");
        mount_ = dir_.File("mount");
        ::mkdir(backing_.c_str(), 0755);
        ::mkdir(mount_.c_str(), 0755);
        struct stat before {};
        ::stat(mount_.c_str(), &before);
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stderr);
            ::execl(VINTREL_CASEFOLD_FS, VINTREL_CASEFOLD_FS, backing_.c_str(), mount_.c_str(),
                    nullptr);
            _exit(127);
        }
        // Mounted when the folder's device changes; the program ends at once when it cannot.
        for (int i = 0; i < 500; ++i) {
            struct stat now {};
            if (::stat(mount_.c_str(), &now) == 0 && now.st_dev != before.st_dev) {
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                skip_ = "casefold-fs could not mount (FUSE refused here)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        skip_ = "casefold-fs did not mount within 10 seconds";
#endif
    }
    ~CaseFoldMount() {
        if (pid_ > 0) {
            // fusermount3 -u, else the signal, which libfuse also answers by unmounting.
            pid_t um = ::fork();
            if (um == 0) {
                std::freopen("/dev/null", "w", stderr);
                ::execlp("fusermount3", "fusermount3", "-u", mount_.c_str(), nullptr);
                _exit(127);
            }
            int status = 0;
            ::waitpid(um, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ::kill(pid_, SIGTERM);
            }
            ::waitpid(pid_, &status, 0);
        }
    }
    CaseFoldMount(const CaseFoldMount&) = delete;
    CaseFoldMount& operator=(const CaseFoldMount&) = delete;

    // Empty when the folder is there.
    const std::string& SkipReason() const { return skip_; }
    // The folder that ignores case, and the plain folder behind it (names as they are stored).
    const std::string& Path() const { return mount_; }
    const std::string& Backing() const { return backing_; }

private:
    TempDir dir_;
    std::string backing_, mount_, skip_;
    pid_t pid_ = -1;
};

}  // namespace vintrel::test
