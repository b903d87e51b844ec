/*
 * Writes, finds, adopts and deletes recovery copies. Each copy is a .prj file of project bytes
 * paired with a .txt file of the same stem, holding Project=, Written= and Baseline= lines. Write
 * tries its candidate places in order and stops at the first where both files are stored, then
 * deletes this program's copies elsewhere. written_ and path_ record where the copies are, and
 * Remove, TakeOver and later writes rely on them. The static Find scans folders for copies whose
 * writer is no longer running.
 */
#include "shell/RecoveryFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {
namespace {

constexpr const char* kPrefix = "Vintrel-recovery-";

// For example, pid 42 hidden gives ".Vintrel-recovery-42.prj".
std::string CopyName(long pid, bool hidden) {
    return std::string(hidden ? "." : "") + kPrefix + std::to_string(pid) + ".prj";
}

std::string InfoPath(const std::string& copyPath) {
    // Drops the last four characters, the ".prj", so "x/.Vintrel-recovery-42.prj" pairs with
    // "x/.Vintrel-recovery-42.txt".
    return copyPath.substr(0, copyPath.size() - 4) + ".txt";
}

// A bare name gives "." and a file at the root gives "/".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Running(long pid) {
    // Signal 0 only tests whether the process exists. EPERM means it exists but belongs to another
    // user, so it still counts as running.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string BaselineLine(const FileStamp& stamp) {
    std::ostringstream line;
    line << "Baseline=" << (stamp.exists ? 1 : 0);
    if (stamp.exists) {
        line << ' ' << stamp.device << ' ' << stamp.inode << ' ' << stamp.size << ' '
             << stamp.mtimeNs << ' ' << stamp.hash;
    }
    return line.str();
}

// A leading 0 gives an empty stamp. A leading 1 must be followed by device, inode, size, mtimeNs
// and hash. Anything else, including empty text (exists stays -1), returns false and leaves stamp
// unchanged.
bool ParseBaseline(const std::string& text, FileStamp& stamp) {
    std::istringstream in(text);
    int exists = -1;
    in >> exists;
    if (exists == 0 && !in.fail()) {
        stamp = FileStamp();
        return true;
    }
    FileStamp read;
    read.exists = true;
    in >> read.device >> read.inode >> read.size >> read.mtimeNs >> read.hash;
    if (exists != 1 || in.fail()) {
        return false;
    }
    stamp = read;
    return true;
}

// A folder of this user's own: a real folder (not a link), owned by us, that nobody else may
// enter. A folder in /tmp with that name made by another user is not used.
bool IsOwnPrivateFolder(const std::string& folder) {
    struct stat st {};
    // The 077 mask covers every group and other permission bit; all of them must be clear.
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

RecoveryFile::RecoveryFile(std::string folder, long pid)
    : folder_(std::move(folder)), pid_(pid), tempFolder_(DefaultTemporaryFolder()) {
    if (!folder_.empty()) {
        path_ = folder_ + "/" + CopyName(pid_, false);
    }
    writer_ = [](const std::string& path, const std::string& bytes, std::string& error) {
        return WriteFileAtomic(path, bytes, error);
    };
}

std::string RecoveryFile::DefaultTemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only when it is absolute. The effective uid makes the folder per user, for
    // example uid 1000 gives "/tmp/vintrel-recovery-1000".
    std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    return base + "/vintrel-recovery-" + std::to_string(long(::geteuid()));
}

bool RecoveryFile::WriteAt(const std::string& copyPath, const std::string& info,
                           const std::string& bytes, std::string& error) {
    // The .txt is written before the .prj. If either write fails, the .txt is deleted so no
    // description is left for a copy that failed.
    if (writer_(InfoPath(copyPath), info, error) && writer_(copyPath, bytes, error)) {
        return true;
    }
    ::unlink(InfoPath(copyPath).c_str());  // no description of a copy that is not there
    return false;
}

bool RecoveryFile::Write(const std::string& projectBytes, const std::string& projectPath,
                         const FileStamp& baseline, std::string& error) {
    if (folder_.empty()) {
        return true;
    }
    // The project path is a line of its own: a path holding a line break is not kept.
    const bool pathFits = projectPath.find_first_of("\r\n") == std::string::npos;
    // Without a usable project path, no Baseline line is written and there is no hidden place
    // beside the project.
    std::string project = pathFits ? projectPath : std::string();
    const std::string info = "Project=" + project + "\nWritten=" + Now() + "\n" +
                             (project.empty() ? std::string() : BaselineLine(baseline) + "\n");

    // Places in the order they are tried: settings folder, hidden beside the project, then the
    // temporary folder.
    std::vector<std::string> places{folder_ + "/" + CopyName(pid_, false)};
    if (!project.empty()) {
        places.push_back(FolderOf(project) + "/" + CopyName(pid_, true));
    }
    if (!tempFolder_.empty()) {
        places.push_back(tempFolder_ + "/" + CopyName(pid_, false));
    }
    std::string reasons;
    for (const std::string& place : places) {
        // The temporary folder is made on demand with mode 0700, and an existing one is accepted
        // only if it passes IsOwnPrivateFolder.
        if (place.rfind(tempFolder_ + "/", 0) == 0) {
            ::mkdir(tempFolder_.c_str(), 0700);
            if (!IsOwnPrivateFolder(tempFolder_)) {
                reasons += (reasons.empty() ? "" : "; ") + tempFolder_ +
                           ": not a folder of this user's own";
                continue;
            }
        }
        std::string why;
        if (!WriteAt(place, info, projectBytes, why)) {
            reasons += (reasons.empty() ? "" : "; ") + FolderOf(place) + ": " + why;
            continue;
        }
        // One copy only: the ones left elsewhere by an earlier write are older.
        for (const std::string& old : written_) {
            if (old != place) {
                ::unlink(old.c_str());
                ::unlink(InfoPath(old).c_str());
            }
        }
        // After this, written_ holds just the one place that was written.
        written_.assign(1, place);
        path_ = place;
        return true;
    }
    // Every place failed; error lists each folder's reason, joined by "; ".
    error = reasons;
    return false;
}

