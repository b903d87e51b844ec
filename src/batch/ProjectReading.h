#pragma once
// How the commands of vintrel-batch read a project. The reader's own messages are the
// window's boxes ("Sample Project: ...", "Analyte Group: Bad format"): they are kept back,
// and what the reader found wrong is said in the tool's words instead. A damaged project is
// refused in one line that names the file and the damage, unless the command shows it or
// was told to go on with what was read.

#include "project/CSampleDoc.h"

#include <string>
#include <vector>

namespace vintrel::batch {

enum class OnDamage {
    Refuse,  // one line on stderr, exit 1, nothing read is used
    Accept,  // each problem as a warning, and the command goes on with what was read
    Keep,    // the caller shows the damage itself (show)
};

// Reads path into doc. Returns kExitOk, or the exit status after saying why on stderr (a file
// that cannot be read, or a damaged one refused). refusalTail ends the refusal line
// ("nothing was printed").
int ReadProjectFile(const std::string& path, CSampleDoc& doc, OnDamage onDamage,
                    const std::string& refusalTail = "nothing was written");

// The damage of the last read, one line each, UTF-8: "FILE line N: what".
std::vector<std::string> DamageLines(const CSampleDoc& doc, const std::string& fileName);

}  // namespace vintrel::batch
