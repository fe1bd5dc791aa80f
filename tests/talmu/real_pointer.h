// The real pointer in tests: moved through the X test extension with xdotool over a real X11
// window, as remote desktops and automation move it; read by the main loop's poll only when
// the platform is not headless. Tests that need it are skipped elsewhere.
#pragma once

#include "platform/display.h"
#include "platform/process.h"
#include "platform/window.h"
#include "talmu/application.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Why the real pointer cannot be moved here, or "" when it can.
inline std::string realPointerMissing() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "x11") != 0 || !std::getenv("DISPLAY"))
        return "needs SDL_VIDEODRIVER=x11 on an X display";
    if (plat::runProgram("xdotool", {"version"}) != 0) return "needs xdotool";
    return "";
}

// Moves the real pointer to a point of the screen; false when xdotool failed.
inline bool movePointer(double x, double y) {
    return plat::runProgram(
               "xdotool", {"mousemove", std::to_string(static_cast<int>(x)), std::to_string(static_cast<int>(y))}) == 0;
}

// The screen pixel of the middle of element e of dialog d (design units of the 807 x 607 window).
inline plat::Point elementOnScreen(TTLMApplication& form, int d, int e) {
    const TTLMDialog& g = form.DialogRecord(d);
    const TTLMElement& el = form.ElementRecord(d, e);
    const plat::Rect w = plat::windowRect();
    return {w.left + static_cast<int>((g.x + el.x + el.width / 2.0) / 807 * form.fwidth),
            w.top + static_cast<int>((g.y + el.y + el.height / 2.0) / 607 * form.fheight)};
}

// Moves it over the middle of element e of dialog d.
inline bool pointAtElement(TTLMApplication& form, int d, int e) {
    const plat::Point p = elementOnScreen(form, d, e);
    return movePointer(p.x, p.y);
}
