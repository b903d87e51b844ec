#pragma once
// The recovery copy of a project with unsaved changes: written every two minutes while the
// window runs and when a signal (a logout, a closed terminal) ends it, never over the
// project itself. It lives in the settings folder as "Vintrel-recovery-PID.prj" (the
// project's bytes) with "Vintrel-recovery-PID.txt" beside it (which project, when, and what
// the project file was when the window last read or saved it), so two windows keep two
// copies. Where the settings folder cannot take it (a full disk, a read-only home) it goes
// beside the project as a hidden ".Vintrel-recovery-PID.prj", else into a folder of this
// user's own in the temporary folder. The next start offers the copies, wherever they are,
// whose program is no longer running; a save or a Discard removes them.

#include "platform/FileIo.h"

#include <functional>
#include <string>
#include <vector>

namespace vintrel {

struct RecoveryCopy {
    std::string path;         // the recovery copy (.prj)
    std::string projectPath;  // the project it belongs to; empty for one never saved
    std::string written;      // when it was written, local time ("2026-12-16 05:30")
    long pid = 0;             // the program that wrote it
    // The project file as the window last read or saved it: a save of the recovered project
    // asks when the file is other than this now. A copy that does not say (written by an
    // older version) has a baseline that never matches, so the save always asks.
    FileStamp baseline;
};

class RecoveryFile {
public:
    using Writer =
        std::function<bool(const std::string& path, const std::string& bytes, std::string& error)>;

    // folder: where the copies go first (the settings folder); empty for none at all
    // (settings in memory), when every operation does nothing.
    RecoveryFile(std::string folder, long pid);

    // Where the last copy went; before the first, where it goes first.
    const std::string& Path() const { return path_; }
    // Writes the copy of projectBytes for the project at projectPath, whose file was as
    // baseline says when the window last read or saved it: in the settings folder, else
    // beside the project (hidden), else in the temporary folder; a copy this program left
    // in another of those places is removed. False with the reason of each place in error.
    bool Write(const std::string& projectBytes, const std::string& projectPath,
               const FileStamp& baseline, std::string& error);
    // Removes this program's copies, wherever they went.
    void Remove();
    // A found copy becomes this program's own: renamed to this program's name in its folder,
    // so it stays until the project is saved or discarded, and the next write replaces it.
    bool TakeOver(const RecoveryCopy& copy);

    // The third place (this user's folder under $TMPDIR or /tmp by default).
    void SetTemporaryFolder(std::string folder) { tempFolder_ = std::move(folder); }
    const std::string& TemporaryFolder() const { return tempFolder_; }
    // What writes a file (WriteFileAtomic); tests put a full disk in its place.
    void SetWriter(Writer writer) { writer_ = std::move(writer); }

    // The copies in folder left by programs that are not running (this one's own number
    // counts as not running: a new program has written none yet), oldest first; hidden
    // copies (".Vintrel-recovery-PID.prj") are found too.
    static std::vector<RecoveryCopy> Find(const std::string& folder);
    // The same for several folders (the settings folder, the folders of recent projects, the
    // temporary one), each copy once.
    static std::vector<RecoveryCopy> Find(const std::vector<std::string>& folders);
    static void Discard(const RecoveryCopy& copy);
    // This user's folder for recovery copies under $TMPDIR (or /tmp).
    static std::string DefaultTemporaryFolder();

private:
    bool WriteAt(const std::string& copyPath, const std::string& info, const std::string& bytes,
                 std::string& error);

    std::string folder_;
    long pid_;
    std::string path_;
    std::string tempFolder_;
    std::vector<std::string> written_;  // copies of this program's, wherever they went
    Writer writer_;
};

}  // namespace vintrel
