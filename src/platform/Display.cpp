/*
 * Reads the environment and Qt's platform name to decide whether windows can be shown.
 */
#include "platform/Display.h"

#include <cstdlib>

namespace vintrel {

bool QtPlatformAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

bool IsDisplayPlatform(std::string_view qtPlatform) {
    // Any other name, including an empty one, counts as a display.
    return qtPlatform != "offscreen" && qtPlatform != "minimal";
}

}  // namespace vintrel
