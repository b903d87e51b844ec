#pragma once
// Runs a program and captures its exit status, stdout and stderr (whole-program tests).

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/Files.h"
#include "support/TempDir.h"

namespace vintrel::test {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline ProcessResult RunProcess(const std::vector<std::string>& argv,
                                const std::vector<std::string>& extraEnv = {}) {
    TempDir capture;
    std::string outPath = capture.File("out"), errPath = capture.File("err");
    ProcessResult result;
    pid_t pid = fork();
    if (pid == 0) {
        FILE* o = std::freopen(outPath.c_str(), "w", stdout);
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        (void)o, (void)e;
        for (const auto& kv : extraEnv) {
            if (kv.find('=') == std::string::npos) {
                unsetenv(kv.c_str());  // a bare name: the variable is not there at all
            } else {
                putenv(const_cast<char*>(kv.c_str()));
            }
        }
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

}  // namespace vintrel::test
