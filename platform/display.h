// Display modes, full-screen switching, the cursor and the screen.
#pragma once

#include <vector>

namespace plat {

struct DisplayMode {
    int width = 0, height = 0, bitsPerPixel = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct Point {
    int x = 0, y = 0;
};

// The display's modes in enumeration order, once per refresh rate; 24 bits are reported as 32.
std::vector<DisplayMode> displayModes();
// Current size of the screen (the full-screen mode while one is set).
Point screenSize();
// Sets the window full screen in the given mode; false when the display refused it.
bool switchToFullscreen(const DisplayMode& mode);
void restoreDesktopMode();
// Linux desktops keep their colour depth: always false.
bool setDesktopDepth(int bits);
void showCursor(bool visible);
// The cursor in screen pixels.
Point globalMousePosition();
void beep();

} // namespace plat
