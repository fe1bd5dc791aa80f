// Local header of the SDL backend: one reading of SDL's events for both windows. The game's
// message queue and the launcher's window each map these onto their own records.
#pragma once

#include <SDL.h>

namespace plat::sdl {

enum class EventKind {
    None, // an event neither window reacts to
    Close,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    FocusGained,
    FocusLost,
    PointerLeft,
    Minimized,
    Restored,
    Resized,
    Exposed,
};

struct InputEvent {
    EventKind kind = EventKind::None;
    int x = 0, y = 0;   // client pixels of a mouse event; the new client size of Resized
    int button = 0;     // 1 left, 2 right, 3 any other
    int wheelSteps = 0; // away from the user positive
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode keycode = SDLK_UNKNOWN;
    bool repeat = false; // a key held down, sent again
    bool shift = false;
};

InputEvent decode(const SDL_Event& e);

} // namespace plat::sdl
