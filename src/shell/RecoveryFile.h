#pragma once
// The recovery copy of a project with unsaved changes: written every two minutes while the
// window runs and when a signal (a logout, a closed terminal) ends it, never over the
// project itself. It lives in the settings folder as "Vintrel-recovery-PID.prj" (the
// project's bytes) with "Vintrel-recovery-PID.txt" beside it (which project, and when), so
// two windows keep two copies. The next start offers the copies whose program is no longer
// running; a save or a Discard removes them.

#include <string>
#include <vector>

namespace vintrel {

struct RecoveryCopy {
    std::string path;         // the recovery copy (.prj)
    std::string projectPath;  // the project it belongs to; empty for one never saved
    std::string written;      // when it was written, local time ("2026-12-16 05:30")
    long pid = 0;             // the program that wrote it
};

class RecoveryFile {
public:
    // folder: where the copies go (the settings folder); empty for none at all (settings in
    // memory), when every operation does nothing.
    RecoveryFile(std::string folder, long pid);

    const std::string& Path() const { return path_; }
    // Writes the copy of projectBytes for the project at projectPath (atomically, both
    // files). False with the reason in error.
    bool Write(const std::string& projectBytes, const std::string& projectPath, std::string& error);
    // Removes this program's copy, if there is one.
    void Remove();
    // A found copy becomes this program's own: renamed to this program's name, so it stays
    // until the project is saved or discarded, and the next write replaces it.
    bool TakeOver(const RecoveryCopy& copy);

    // The copies in folder left by programs that are not running (this one's own number
    // counts as not running: a new program has written none yet), oldest first.
    static std::vector<RecoveryCopy> Find(const std::string& folder);
    static void Discard(const RecoveryCopy& copy);

private:
    std::string folder_;
    std::string path_;
};

}  // namespace vintrel
