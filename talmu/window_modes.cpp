// Window sizing, windowed and full-screen modes, and the form's resize handler.
#include "talmu/application.h"

#include "platform/cp1252.h"
#include "platform/display.h"
#include "platform/rounding.h"
#include "platform/window.h"

#include <cstdio>

// The new rectangle is stored before the handler runs, so that the handler works with the new
// size; a mere move does not call it.
void TTLMApplication::SetBounds(int left, int top, int width, int height) {
    bool resized = width != formRect.width || height != formRect.height;
    formRect = {left, top, width, height};
    plat::setWindowRect(formRect);
    if (resized) FormResizeHandler();
}

// When the window or OpenGL fails, glfailed is left set and the texts are not loaded, so the
// caller has to look at that flag.
void TTLMApplication::InitWindow(int width, int height) {
    glfailed = 0;
    depthchanged = 0;
    if (!plat::openWindow(title, width, height)) {
        glfailed = 1;
        return;
    }
    maximized = false;
    SetSize(width, height);
    plat::showWindow();
    if (appoptions.wantfull) {
        // Without reload, fulls only reports its failure and leaves the fallback and the loading
        // of the texts to this method.
        std::string failure;
        if (!fulls(-1, false, &failure) && !glfailed) FallBackToWindow(failure);
    } else {
        SetupGL(Width(), Height());
        if (!glfailed) norms();
    }
    if (glfailed) return;
    LoadText(appoptions.folder);
    ResizeViewport(Width(), Height());
}

void TTLMApplication::norms() {
    TLMOptionFromDialog(false);
    // An index outside 1 to 13 selects entry 3.
    int entry = appoptions.resindex >= 1 && appoptions.resindex <= 13 ? appoptions.resindex : 3;
    const TDisplayMode& size = resolutions[entry];
    int h = size.height < 200 ? 480 : size.height;
    int w = size.width;
    plat::Point screen = plat::screenSize();
    if (screen.x < w) {
        // The height follows the entry's own ratio: a 1600 x 1200 entry on a screen 1280 wide
        // becomes 1280 x 960.
        w = screen.x;
        h = plat::roundHalfEven(w / (static_cast<double>(size.width) / size.height));
    }
    appoptions.winwidth = w;
    appoptions.winheight = h;
    if (Left() + w > screen.x) SetPosition(0, Top());

    // Leaving full screen replaces the OpenGL context; a window that was one already keeps its
    // own.
    if (fullscr->switched() || fullscreen) {
        fullscr->Restore();
        fullscreen = false;
        DoneOGL();
        SetupGL(Width(), Height());
    }
    h = checksize(h);
    // In state 1 FormResizeHandler returns before it corrects the size, so SetSize cannot set off
    // a correction. The explicit call below makes it in state 2, even if the size did not change.
    // State 3 is left as it is.
    if (appstate != 3) appstate = 1;
    SetSize(w, h);
    if (appstate != 3) appstate = 2;
    FormResizeHandler();
    setbuttons();
}

// Moves the window to the corner first and takes a lower entry only if the height still does not
// fit: on a screen 768 high, 700 is kept, while 1024 gives way to the entry before it. At entry 1
// the height is returned even if it is too large.
int TTLMApplication::checksize(int h) {
    plat::Point screen = plat::screenSize();
    while (screen.y < Top() + h) {
        SetPosition(0, 0);
        if (screen.y >= h || appoptions.resindex <= 1) break;
        appoptions.resindex -= 1;
        SetGraphicsWindowed(appoptions.resindex);
        h = resolutions[appoptions.resindex].height;
    }
    return h;
}

// True means only that there is no failure text: too low a colour depth shows in glfailed alone,
// so callers test both. An index of -1 takes the saved mode.
bool TTLMApplication::fulls(int index, bool reload, std::string* failureOut) {
    if (index == -1) index = appoptions.fullindex;
    TLMOptionFromDialog(false);
    if (appstate != 3) appstate = 1;
    std::string failure;
    try {
        DoneOGL();
        // A mode index kept from another monitor may lie outside this display's list.
        if (index < 1 || index > fullscr->resolutionscount()) {
            failure = "Could not change screen resolution (mode " + std::to_string(index) + " not available)";
        } else {
            TDisplayMode m = fullscr->mode(index);
            if (fullscr->switched()) fullscr->Restore();
            SetBounds(0, 0, m.width, m.height);
            // At 8 bits per pixel or fewer neither the mode switch nor SetupGL is tried.
            glfailed = plat::desktopBitsPerPixel() < 9;
            if (!glfailed) {
                if (fullscr->SwitchTo(m, true)) {
                    fullscreen = true;
                    plat::hideWindow();
                    plat::showWindow();
                    plat::raiseWindow();
                } else {
                    char text[96];
                    std::snprintf(text, sizeof text, "Could not change screen resolution to %d x %d", m.width,
                                  m.height);
                    failure = text;
                }
            } else {
                fullscreen = false;
            }
        }
        // Also runs after a refused mode, because the old context is already deleted and the
        // fallback window needs one.
        if (!glfailed) SetupGL(Width(), Height());
    } catch (const std::exception& e) {
        failure = e.what();
        // Success is judged by the text being empty, so an exception without a message must be
        // given one.
        if (failure.empty()) failure = "Unbekannter Fehler";
    }
    bool failed = !failure.empty();
    if (failureOut) *failureOut = failure;
    if (reload && failed && !glfailed) {
        FallBackToWindow(failure);
        LoadText(appoptions.folder);
        plat::showCursor(true);
    } else if (reload && !glfailed) {
        LoadText(appoptions.folder);
        plat::showCursor(true);
    }
    if (reload && !glfailed) {
        if (appstate != 3) appstate = 2;
        setbuttons();
    }
    return !failed;
}

