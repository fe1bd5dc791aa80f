/*
 * Compares virtualKeyFromScancode with a table of expected Windows key codes, one SDL scancode per
 * row; a mismatch prints the key's SDL name and the loop goes on.
 */
#include "platform/keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

// Scancodes name positions on a US keyboard, so the key at Y must give 'Z' here; the left GUI key
// is expected to give 0.
TEST(Keymap, GermanLayoutVirtualKeys) {
    struct Case {
        SDL_Scancode sc;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Y, 'Z'},
        {SDL_SCANCODE_Z, 'Y'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_5, '5'},
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_LEFTBRACKET, 186},
        {SDL_SCANCODE_RIGHTBRACKET, 187},
        {SDL_SCANCODE_MINUS, 219},
        {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_SEMICOLON, 192},
        {SDL_SCANCODE_NONUSBACKSLASH, 226},
        {SDL_SCANCODE_SLASH, 189},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_LGUI, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::virtualKeyFromScancode(c.sc), c.vk) << SDL_GetScancodeName(c.sc);
}
