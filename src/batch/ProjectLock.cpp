/*
 * Takes the lock on a file before running a command's body. While another writer holds the lock,
 * it prints a waiting line on stderr. If the wait runs out, it refuses through Failure without
 * running the body.
 */
#include "batch/ProjectLock.h"

#include "batch/BatchCommand.h"
#include "platform/FileLock.h"

#include <cstdio>

namespace vintrel::batch {

int WithFileLocked(const std::string& path, const std::string& refusalTail,
                   const std::function<int()>& body) {
    FileLock lock(path);
    LockWait wait;
    wait.waitMs = kLockWaitMs;
    int nextLineMs = 0;
    wait.progress = [&](const std::string& holder, int waitedMs) {
        // One line at first, then one every five seconds: enough to tell a stuck script.
        if (waitedMs >= nextLineMs) {
            std::fprintf(stderr, "vintrel-batch: waiting for %s: %s is writing it\n",
                         path.c_str(), holder.c_str());
            // The first call prints at once. A call at 5200 ms prints again and moves the next
            // line to 10200 ms.
            nextLineMs = waitedMs + 5000;
        }
    };
    if (!lock.Acquire(wait)) {
        // With kLockWaitMs at 30000 the refusal says "for 30 seconds".
        return Failure(path + ": " + lock.Error() + " for " + std::to_string(kLockWaitMs / 1000) +
                       " seconds; " + refusalTail);
    }
    return body();
}

}  // namespace vintrel::batch
