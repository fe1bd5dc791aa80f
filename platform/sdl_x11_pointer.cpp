// The pointer's screen position asked of the X server, for the times SDL's own state is stale.
#include "platform/display.h"
#include "platform/sdl_state.h"

#include <SDL_syswm.h>

namespace plat::sdl {

bool queryX11Pointer(Point& p) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* w = window();
    if (!w) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    ::Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &p.x, &p.y, &windowX, &windowY,
                         &buttons) == True;
#else
    (void)p;
    return false;
#endif
}

} // namespace plat::sdl
