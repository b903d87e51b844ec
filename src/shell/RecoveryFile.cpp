#include "shell/RecoveryFile.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <signal.h>
#include <unistd.h>

namespace vintrel {
namespace {

constexpr const char* kPrefix = "Vintrel-recovery-";

std::string CopyPath(const std::string& folder, long pid) {
    return folder + "/" + kPrefix + std::to_string(pid) + ".prj";
}

std::string InfoPath(const std::string& copyPath) {
    return copyPath.substr(0, copyPath.size() - 4) + ".txt";
}

bool Running(long pid) {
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

}  // namespace

RecoveryFile::RecoveryFile(std::string folder, long pid) : folder_(std::move(folder)) {
    if (!folder_.empty()) {
        path_ = CopyPath(folder_, pid);
    }
}

bool RecoveryFile::Write(const std::string& projectBytes, const std::string& projectPath,
                         std::string& error) {
    if (path_.empty()) {
        return true;
    }
    // The project path is a line of its own: a path holding a line break is not kept.
    std::string project =
        projectPath.find_first_of("\r\n") == std::string::npos ? projectPath : std::string();
    return WriteFileAtomic(InfoPath(path_), "Project=" + project + "\nWritten=" + Now() + "\n",
                           error) &&
           WriteFileAtomic(path_, projectBytes, error);
}

void RecoveryFile::Remove() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        ::unlink(InfoPath(path_).c_str());
    }
}

bool RecoveryFile::TakeOver(const RecoveryCopy& copy) {
    if (path_.empty() || copy.path == path_) {
        return true;
    }
    return std::rename(copy.path.c_str(), path_.c_str()) == 0 &&
           std::rename(InfoPath(copy.path).c_str(), InfoPath(path_).c_str()) == 0;
}

std::vector<RecoveryCopy> RecoveryFile::Find(const std::string& folder) {
    std::vector<RecoveryCopy> found;
    if (folder.empty()) {
        return found;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        const std::string prefix = kPrefix;
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4 ||
            name.substr(name.size() - 4) != ".prj") {
            continue;
        }
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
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
        std::string info, error;
        if (ReadFile(InfoPath(copy.path), info, error)) {
            for (const std::string& line : SplitTextModeLines(info)) {
                if (line.rfind("Project=", 0) == 0) {
                    copy.projectPath = line.substr(8);
                } else if (line.rfind("Written=", 0) == 0) {
                    copy.written = line.substr(8);
                }
            }
        }
        found.push_back(std::move(copy));
    }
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
