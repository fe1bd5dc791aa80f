/*
 * Reduces an SDL event to one flat InputEvent, with windowEventKind sorting the window events. It
 * holds no state, and fields that do not apply to an event keep their defaults, so a reader must
 * look at kind first.
 */
#include "platform/sdl_events.h"

namespace plat::sdl {

namespace {

EventKind windowEventKind(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
        return EventKind::Close;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return EventKind::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return EventKind::FocusLost;
    case SDL_WINDOWEVENT_LEAVE:
        return EventKind::PointerLeft;
    case SDL_WINDOWEVENT_MINIMIZED:
        return EventKind::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
        return EventKind::Restored;
    // SDL sends this for every size change, its own calls included. SDL_WINDOWEVENT_RESIZED, which
    // follows when the user or the system resized the window, falls to None, so one change is not
    // reported twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return EventKind::Resized;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        return EventKind::Exposed;
    default:
        return EventKind::None;
    }
}

} // namespace

InputEvent decode(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = EventKind::Close;
        break;
    case SDL_MOUSEMOTION:
        out.kind = EventKind::MouseMove;
        out.x = e.motion.x;
        out.y = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
        // The middle and the extra side buttons all become 3.
        out.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
        out.x = e.button.x;
        out.y = e.button.y;
        break;
    case SDL_MOUSEWHEEL:
        out.kind = EventKind::MouseWheel;
        // Only vertical turns count; a purely horizontal scroll arrives as MouseWheel with 0
        // steps.
        out.wheelSteps = e.wheel.y;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
        out.scancode = e.key.keysym.scancode;
        out.keycode = e.key.keysym.sym;
        out.repeat = e.key.repeat != 0;
        out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        break;
    case SDL_WINDOWEVENT:
        out.kind = windowEventKind(e.window.event);
        // Here data1 and data2 are the new width and height; other window events leave x and y at
        // 0.
        if (out.kind == EventKind::Resized) {
            out.x = e.window.data1;
            out.y = e.window.data2;
        }
        break;
    default:
        break;
    }
    return out;
}

} // namespace plat::sdl
