/*
 * Shows finished pictures in an SDL window and turns SDL's events into the few kinds the launcher
 * handles. An event goes through sdl::decode, then translate, and both waitEvent and pollEvent
 * skip whatever comes out as None. present copies a picture to the window's surface and does
 * nothing until open has succeeded. The post functions put synthetic events into the same SDL
 * queue, so they take the path of real input. loadBmp stands apart and needs no window.
 */
#include "platform/launcher_window.h"

#include "platform/sdl_events.h"
#include "platform/sdl_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

// Both Enter keys give the same result, and a key without a meaning here still arrives as Other
// rather than being dropped.
LauncherKey keyFrom(SDL_Keycode code) {
    switch (code) {
    case SDLK_TAB:
        return LauncherKey::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return LauncherKey::Enter;
    case SDLK_SPACE:
        return LauncherKey::Space;
    case SDLK_ESCAPE:
        return LauncherKey::Escape;
    case SDLK_UP:
        return LauncherKey::Up;
    case SDLK_DOWN:
        return LauncherKey::Down;
    default:
        return LauncherKey::Other;
    }
}

// The launcher's event for an SDL event, or Kind::None for events it ignores.
LauncherEvent translate(const SDL_Event& e) {
    const sdl::InputEvent in = sdl::decode(e);
    LauncherEvent out;
    using Kind = LauncherEvent::Kind;
    using sdl::EventKind;
    switch (in.kind) {
    case EventKind::Close:
        out.kind = Kind::Close;
        break;
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
        out.kind = in.kind == EventKind::MouseMove   ? Kind::MouseMove
                   : in.kind == EventKind::MouseDown ? Kind::MouseDown
                                                     : Kind::MouseUp;
        out.x = in.x;
        out.y = in.y;
        out.button = in.button;
        break;
    case EventKind::KeyDown:
        out.kind = Kind::Key;
        out.key = keyFrom(in.keycode);
        out.shift = in.shift;
        break;
    case EventKind::PointerLeft:
    case EventKind::FocusLost:
        out.kind = Kind::MouseLeave;
        break;
    case EventKind::Exposed:
    case EventKind::Restored:
    case EventKind::Resized:
        out.kind = Kind::Redraw;
        break;
    default:
        break;
    }
    return out;
}

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

} // namespace

LauncherWindow::~LauncherWindow() { close(); }

bool LauncherWindow::open(const std::string& titleUtf8, int clientWidth, int clientHeight) {
    // A second call keeps the existing window; its title and size arguments are then ignored.
    if (window) return true;
    if (!sdl::ensureVideo()) {
        lastError = SDL_GetError();
        return false;
    }
    window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                              clientHeight, SDL_WINDOW_SHOWN);
    if (!window) lastError = SDL_GetError();
    return window != nullptr;
}

void LauncherWindow::close() {
    if (window) SDL_DestroyWindow(window);
    // Cleared so that the destructor after an explicit close destroys nothing twice, and open can
    // create a new window.
    window = nullptr;
}

void LauncherWindow::present(const Image& picture) {
    if (!window || picture.width <= 0 || picture.height <= 0) return;
    // Fetched anew for each picture, since SDL invalidates the surface when the window is resized;
    // it belongs to the window and is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    // Wraps the picture's own memory without copying it; the blit only reads from it, hence the
    // const_cast.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // SDL blends surfaces with an alpha channel by default; without this, pixels of alpha 0 would
    // leave the old window content showing.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
}

LauncherEvent LauncherWindow::waitEvent() {
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        LauncherEvent out = translate(e);
        if (out.kind != LauncherEvent::Kind::None) return out;
    }
    // The event queue itself failed: nothing more will arrive, so ask to close.
    LauncherEvent closing;
    closing.kind = LauncherEvent::Kind::Close;
    return closing;
}

bool LauncherWindow::pollEvent(LauncherEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Skipped events overwrite out as well, so it can hold None when the queue runs dry.
        out = translate(e);
        if (out.kind != LauncherEvent::Kind::None) return true;
    }
    return false;
}

void postLauncherClick(int x, int y) {
    if (!sdl::ensureVideo()) return;
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(SDL_MOUSEBUTTONUP, x, y);
}

void postLauncherClose() {
    if (!sdl::ensureVideo()) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

std::optional<Image> loadBmp(const std::string& path, std::string& error) {
    // Opened first only to get the system's own reason, such as a missing file, before SDL reads
    // the path.
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        error = std::strerror(errno);
        return std::nullopt;
    }
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    SDL_LockSurface(argb);
    // The pitch is the byte distance between rows and may exceed width times 4, so rows are copied
    // one at a time.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::memcpy(&image.at(0, y), row, static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

} // namespace plat
