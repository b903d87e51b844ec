/*
 * Reads a project while the reader's own messages are collected in a CollectingReporter. It then
 * acts on any damage recorded by the read according to OnDamage: the damage is left to the caller,
 * issued as warnings, or turned into a one-line refusal. DamageLines gives the per-problem form
 * used for the warnings. The refusal names at most kNamedInRefusal problems and counts the rest.
 */
#include "batch/ProjectReading.h"

#include "batch/BatchCommand.h"
#include "batch/ProjectWarnings.h"
#include "platform/Reporter.h"

namespace vintrel::batch {
namespace {

// A refusal names this many problems; the rest are counted ("show" lists them all).
constexpr size_t kNamedInRefusal = 2;

std::string Where(const ProjectDamage& d) {
    // Damage with a line number of 0 or less gets no prefix.
    return d.Line > 0 ? "line " + std::to_string(d.Line) + ": " : std::string();
}

}  // namespace

std::vector<std::string> DamageLines(const CSampleDoc& doc, const std::string& fileName) {
    std::vector<std::string> out;
    for (const ProjectDamage& d : doc.Damage()) {
        out.push_back(fileName + (d.Line > 0 ? " line " + std::to_string(d.Line) : "") + ": " +
                      ShownText(d.What));
    }
    return out;
}

int ReadProjectFile(const std::string& path, CSampleDoc& doc, OnDamage onDamage,
                    const std::string& refusalTail) {
    std::string error;
    CollectingReporter windowMessages;
    {
        // The block limits the ScopedReporter to the ReadProject call. The tool's own Warning and
        // Failure output below is issued after it ends.
        ScopedReporter keep(windowMessages);
        if (!doc.ReadProject(path, error)) {
            return Failure(error);
        }
    }
    const std::vector<ProjectDamage>& damage = doc.Damage();
    // Keep returns before any warning, including the no-container ones.
    if (onDamage == OnDamage::Keep) {
        return kExitOk;
    }
    if (damage.empty()) {
        for (const std::string& line : NoContainerWarnings(doc, path)) {
            Warning(line);
        }
        return kExitOk;
    }
    if (onDamage == OnDamage::Accept) {
        for (const std::string& line : DamageLines(doc, path)) {
            Warning(line + " (the project is damaged; going on with what was read)");
        }
        for (const std::string& line : NoContainerWarnings(doc, path)) {
            Warning(line);
        }
        return kExitOk;
    }
    std::string text = path + " is damaged: ";
    for (size_t i = 0; i < damage.size() && i < kNamedInRefusal; ++i) {
        text += (i > 0 ? "; " : "") + Where(damage[i]) + ShownText(damage[i].What);
    }
    if (damage.size() > kNamedInRefusal) {
        const size_t more = damage.size() - kNamedInRefusal;
        // With 5 problems, two are named and the tail reads "(and 3 more problems)". With 3
        // problems it reads "(and 1 more problem)".
        text += " (and " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s") + ")";
    }
    return Failure(text + "; " + refusalTail);
}

}  // namespace vintrel::batch