void RecoveryFile::Remove() {
    if (folder_.empty()) {
        return;
    }
    // path_ is added as well, so the default settings-folder place is deleted even when written_
    // is empty.
    std::vector<std::string> paths = written_;
    paths.push_back(path_);
    for (const std::string& path : paths) {
        ::unlink(path.c_str());
        ::unlink(InfoPath(path).c_str());
    }
    written_.clear();
}

bool RecoveryFile::TakeOver(const RecoveryCopy& copy) {
    if (folder_.empty()) {
        return true;
    }
    const std::string name = std::filesystem::path(copy.path).filename().string();
    // The new name keeps the found copy's hidden dot, so a hidden copy beside a project stays
    // hidden under this program's number.
    const std::string own = FolderOf(copy.path) + "/" + CopyName(pid_, !name.empty() && name[0] == '.');
    // If the copy already has this program's name, no rename is needed. If either rename fails,
    // the adoption is refused.
    if (copy.path != own && (std::rename(copy.path.c_str(), own.c_str()) != 0 ||
                             std::rename(InfoPath(copy.path).c_str(), InfoPath(own).c_str()) != 0)) {
        return false;
    }
    // Recording it here lets the next Write or Remove delete it.
    written_.push_back(own);
    path_ = own;
    return true;
}

std::vector<RecoveryCopy> RecoveryFile::Find(const std::string& folder) {
    return Find(std::vector<std::string>{folder});
}

std::vector<RecoveryCopy> RecoveryFile::Find(const std::vector<std::string>& folders) {
    std::vector<RecoveryCopy> found;
    std::vector<std::pair<uint64_t, uint64_t>> seen;  // a folder named twice is read once
    for (const std::string& folder : folders) {
        struct stat st {};
        // Folders are compared by device and inode, so one folder reached by two paths is read
        // once.
        if (folder.empty() || ::stat(folder.c_str(), &st) != 0 ||
            std::find(seen.begin(), seen.end(), std::pair{uint64_t(st.st_dev), uint64_t(st.st_ino)}) !=
                seen.end()) {
            continue;
        }
        seen.emplace_back(uint64_t(st.st_dev), uint64_t(st.st_ino));
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            const std::string prefix = kPrefix;
            const size_t start = !name.empty() && name[0] == '.' ? 1 : 0;
            // The name must be an optional dot, the prefix, at least one character, and ".prj".
            if (name.compare(start, prefix.size(), prefix) != 0 ||
                name.size() <= start + prefix.size() + 4 || name.substr(name.size() - 4) != ".prj") {
                continue;
            }
            std::string digits =
                name.substr(start + prefix.size(), name.size() - start - prefix.size() - 4);
            // At most nine digits, so std::stol cannot overflow.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
                digits.size() > 9) {
                continue;
            }
            RecoveryCopy copy;
            copy.pid = std::stol(digits);
            if (copy.pid != long(::getpid()) && Running(copy.pid)) {
                continue;  // another window's, still at work
            }
            copy.path = folder + "/" + name;
            // A hidden copy beside a shared project may be a colleague's: only this user's.
            struct stat own {};
            if (start == 1 && (::stat(copy.path.c_str(), &own) != 0 || own.st_uid != ::geteuid())) {
                continue;
            }
            std::string info, error;
            bool hasBaseline = false;
            if (ReadFile(InfoPath(copy.path), info, error)) {
                for (const std::string& line : SplitTextModeLines(info)) {
                    if (line.rfind("Project=", 0) == 0) {
                        copy.projectPath = line.substr(8);
                    } else if (line.rfind("Written=", 0) == 0) {
                        copy.written = line.substr(8);
                    } else if (line.rfind("Baseline=", 0) == 0) {
                        hasBaseline = ParseBaseline(line.substr(9), copy.baseline);
                    }
                }
            }
            if (!hasBaseline) {
                copy.baseline = FileStamp();
                copy.baseline.exists = true;
                copy.baseline.size = -1;  // matches no file
            }
            found.push_back(std::move(copy));
        }
    }
    // The Written text has the form "%Y-%m-%d %H:%M", so string order is time order. Ties are
    // ordered by path, and copies with no info file (empty written) come first.
    std::sort(found.begin(), found.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return found;
}

void RecoveryFile::Discard(const RecoveryCopy& copy) {
    ::unlink(copy.path.c_str());
    ::unlink(InfoPath(copy.path).c_str());
}

}  // namespace vintrel
