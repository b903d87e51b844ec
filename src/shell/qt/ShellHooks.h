#pragma once
// The dialogs the Tools menu opens are built beside their layers; they plug in here so the
// main window does not depend on them. A hook that is not set leaves its command showing a
// short "not available" message. Each hook answers true when the user confirmed (OK).

#include "groups/GroupKind.h"

#include <functional>

class QWidget;

namespace vintrel {

class GroupLibrary;
struct AppSettings;

struct ShellHooks {
    // Edit Sample Group (kind SampleLibrary) and Edit Analysis Group (AnalyteLibrary), modal,
    // owned by parent. After OK the pages look their remembered groups up again.
    std::function<bool(QWidget* parent, GroupKind kind, GroupLibrary& library)> editGroup;
    // The Options sheet, modal. After OK the settings are written and both libraries are
    // reloaded, samples first.
    std::function<bool(QWidget* parent, AppSettings& settings)> options;
};

// The hooks of this process (set them before the main window opens, e.g. in main()).
ShellHooks& Hooks();

}  // namespace vintrel
