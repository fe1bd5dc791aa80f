// The game's message queue and the launcher's window read the same SDL events alike: each
// event is pushed into SDL's own queue and read back through the window that takes it.
#include "platform/launcher_window.h"
#include "platform/messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// w and h travel in data1 and data2, where SDL puts the new size of a SIZE_CHANGED event; the
// other window events here leave them 0.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// Pushes one made-up SDL event at a time and reads it back through either plat::takeMessage or a
// LauncherWindow. Both draw from SDL's single queue, so each reader gets its own push of the
// event.
class WindowEvents : public testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so no event is pushed
    // without a working queue.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError(); }

    // SDL's queue is emptied first: a poll that stopped early leaves its end-of-poll mark behind,
    // and the next poll would end there before the event.
    static void push(SDL_Event e) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_PushEvent(&e);
    }

    static plat::Message gameReads(SDL_Event e) {
        push(e);
        plat::Message m;
        // This check does not stop the test; if no message comes, m is returned as it was made.
        EXPECT_TRUE(plat::takeMessage(m));
        return m;
    }

    static plat::LauncherEvent launcherReads(SDL_Event e) {
        push(e);
        // A fresh launcher for each event carries no state from one case to the next.
        plat::LauncherWindow launcher;
        plat::LauncherEvent out;
        EXPECT_TRUE(launcher.pollEvent(out));
        return out;
    }
};

TEST_F(WindowEvents, BothWindowsReadButtonsKeysAndCloseAlike) {
    using GameKind = plat::MessageKind;
    using LauncherKind = plat::LauncherEvent::Kind;
    struct Case {
        const char* name;
        SDL_Event event;
        GameKind game;
        LauncherKind launcher;
        // Expected of both readers. SDL numbers the buttons left 1, middle 2, right 3, while the
        // readers must give left 1, right 2, middle 3, so passing the SDL number through would
        // swap the last two. A close event must leave all three at 0.
        int button, x, y;
    } cases[] = {
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), GameKind::MouseDown,
         LauncherKind::MouseDown, 1, 30, 40},
        {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), GameKind::MouseUp, LauncherKind::MouseUp,
         2, 5, 6},
        {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8), GameKind::MouseDown,
         LauncherKind::MouseDown, 3, 7, 8},
        {"close button", window(SDL_WINDOWEVENT_CLOSE), GameKind::Close, LauncherKind::Close, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::Message m = gameReads(c.event);
        EXPECT_EQ(m.kind, c.game);
        EXPECT_EQ(m.button, c.button);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        const plat::LauncherEvent l = launcherReads(c.event);
        EXPECT_EQ(l.kind, c.launcher);
        EXPECT_EQ(l.button, c.button);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
    }
}

TEST_F(WindowEvents, EachWindowTakesTheFormItsRecordsNeed) {
    // The same key event has two forms: the game gets the Windows key code 9, the launcher its own
    // LauncherKey value, and both see left shift as shift.
    const plat::Message tab = gameReads(key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT));
    EXPECT_EQ(tab.kind, plat::MessageKind::KeyDown);
    EXPECT_EQ(tab.key, 9);
    EXPECT_TRUE(tab.shift);
    const plat::LauncherEvent launcherTab = launcherReads(key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT));
    EXPECT_EQ(launcherTab.key, plat::LauncherKey::Tab);
    EXPECT_TRUE(launcherTab.shift);

    const plat::Message resized = gameReads(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 1024));
    EXPECT_EQ(resized.kind, plat::MessageKind::Resize);
    EXPECT_EQ(resized.x, 1280);
    EXPECT_EQ(resized.y, 1024);
    EXPECT_EQ(launcherReads(window(SDL_WINDOWEVENT_EXPOSED)).kind, plat::LauncherEvent::Kind::Redraw);
    EXPECT_EQ(launcherReads(window(SDL_WINDOWEVENT_LEAVE)).kind, plat::LauncherEvent::Kind::MouseLeave);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // SDL counts wheel notches, the message counts 120 for each as Windows does: -2 becomes -240.
    wheel.wheel.y = -2;
    const plat::Message turned = gameReads(wheel);
    EXPECT_EQ(turned.kind, plat::MessageKind::MouseWheel);
    EXPECT_EQ(turned.wheel, -240);
}

} // namespace
