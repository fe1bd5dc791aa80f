#include "platform/display.h"

#include "platform/headless.h"
#include "platform/sdl_state.h"

#include <cstdio>

namespace plat {

namespace {
Point injectedMouse;
}

void injectMousePosition(int screenX, int screenY) { injectedMouse = {screenX, screenY}; }

std::vector<DisplayMode> displayModes() {
    std::vector<DisplayMode> modes;
    if (!sdl::ensureVideo()) return modes;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) break;
        int bits = SDL_BITSPERPIXEL(m.format);
        modes.push_back({m.w, m.h, bits == 24 ? 32 : bits});
    }
    return modes;
}

Point screenSize() {
    SDL_DisplayMode m;
    if (!sdl::ensureVideo() || SDL_GetCurrentDisplayMode(0, &m) != 0) return {1024, 768};
    return {m.w, m.h};
}

bool switchToFullscreen(const DisplayMode& mode) {
    SDL_Window* w = sdl::window();
    if (!w) return false;
    SDL_DisplayMode want{};
    want.w = mode.width;
    want.h = mode.height;
    SDL_DisplayMode closest;
    if (!SDL_GetClosestDisplayMode(0, &want, &closest) || closest.w != mode.width || closest.h != mode.height)
        return false;
    if (SDL_SetWindowDisplayMode(w, &closest) != 0) return false;
    if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
        std::fprintf(stderr, "Full-screen switch failed: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void restoreDesktopMode() {
    if (SDL_Window* w = sdl::window()) SDL_SetWindowFullscreen(w, 0);
}

bool setDesktopDepth(int) { return false; }

void showCursor(bool visible) {
    if (sdl::ensureVideo()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// SDL's global mouse state on X11 is refreshed only by raw input events, which pointer motion from
// the X test extension (remote desktops, automation) does not send: it would stay where it was.
// The window-relative state plus the window's position goes stale as soon as the window moves
// under a resting pointer (dragging it by its move button ran away), so on X11 the server is asked.
Point globalMousePosition() {
    if (headless()) return injectedMouse;
    Point p;
    if (sdl::queryX11Pointer(p)) return p;
    SDL_Window* over = SDL_GetMouseFocus();
    if (over && over == sdl::window()) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(over, &left, &top);
        SDL_GetMouseState(&p.x, &p.y);
        return {left + p.x, top + p.y};
    }
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

void beep() { std::fputc('\a', stderr); }

} // namespace plat
