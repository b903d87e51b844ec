/*
 * Tests for SaveFile and for the WriteFileAtomic, AppendFileAtomic, ReadFile, IsSameFile and
 * IsWrittenInPlace helpers. Each test checks the results on disk through the folder listing, the
 * file contents and the mode bits. A SaveFile is opened, written and flushed, then either
 * committed or dropped at the end of its scope. The tests show that the old file's bytes and the
 * folder's entries stay unchanged until Commit, and that afterwards only the target holds the new
 * bytes. Symlinks, devices, FIFOs, sockets and folders show which paths are written through, which
 * are written in place and which are refused with a fixed error text.
 */
#include "platform/SaveFile.h"

#include "platform/FileIo.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// Collects the bare names in one folder, not in its subfolders. The set makes listings comparable
// regardless of iteration order, and it proves that no temporary file was left beside the target.
std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

// Keeps only the permission, setuid, setgid and sticky bits and drops the file-type bits, so the
// result compares directly with values such as 0640.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Thin wrapper so the cases read as saves; the checks read the failure reason back from error.
bool Save(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteFileAtomic(path, bytes, error);
}

}  // namespace

TEST(SaveFile, TheOldFileStaysWholeUntilCommitAndNothingLiesBeside) {
    test::TempDir dir;
    std::string path = dir.File("site.prj");
    test::Spit(path, "old");
    ::chmod(path.c_str(), 0640);
    {
        // Open is called explicitly here, but the second SaveFile below writes without calling
        // Open first, so Open is not required before Write.
        SaveFile file(path);
        ASSERT_TRUE(file.Open());
        // The large write is followed by Flush, so the bytes have left any buffer before the
        // listing is checked; the unchanged folder is then not just an unflushed buffer.
        ASSERT_TRUE(file.Write(std::string(200000, 'n')));
        ASSERT_TRUE(file.Flush());
        // The new bytes are on disk in a file with no name: the folder shows the old file only.
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"site.prj"});
        EXPECT_EQ(test::Slurp(path), "old");
    }  // abandoned
    // Leaving the scope without Commit abandons the save: both the content and the listing must
    // match what was there before.
    EXPECT_EQ(test::Slurp(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"site.prj"});

    SaveFile file(path);
    ASSERT_TRUE(file.Write("new"));
    // Commit is the step that replaces the file; Error() gives the reason when it returns false.
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(test::Slurp(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);  // the successor keeps the old file's permissions
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"site.prj"});

    // A new file gets the usual permissions, and a 250-byte name leaves room for nothing
    // else: the save must not need a longer temporary name.
    std::string longName = dir.File(std::string(246, 'x') + ".prj");
    // 246 x's plus ".prj" make a 250-character name.
    std::string error;
    ASSERT_TRUE(Save(longName, "long", error)) << error;
    EXPECT_EQ(test::Slurp(longName), "long");
    // umask can only be read by setting it, so it is set to 0 and restored at once. The expected
    // mode is then 0666 with the mask's bits cleared: a mask of 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(longName), 0666 & ~mask);
    // Saving a second time over the file that now exists takes the replace path rather than the
    // create path.
    ASSERT_TRUE(Save(longName, "longer", error)) << error;
    EXPECT_EQ(test::Slurp(longName), "longer");
    // Two entries, site.prj and the long-named file, so neither save left anything beside them.
    EXPECT_EQ(Entries(dir.Path()).size(), 2u);
}

TEST(SaveFile, LinksAreWrittenThroughAndStayLinks) {
    test::TempDir dir;
    fs::create_directory(dir.File("real"));
    test::Spit(dir.File("real/Vintrel.ini"), "old");
    struct Case {
        const char* link;
        const char* pointsTo;  // relative to the link's folder, or absolute
        const char* target;    // the file that gets the bytes
    } cases[] = {
        {"relative.ini", "real/Vintrel.ini", "real/Vintrel.ini"},
        {"chain.ini", "relative.ini", "real/Vintrel.ini"},
        {"dangling.ini", "real/new.ini", "real/new.ini"},  // made where the link points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Each link is made just before its save. chain.ini points to relative.ini, which the
        // previous pass made, so the cases must stay in this order.
        fs::create_symlink(c.pointsTo, dir.File(c.link));
        std::string error;
        ASSERT_TRUE(Save(dir.File(c.link), c.link, error)) << error;
        // The link itself must survive: the bytes go to the file at the end of the chain, not in
        // place of the link.
        EXPECT_TRUE(fs::is_symlink(dir.File(c.link)));
        // Each case writes its own link name as content, so the target shows which save reached
        // it; for dangling.ini the file is created where the link points.
        EXPECT_EQ(test::Slurp(dir.File(c.target)), c.link);
    }
    std::string absolute = dir.File("absolute.ini");
    fs::create_symlink(dir.File("real/Vintrel.ini"), absolute);
    std::string error;
    // After the loop the real file holds "chain.ini", the last content written through to it; the
    // append through the absolute link adds after that.
    ASSERT_TRUE(AppendFileAtomic(absolute, "+more", error)) << error;
    EXPECT_EQ(test::Slurp(dir.File("real/Vintrel.ini")), "chain.ini+more");
    EXPECT_TRUE(IsSameFile(absolute, dir.File("real/Vintrel.ini")));
    EXPECT_FALSE(IsSameFile(absolute, dir.File("real/new.ini")));
    // Only the two targets are in the real folder, so no write or append left a temporary file
    // beside them.
    EXPECT_EQ(Entries(dir.File("real")), (std::set<std::string>{"Vintrel.ini", "new.ini"}));

    // The link points to itself, so resolving it cannot end; the save fails and its error is the
    // system's text for too many link levels.
    fs::create_symlink("loop.ini", dir.File("loop.ini"));
    EXPECT_FALSE(Save(dir.File("loop.ini"), "x", error));
    EXPECT_EQ(error, "Too many levels of symbolic links");
}

