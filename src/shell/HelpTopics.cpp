/*
 * Maps F1 requests to anchors in the user guide using two constant tables: tab numbers to anchors,
 * and window class names to anchors. HelpAnchorForWindow strips any namespace from each class name
 * and tries the names in the order given. HelpAnchors lists every anchor once, tab anchors first.
 */
#include "shell/HelpTopics.h"

#include <algorithm>
#include <string_view>

namespace vintrel {
namespace {

// One row of the lookup. Several classes may share an anchor.
struct WindowTopic {
    std::string_view className;
    std::string_view anchor;
};

// The dialogs a user meets, by the class of their window. Qt's own preview dialog is named
// here too: Print Preview is ours in all but its class.
constexpr WindowTopic kWindowTopics[] = {
    {"CLabelPrintDialog", "printing"},
    {"CalibrationDialog", "calibration"},
    {"PrinterSetupDialog", "print-setup"},
    {"QPrintPreviewDialog", "print-preview"},
    {"CustodyDialog", "custody"},
    {"OptionsSheet", "options"},
    {"EditGroupDialog", "edit-groups"},
    {"SampleDialog", "edit-groups"},
    {"AnalyteDialog", "edit-groups"},
    {"SelectGroupDialog", "groups"},
    {"GroupDialog", "groups"},
    {"FindReplaceDialog", "find-replace"},
    {"InputErrorDialog", "tables"},
};

constexpr std::string_view kTabTopics[] = {"project", "samples", "analyses", "preview"};

}  // namespace

std::string HelpAnchorForTab(int page) {
    // Pages count from 1, so page 2 gives "samples"; 0 and 5 give empty.
    if (page < 1 || page > static_cast<int>(std::size(kTabTopics))) {
        return {};
    }
    return std::string(kTabTopics[page - 1]);
}

std::string HelpAnchorForWindow(const std::vector<std::string>& classNames) {
    // The caller's order rules, not the table's, so the most derived class with a section wins.
    for (const std::string& name : classNames) {
        std::string_view bare = name;
        // "vintrel::OptionsSheet" becomes "OptionsSheet"; a name without "::" is used whole.
        if (size_t colons = bare.rfind("::"); colons != std::string_view::npos) {
            bare.remove_prefix(colons + 2);
        }
        for (const WindowTopic& topic : kWindowTopics) {
            if (topic.className == bare) {
                return std::string(topic.anchor);
            }
        }
    }
    return {};
}

std::vector<std::string> HelpAnchors() {
    std::vector<std::string> anchors;
    for (std::string_view a : kTabTopics) {
        anchors.emplace_back(a);
    }
    for (const WindowTopic& topic : kWindowTopics) {
        // The linear search removes repeats, so "edit-groups", named by three classes, appears
        // once.
        if (std::find(anchors.begin(), anchors.end(), topic.anchor) == anchors.end()) {
            anchors.emplace_back(topic.anchor);
        }
    }
    return anchors;
}

}  // namespace vintrel
