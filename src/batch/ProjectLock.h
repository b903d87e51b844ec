#pragma once
// The lock a command holds on a file it reads, changes and writes back (a project it imports
// into, a file it makes), so that two commands, or a command and the window, never replace
// each other's work: the second waits, then reads the file as the first left it.

#include <functional>
#include <string>

namespace vintrel::batch {

// How long a command waits for another writer before it refuses.
inline constexpr int kLockWaitMs = 30000;

// Runs body while this program holds the lock on path and returns its exit status. While it
// waits it says so on stderr about every few seconds; when the lock stays with another
// writer for kLockWaitMs it refuses in one line naming that writer, ending with refusalTail
// ("nothing was imported"), and returns kExitFailure without running body.
int WithFileLocked(const std::string& path, const std::string& refusalTail,
                   const std::function<int()>& body);

}  // namespace vintrel::batch
