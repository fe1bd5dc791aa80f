// Event codes of the game hook. A hook call with X >= 1 means: element Y of dialog X was clicked.
#pragma once

enum TTLMHookCode : int {
    hkStartup = -1,          // window, context and framework textures are ready
    hkFrame = -2,            // once per frame; parameter -2 in the main loop, 0 in a nested frame
    hkMouseDown = -3,        // any mouse button pressed
    hkTexturesReloaded = -4, // framework textures were loaded anew (not during start-up)
    hkShutdown = -5,         // first step of the framework's shut-down
    hkPreWindow = -7,        // before the window and the context are created
    hkKey = -8,              // key down; parameter: virtual-key code
    hkOptionsApplied = -9,   // graphics/sound options applied without a display change
    hkModeApplied = -10,     // options applied with the display re-created
    hkElementDown = -12,     // parameter: element id
    hkElementOver = -13,     // parameter: dialog x 100 + element
    hkElementOut = -14,
    hkBenchFrame = -15, // one test frame: 1 plain, 2 with effects, 3 heavy
    hkBenchBegin = -17, // the first-start test begins or changes its display mode
    hkBenchEnd = -18,
    hkRelayout = -22, // dialogs re-laid out for the screen's aspect
};

// Shift state that marks a call of the form's wheel-down handler as a hook call.
inline constexpr int kHookShift = 56;
