#include "shell/WindowGeometry.h"

#include "project/AppSettings.h"

namespace vintrel {

WindowGeometry WindowGeometry::AtStart(const AppSettings& settings, int screenWidth,
                                       int screenHeight) {
    WindowGeometry g;
    g.sizable = settings.Resizable != 0;
    g.width = settings.WindowX;
    g.height = settings.WindowY;
    if (g.width <= 0 || g.height <= 0) {
        g.width = 640;
        g.height = 480;
    }
    // Integer division rounds toward zero, so a window wider than the screen starts a little
    // left of it, as it always did.
    g.left = (screenWidth - g.width) / 2;
    g.top = (screenHeight - g.height) / 2;
    return g;
}

void RememberWindowSize(AppSettings& settings, int width, int height) {
    if (settings.Resizable != 0) {
        settings.WindowX = width;
        settings.WindowY = height;
    }
}

}  // namespace vintrel
