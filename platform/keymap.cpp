/*
 * Maps an SDL scancode, which names a key by its place on the board, to a Windows virtual-key
 * code. Runs of letters, digits, function keys and keypad digits are handled by arithmetic, the
 * remaining keys by a switch. The result depends on the position alone, not on the layout set in
 * the system. Left and right modifiers share one code, so a caller cannot tell them apart.
 */
#include "platform/keymap.h"

#include <SDL.h>

namespace plat {

int virtualKeyFromScancode(int sdlScancode) {
    auto sc = static_cast<SDL_Scancode>(sdlScancode);
    // The range tests rely on SDL numbering each run without gaps: B is one after A, so it gives
    // 'A' + 1 = 66.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // The German layout swaps Y and Z.
        if (sc == SDL_SCANCODE_Y) return 'Z';
        if (sc == SDL_SCANCODE_Z) return 'Y';
        return 'A' + (sc - SDL_SCANCODE_A);
    }
    // SDL places 0 after 9, so 0 is not part of this run and has its own case below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    // F5 gives 112 + 4 = 116. F13 and above are outside the run and end as 0.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    // Keypad 7 gives 97 + 6 = 103 whatever the state of Num Lock; keypad 0 follows 9 in SDL and is
    // left to the switch.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return 96;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    // Same code as the main Return key.
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_MINUS:
        return 219; // ß
    case SDL_SCANCODE_EQUALS:
        return 221; // ´
    case SDL_SCANCODE_LEFTBRACKET:
        return 186; // ü
    case SDL_SCANCODE_RIGHTBRACKET:
        return 187; // +
    case SDL_SCANCODE_SEMICOLON:
        return 192; // ö
    case SDL_SCANCODE_APOSTROPHE:
        return 222; // ä
    case SDL_SCANCODE_GRAVE:
        return 220; // ^
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
        return 191; // #
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 189; // -
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 226; // <
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_RETURN:
        return 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 18;
    case SDL_SCANCODE_PAUSE:
        return 19;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_PRINTSCREEN:
        return 44;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 144;
    case SDL_SCANCODE_SCROLLLOCK:
        return 145;
    default:
        return 0;
    }
}

} // namespace plat
