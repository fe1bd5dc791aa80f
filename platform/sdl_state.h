// Local header of the SDL backend: the state that the window, display and message files share.
#pragma once

#include "platform/display.h"

#include <SDL.h>

namespace plat::sdl {

// Starts SDL's video and event subsystems once; false when no video driver is available.
bool ensureVideo();

SDL_Window* window();
SDL_GLContext context();

// The pointer's screen position from the X server; false when the window is not on X11.
bool queryX11Pointer(Point& p);

} // namespace plat::sdl