// A failed full-screen switch: windowed defaults are chosen and saved, and the game goes on in a
// window (the player is told what happened) instead of closing.
void TTLMApplication::FallBackToWindow(const std::string& failure) {
    appoptions.wantfull = 0;
    appoptions.resindex = 4;
    SetGraphicsWindowed(4);
    SetSize(640, 480);
    // If saving throws, the guard hands the error to pException, and the message and the return to
    // the window still follow.
    guarded([&] { SaveFrameworkOptions(); });
    msgbox(plat::cp("Beim Einstellen einer neuer Auflösung ist ein Fehler aufgetreten.").str() +
               "\r Fehlermeldung: " + failure + " Fehlernr.:0\r" +
               plat::cp("Die Bildschirmauflösung wird auf den Standard zurückgesetzt.").str(),
           exename, 0);
    norms();
    // norms renews the context only when it leaves full screen; after an exception in fulls there
    // may be none.
    if (!plat::glContextReady()) SetupGL(Width(), Height());
}

// Ends in state 3, which norms and fulls preserve, so later resizes update the aspect values but
// no longer correct the window's size.
void TTLMApplication::nofu() {
    appstate = 2;
    SetSize(1, Height());
    if (fullscr->switched()) fullscr->Restore();
    SetSize(1, 1);
    appstate = 3;
}

// Reads the fullscreen flag, so it has to be called after a mode change has settled it.
void TTLMApplication::setbuttons() {
    for (int e : {appoptions.i_f_minimise, appoptions.i_f_move, appoptions.i_f_resize})
        SetVisible(appoptions.di_fps, e, fullscreen ? 0 : 1);
}

bool TTLMApplication::depthx(int bits) { return plat::setDesktopDepth(bits); }

// In fast mode only frames 0, 200, 400 and so on are swapped; the others return before timer 8
// starts.
void TTLMApplication::ShowDisplay() {
    if (appoptions.debug(dsFastMode) && framecount % 200 != 0) return;
    timestart0(8);
    plat::swapBuffers();
    timestop(8);
}

void TTLMApplication::DoneOGL() { plat::deleteGLContext(); }

// Aspect flags and offsets are updated in every state, the size is corrected only in state 2. A
// zero width must not reach aspectClassOf, which divides by it.
void TTLMApplication::FormResizeHandler() {
    int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return; // a minimised window has no size
    TAspectClass cls = aspectClassOf(w, h);
    appoptions.is54 = cls == TAspectClass::a54;
    appoptions.is43 = cls == TAspectClass::a43;
    appoptions.is1610 = cls == TAspectClass::a1610;
    appoptions.is169 = cls == TAspectClass::a169;
    switch (cls) {
    case TAspectClass::a169:
        appoptions.aspect = 16.0f / 9.0f;
        appoptions.xoffsets = {{140, 110, -30}};
        break;
    case TAspectClass::a1610:
        appoptions.aspect = 1.6f;
        appoptions.xoffsets = {{90, 68, -20}};
        break;
    // 5:4 shares the 4:3 values: 1280 x 1024 is class a54 but gets the aspect 4/3.
    default:
        appoptions.aspect = 4.0f / 3.0f;
        appoptions.xoffsets = {{0, 0, 0}};
        break;
    }
    if (appstate != 2) return;
    // Keeps a nested call through SetSize from correcting the size again.
    appstate = 1;
    // Averages the height with the one the width calls for: 1000 x 720 is nearest 4:3, 1000 calls
    // for 750, the mean is 735, and the window becomes 980 x 735.
    double half = (h + w / static_cast<double>(appoptions.aspect)) / 2;
    int nh = plat::roundHalfEven(half);
    int nw = plat::roundHalfEven(appoptions.aspect * half);
    SetSize(nw, nh);
    appstate = 2;
    ResizeViewport(nw, nh);
    // Replaces the size norms stored, so the options hold the corrected one.
    appoptions.winwidth = nw;
    appoptions.winheight = nh;
    ShowWindowSizeLabels();
}
