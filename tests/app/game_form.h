// The game's main form run headless in a test: `inFrame` runs in every main frame (not in the
// nested frames of a modal wait) after the game's own frame work, until it returns false or
// the frame limit is reached; `inNested` runs in every nested frame.
#pragma once

#include "app/frame_step.h"
#include "app/glapp.h"
#include "engine/game_object.h"
#include "engine/services/null_services.h"
#include "platform/ticks.h"

#include <functional>

// A main frame of the manual clock the game tests step.
inline constexpr int kFrameMs = 50;

struct TGameRun {
    std::function<void()> atStartup;
    std::function<bool()> inFrame;
    std::function<void()> inNested;
    int frameLimit = 100000;
    int frames = 0;
};

inline void runGameForm(Tglapp& form, TGameRun& run) {
    glapp = &form;
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&form, &run, game](int x, int y) {
        game(x, y);
        if (x == hkStartup && run.atStartup) run.atStartup();
        if (x != hkFrame) return;
        if (y == 0) {
            if (run.inNested) run.inNested();
            return;
        }
        if (++run.frames >= run.frameLimit || !run.inFrame()) form.closeme();
    };
    form.Run();
    form.Destroy();
    glapp = nullptr;
}

// The engine's globals and service tables as a fresh program has them.
inline void resetEngine() {
    resetEngineGlobals();
    installNullServices();
}

// Held by a test that never looks at the table's pixels: the table's passes run in every frame
// as ever, but draw nothing (readFrame refuses such a frame).
struct TablePixelsOff {
    TablePixelsOff() { tablePixels = false; }
    ~TablePixelsOff() { tablePixels = true; }
    TablePixelsOff(const TablePixelsOff&) = delete;
    TablePixelsOff& operator=(const TablePixelsOff&) = delete;
};

// Held while a test moves the clock itself (plat::advanceManualClock): fades, scrolls and waits
// then follow the test's frames, not how fast the machine draws them.
struct ManualClock {
    ManualClock() { plat::useManualClock(1000); }
    ~ManualClock() { plat::useRealClock(); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
};

// A test's member that gives it a fresh engine and leaves one behind.
struct FreshEngine {
    FreshEngine() { resetEngine(); }
    ~FreshEngine() { resetEngine(); }
};
