#pragma once
// The main window's size and place. A resizable window (setting Resizable) opens at the size
// it had when it was last closed; any other window at 640 x 480 and never records its size.
// Either way it opens centred on the screen. Sizes are in pixels and measure the window itself,
// without the frame the window manager draws around it, so that a size read at closing opens
// the same window again.

namespace vintrel {

struct AppSettings;

struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 640;
    int height = 480;
    bool sizable = false;  // a sizing border; there is never a maximize box

    // From the settings in memory (WindowX and WindowY are the stored values only when
    // Resizable was set at start-up). A size of zero or less, which no window can have, opens
    // at 640 x 480 instead.
    static WindowGeometry AtStart(const AppSettings& settings, int screenWidth, int screenHeight);
};

// The window is closing: a resizable window's size becomes WindowX and WindowY (in memory;
// written at exit). A fixed window changes nothing.
void RememberWindowSize(AppSettings& settings, int width, int height);

}  // namespace vintrel
