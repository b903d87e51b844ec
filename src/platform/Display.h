#pragma once
// Whether there is a display to show windows on, decided here for both programs. Qt aborts
// when its platform plugin finds no display, so a program asks before it starts Qt, and the
// window asks the platform Qt started on before it shows a box.

#include <string_view>

namespace vintrel {

// Whether Qt, started now, finds a platform: QT_QPA_PLATFORM chooses one, or DISPLAY or
// WAYLAND_DISPLAY names a display for the default one. An empty variable counts as unset.
bool QtPlatformAvailable();

// Whether a Qt platform (QGuiApplication::platformName()) shows windows to a person:
// offscreen and minimal draw into memory only.
bool IsDisplayPlatform(std::string_view qtPlatform);

}  // namespace vintrel
