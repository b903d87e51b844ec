/*
 * These tests check FileLock, which guards a target file with a hidden lock file beside it. The
 * Automatic method uses ".name.lock", which stays after release; the ExclusiveFile method uses
 * ".name.lck", which goes when released. A refused Acquire reports the holder's program, host and
 * PID through the progress callback and Error(). Cross-process cases use fork with pipes to order
 * the steps between parent and child. WithFileLock wraps an update in the same lock.
 */
#include "platform/FileLock.h"
#include "platform/FileIo.h"
#include "platform/SaveFile.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace vintrel;

namespace {

std::string Host() {
    // The buffer is zeroed and one byte is kept in reserve, so the name stays terminated even if
    // gethostname truncates it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

// A PID that is not running: a child that has exited and been reaped.
long GonePid() {
    // The child exits at once and waitpid reaps it, so the returned PID no longer names a running
    // process.
    pid_t child = ::fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return long(child);
}

LockWait NoWait() {
    // A wait of 0 ms makes Acquire try once and return.
    LockWait wait;
    wait.waitMs = 0;
    return wait;
}

}  // namespace

// A second FileLock in the same process is refused, so locks conflict per object and not only per
// process. The 1300 ms wait lets the progress callback report the holder before the refusal.
TEST(FileLock, ASecondWriterWaitsThenIsRefusedNamingTheHolder) {
    for (FileLock::Method method : {FileLock::Method::Automatic, FileLock::Method::ExclusiveFile}) {
        SCOPED_TRACE(method == FileLock::Method::Automatic ? "fcntl" : "O_EXCL file");
        test::TempDir dir;
        const std::string target = dir.File("site.prj");
        test::Spit(target, "x");
        FileLock first(target, method);
        ASSERT_TRUE(first.Acquire(NoWait()));
        EXPECT_TRUE(first.Held());

        FileLock second(target, method);
        std::string heard;
        LockWait wait;
        wait.waitMs = 1300;
        wait.progress = [&](const std::string& holder, int) { heard = holder; };
        EXPECT_FALSE(second.Acquire(wait));
        EXPECT_FALSE(second.Held());
        const std::string pid = "PID " + std::to_string(long(::getpid()));
        EXPECT_NE(heard.find(pid), std::string::npos) << heard;
        EXPECT_NE(second.Error().find("locked by "), std::string::npos) << second.Error();
        EXPECT_NE(second.Error().find(" on " + Host() + ", " + pid), std::string::npos)
            << second.Error();
        // ".site.prj.l" matches both ".site.prj.lock" and ".site.prj.lck", so one check serves
        // both methods.
        EXPECT_NE(second.Error().find(".site.prj.l"), std::string::npos) << second.Error();

        first.Release();
        EXPECT_TRUE(second.Acquire(NoWait()));
        // The fcntl lock file stays for the next writer; the O_EXCL one goes with its holder.
        second.Release();
        EXPECT_EQ(std::filesystem::exists(dir.File(".site.prj.lock")),
                  method == FileLock::Method::Automatic);
        EXPECT_FALSE(std::filesystem::exists(dir.File(".site.prj.lck")));
    }
}

TEST(FileLock, AnotherProcessHoldingTheLockKeepsItUntilItEnds) {
    test::TempDir dir;
    const std::string target = dir.File("site.prj");
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    // The child takes the lock, reports 'y' or 'n' on `ready`, and then blocks reading `done`, so
    // it holds the lock while the parent tries.
    if (child == 0) {
        FileLock lock(target);
        char c = lock.Acquire(NoWait()) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);  // held until the parent has tried
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    FileLock mine(target);
    EXPECT_FALSE(mine.Acquire(NoWait()));
    EXPECT_NE(mine.Error().find("PID " + std::to_string(long(child))), std::string::npos)
        << mine.Error();
    (void)!::write(done[1], "x", 1);
    // Reaping the child ends it for certain before the parent waits up to 5 s for the lock.
    int status = 0;
    ::waitpid(child, &status, 0);
    LockWait wait;
    wait.waitMs = 5000;
    EXPECT_TRUE(mine.Acquire(wait));  // an ended holder's lock is gone with it
    for (int fd : {ready[0], ready[1], done[0], done[1]}) {
        ::close(fd);
    }
}

TEST(FileLock, AnExclusiveLockFileLeftBehindIsTakenOverOnlyWhenStale) {
    // A leftover .lck file is taken over when its PID is gone on this host, or when it names
    // another host or nobody and was last modified an hour ago. Taking over rewrites the file with
    // this process's PID; a refusal leaves it unchanged.
    struct Case {
        const char* what;
        std::string holder;
        bool old;
        bool taken;
    } cases[] = {
        {"a program on this host that is gone",
         "vintrel-batch on " + Host() + ", PID " + std::to_string(GonePid()), false, true},
        {"a program on this host that runs",
         "vintrel on " + Host() + ", PID " + std::to_string(long(::getpid())), false, false},
        {"a program on another host, lately", "vintrel on far-away-host, PID 12", false, false},
        {"a program on another host, long ago", "vintrel on far-away-host, PID 12", true, true},
        {"a file that names nobody, long ago", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string target = dir.File("Fresh.sid");
        const std::string left = dir.File(".Fresh.sid.lck");
        test::Spit(left, c.holder + "\n");
        if (c.old) {
            struct utimbuf times {};
            times.actime = times.modtime = std::time(nullptr) - 3600;
            ASSERT_EQ(::utime(left.c_str(), &times), 0);
        }
        FileLock lock(target, FileLock::Method::ExclusiveFile);
        EXPECT_EQ(lock.Acquire(NoWait()), c.taken) << lock.Error();
        if (c.taken) {
            EXPECT_NE(test::Slurp(left).find("PID " + std::to_string(long(::getpid()))),
                      std::string::npos);
        } else {
            EXPECT_EQ(test::Slurp(left), c.holder + "\n");
        }
    }
}

TEST(FileLock, DevicesAndFoldersWithoutRoomForALockAreWrittenWithoutOne) {
    // A device has no room for a lock file beside it: Acquire succeeds without holding anything,
    // and no file is made in /dev. A missing folder is treated the same way.
    FileLock device("/dev/null");
    EXPECT_TRUE(device.Acquire(NoWait()));
    EXPECT_FALSE(device.Held());
    EXPECT_FALSE(std::filesystem::exists("/dev/.null.lock"));

    FileLock missing("/no/such/folder/site.prj");
    EXPECT_TRUE(missing.Acquire(NoWait()));
    EXPECT_FALSE(missing.Held());
}

TEST(FileLock, TheLockOfALinkIsTheLockOfTheFileItNames) {
    test::TempDir dir;
    test::Spit(dir.File("real.prj"), "x");
    std::filesystem::create_symlink(dir.File("real.prj"), dir.File("link.prj"));
    // The lock path is worked out from the file a link names, so writers reaching the file by
    // either path contend for one lock.
    EXPECT_EQ(FileLock::LockPathFor(dir.File("link.prj")),
              FileLock::LockPathFor(dir.File("real.prj")));
    FileLock viaLink(dir.File("link.prj"));
    ASSERT_TRUE(viaLink.Acquire(NoWait()));
    FileLock direct(dir.File("real.prj"));
    EXPECT_FALSE(direct.Acquire(NoWait()));
}

TEST(FileLock, WithFileLockRunsTheUpdateWhileNoOtherWriterCan) {
    test::TempDir dir;
    const std::string target = dir.File("site.prj");
    std::string error;
    bool ranLocked = false;
    // Inside the update, a fresh FileLock on the same target must be refused, which shows the lock
    // is held while the update runs.
    EXPECT_TRUE(WithFileLock(
        target,
        [&](std::string& e) {
            FileLock other(target);
            ranLocked = !other.Acquire(NoWait());
            return WriteFileAtomic(target, "new", e);
        },
        error));
    EXPECT_TRUE(ranLocked);
    EXPECT_EQ(test::Slurp(target), "new");

    FileLock holder(target);
    ASSERT_TRUE(holder.Acquire(NoWait()));
    bool ran = false;
    // While another holder has the lock and no wait is allowed, WithFileLock returns false without
    // running the update and puts the holder into `error`.
    EXPECT_FALSE(WithFileLock(
        target, [&](std::string&) { return ran = true; }, error, NoWait()));
    EXPECT_FALSE(ran);
    EXPECT_NE(error.find("locked by "), std::string::npos) << error;
}
