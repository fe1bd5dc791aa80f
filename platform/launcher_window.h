// The install launcher's window: a fixed-size, centred window that shows a finished picture
// and reports the few inputs the launcher reacts to. Separate from the game's GL window.
#pragma once

#include "platform/launcher_image.h"

#include <optional>
#include <string>

struct SDL_Window;

namespace plat {

enum class LauncherKey { Other, Tab, Enter, Space, Escape, Up, Down };

struct LauncherEvent {
    enum class Kind { None, Close, Redraw, MouseMove, MouseDown, MouseUp, MouseLeave, Key };
    Kind kind = Kind::None;
    int x = 0, y = 0; // client position for mouse events
    int button = 0;   // 1 left, 2 right, 3 any other
    LauncherKey key = LauncherKey::Other;
    bool shift = false;
};

class LauncherWindow {
public:
    LauncherWindow() = default;
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;
    ~LauncherWindow();

    // Opens a window of the given client size, centred on the screen, not resizable.
    // On failure error() says why.
    bool open(const std::string& titleUtf8, int clientWidth, int clientHeight);
    void close();
    const std::string& error() const { return lastError; }

    // Shows the picture in the client area (drawn at 0,0, clipped to the window).
    void present(const Image& picture);

    // Blocks until an event the launcher knows arrives.
    LauncherEvent waitEvent();
    // Takes a waiting event without blocking; false when none is waiting.
    bool pollEvent(LauncherEvent& out);

private:
    SDL_Window* window = nullptr;
    std::string lastError;
};

// Queues a left-button press and release at a client position, read like real input.
void postLauncherClick(int x, int y);
// Queues a request to close the window, as the window's close button sends.
void postLauncherClose();

// Reads a BMP file (any depth SDL can read) into a picture; on failure error says why.
std::optional<Image> loadBmp(const std::string& path, std::string& error);

} // namespace plat