TEST(SaveFile, DevicesAndFifosAreWrittenIntoOtherKindsRefused) {
    test::TempDir dir;
    std::string error;
    // /dev/null takes the bytes and stays the device it was, also when appended to.
    ASSERT_TRUE(Save("/dev/null", "gone", error)) << error;
    ASSERT_TRUE(AppendFileAtomic("/dev/null", "gone", error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // IsWrittenInPlace is true for the character device, which fits the save writing into it
    // instead of replacing it.
    EXPECT_TRUE(IsWrittenInPlace("/dev/null"));

    // A FIFO streams to its reader, in order, and stays a FIFO; nothing is made beside it.
    std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits for a reader, so the reader runs on its own thread before
    // the save starts.
    std::thread reader([&] { received = test::Slurp(fifo); });
    // One MiB is more than a pipe's buffer holds, so the writes can only finish while the reader
    // drains the pipe.
    std::string big(1 << 20, 'p');
    {
        SaveFile file(fifo);
        ASSERT_TRUE(file.Open()) << file.Error();
        // The FIFO is written in place, so no replacement file is made beside it.
        EXPECT_TRUE(file.WritesInPlace());
        ASSERT_TRUE(file.Write("head-"));
        ASSERT_TRUE(file.Write(big));
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    reader.join();
    EXPECT_EQ(received, "head-" + big);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"pipe"});
    EXPECT_TRUE(fs::is_fifo(fifo));

    // What cannot be written into is refused, and left as it was.
    std::string socketPath = dir.File("sock");
    // Binding a Unix socket leaves a socket node at socketPath, which the save must refuse rather
    // than replace.
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf cuts the path to sun_path's size and always terminates it.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        std::string path;
        std::string reason;
    } refused[] = {
        {socketPath, "is a socket, not a file that can be written"},
        {dir.Path(), "Is a directory"},
        {dir.File("missing/labels.pdf"), "No such file or directory"},
        {"", "No such file or directory"},
    };
    // The empty path fails with the same text as a missing folder.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(Save(c.path, "x", error));
        EXPECT_EQ(error, c.reason);
    }
    ::close(sock);
    // The socket node stays after close, and the listing shows that the refused saves made nothing
    // beside it.
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"pipe", "sock"}));
}

TEST(SaveFile, AppendCopiesTheOldFileInPieces) {
    test::TempDir dir;
    std::string path = dir.File("site.rpt");
    std::string old;
    // Builds 1,000,000 bytes that step through byte values by 7, so zero bytes and every other
    // value appear many times; the appended copy must reproduce all of them.
    for (int i = 0; old.size() < 1'000'000; ++i) {
        old += char(i * 7);
    }
    test::Spit(path, old);
    // In Append mode the committed file is the old content followed by what was written.
    SaveFile file(path, SaveFile::Mode::Append);
    ASSERT_TRUE(file.Write("report"));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(test::Slurp(path), old + "report");

    std::string fresh = dir.File("new.rpt");
    std::string error;
    // Appending to a file that does not exist yet creates it with just the new bytes.
    ASSERT_TRUE(AppendFileAtomic(fresh, "first", error)) << error;
    EXPECT_EQ(test::Slurp(fresh), "first");
}

TEST(SaveFile, AReadOnlyFileIsNotReplaced) {
    // Root ignores permission bits, so the refusal can only be seen as another user.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write every file";
    }
    test::TempDir dir;
    std::string path = dir.File("locked.prj");
    test::Spit(path, "locked");
    ::chmod(path.c_str(), 0444);
    std::string error;
    EXPECT_FALSE(Save(path, "new", error));
    // The read-only mode refuses the save, and the file keeps its content.
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(test::Slurp(path), "locked");
}

namespace vintrel {
namespace {

TEST(ReadFile, TakesOnlyRegularFilesWithoutWaitingOrGrowing) {
    test::TempDir dir;
    test::Spit(dir.File("ok.prj"), "text");
    ASSERT_EQ(::mkfifo(dir.File("fifo.prj").c_str(), 0600), 0);
    // A link to a character device that never ends. ReadFile must refuse it by its kind rather
    // than read until the end.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.prj"));
    std::filesystem::create_directory(dir.File("folder.prj"));
    {
        // A sparse file one byte over the limit costs no disk.
        std::ofstream big(dir.File("big.prj"), std::ios::binary);
        // Seeking to kMaxReadBytes and writing one byte makes the file kMaxReadBytes + 1 bytes
        // long, the smallest size over the limit.
        big.seekp(std::streamoff(kMaxReadBytes));
        big.put('x');
    }
    struct Case {
        const char* name;
        bool ok;
        const char* reason;
    } cases[] = {
        {"ok.prj", true, ""},
        {"fifo.prj", false, "is a FIFO, not a file"},  // no writer: must not wait for one
        {"zero.prj", false, "is a device, not a file"},
        {"folder.prj", false, "Is a directory"},
        {"big.prj", false, "is larger than 64 MB"},
        {"missing.prj", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        // bytes starts non-empty, so the check below shows that a failed read clears it.
        std::string bytes = "old", error;
        EXPECT_EQ(ReadFile(dir.File(c.name), bytes, error), c.ok) << c.name;
        // rfind at position 0 only matches at the start, so this checks that error begins with the
        // reason. The ok case's empty reason matches any error.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
        if (!c.ok) {
            EXPECT_TRUE(bytes.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace vintrel
