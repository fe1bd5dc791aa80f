// The framework's option record (`appoptions`), computed from its settings and graphics dialogs.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <cstring>
#include <string>

// The bytes of `TTLMOptions.debugflags` that the program reads: developer switches toggled by
// the developer keys, all off at start-up.
enum TDebugSwitch : int {
    dsWireframe = 1,      // the frame gets a wireframe pass, drawn with this byte set: textures off
    dsNoSolidPass = 2,    // the solid pass is skipped (and the frame cleared once more)
    dsNoEffects = 3,      // the table's shadows and mirror off; cards shaded by the plain formula
    dsTestMode = 4,       // short network turn limits, a timed-out human decided by the computer, cards unshaded
    dsNoCards = 5,        // no card is drawn
    dsDebugCounter = 8,   // bytes 8..11: the debug mode counter (TTLMOptions.debugCounter)
    dsNoLighting = 12,    // lighting off
    dsDevPanels = 13,     // the developer panels are shown
    dsOpenPiles = 14,     // every pile drawn open; the showdown neither turns nor slides the hands
    dsAutoplay = 15,      // a computer player plays seat 1, 100 rounds of game tick and animation per frame
    dsAutoplayNoBox = 16, // hands follow each other without result boxes; frames render while inactive
    dsFastMode = 17,      // the autoplay statistics mode: fixed time step, no boxes, no sounds, empty texts
};

struct TTLMFadeSlot {
    float value = 0;
    std::int32_t state = 0;
    std::uint32_t start = 0;
    std::int32_t duration = 0;
};

struct TTLMOptions {
    std::uint8_t showfps = 0;
    plat::CArray<std::uint8_t, 1, 17> debugflags{}; // developer switches, all off at start-up
    std::uint8_t hints = 0;
    std::uint8_t is169 = 0, is1610 = 0, is43 = 1, is54 = 0; // exactly one is set
    float aspect = 4.0f / 3.0f;
    plat::CArray<std::int32_t, 1, 3> xoffsets{}; // wide-screen x offsets of the game's layout
    std::string lastkeys;
    plat::CArray<TTLMFadeSlot, 1, 11> fades{};

    // Chosen display, detail and sound settings (from the graphics dialog).
    std::uint8_t wantfull = 0;
    std::int32_t resindex = 3;  // window-size entry 1..13
    std::int32_t fullindex = 1; // full-screen mode 1..n
    std::int32_t texdetail = 2;
    std::int32_t detail3d = 3;
    std::int32_t texfilter = 3;
    std::int32_t speechvol = 1, speechvolapplied = 1;
    std::int32_t effectsvol = 1, effectsvolapplied = 1;
    std::int32_t musicvol = 1, musicvolapplied = 1;
    std::int32_t musictitle = 1, musictitleapplied = 1;
    std::int32_t displaysigapplied = 0, displaysig = 0;
    std::int32_t displaymodeapplied = 0, displaymode = 0;
    // The detail choices that act at once (3D detail, effects, their detail, shadow, mirror):
    // changed from the applied ones they still want "Änderungen übernehmen".
    std::int32_t detailsigapplied = 0, detailsig = 0;
    std::uint8_t shadows = 1;
    std::uint8_t mirror = 1;
    std::uint8_t nohighfx = 1;  // effects detail below high
    std::uint8_t lowfx = 0;     // effects detail low
    std::uint8_t lowcolour = 0; // fewer than 32 colour bits: no shadow and mirror effects
    std::uint8_t pickmode = 0;  // 1: the table picks the card or chip stack under the mouse

    // Selected lines (1-based) of the settings dialog's OpenGL lists.
    std::int32_t glcullface = 1, gldepthtest = 1, glcolmaterial = 4;
    std::int32_t glmaterial = 1, glblend = 1, stenciltest = 1, bit16test = 1;

    plat::CArray<std::int32_t, 1, 3> turnspeed{{550, 200, 50}}; // degrees per second
    std::int32_t winwidth = 640, winheight = 480, winleft = 0, wintop = 0;
    std::int32_t colourbits = 32;

    std::string fontname = "Arial";
    std::string folder = "data\\talmu";
    float charspacing = 1.0f;
    plat::CArray<std::int16_t, 0, 255> charwidths{};
    plat::CArray<plat::CArray<float, 1, 4>, 1, 8> colours{};
    std::int32_t windowstyle = 1;
    std::int32_t highlightstyle = 1;

    // Dialog ids of the framework's own dialogs.
    std::int32_t di_tlmopt = 6, di_tlmgrafik = 7, di_fps = 5, di_hint = 4, di_firstpanel = 3;

    // Element ids of the FPS and window-button panel (di_fps).
    std::int32_t i_f_close = 0, i_f_minimise = 0, i_f_move = 0, i_f_resize = 0;
    std::int32_t i_f_fpscaption = 0; // "FPS:0"
    std::int32_t i_f_fps = 0;        // the small frame-rate label shown with showfps

    // Element ids of the settings dialog (di_tlmopt).
    std::int32_t i_o_pages = 0, i_o_schrift = 0, i_o_border = 0; // page control and its tab buttons
    std::int32_t i_o_font = 0;
    plat::CArray<std::int32_t, 1, 8> i_o_colour{}; // colour edits in the order of `colours`
    std::int32_t i_o_spacing = 0, i_o_folder = 0;
    std::int32_t i_o_windowstyle = 0, i_o_highlight = 0;
    plat::CArray<std::int32_t, 1, 3> i_o_turnspeed{};
    std::int32_t i_o_fps = 0, i_o_width = 0, i_o_height = 0, i_o_left = 0, i_o_top = 0; // "Infos" labels
    std::int32_t i_o_glcullface = 0, i_o_gldepthtest = 0, i_o_glcolmaterial = 0, i_o_glblend = 0;
    std::int32_t i_o_glmaterial = 0, i_o_stenciltest = 0, i_o_bit16test = 0;
    std::int32_t i_o_aktualisieren = 0, i_o_grafik = 0, i_o_glinfo = 0, i_o_zurueck = 0;

    // Element ids of the graphics and sound dialog (di_tlmgrafik); its "Zurück" button is element 2.
    std::int32_t i_g_zurueck = 0, i_g_pages = 0, i_g_apply = 0;
    std::int32_t i_g_radio = 0, i_g_fenster = 0, i_g_vollbild = 0;
    std::int32_t i_g_lbres = 0;  // the window-size list
    std::int32_t i_g_lbfull = 0; // the full-screen mode list
    std::int32_t i_g_texdetail = 0, i_g_detail3d = 0;
    std::int32_t i_g_effects = 0, i_g_effectslabel = 0, i_g_fxdetail = 0, i_g_fxdetaillabel = 0;
    std::int32_t i_g_shadows = 0, i_g_mirror = 0;
    std::int32_t i_g_speech = 0, i_g_effectsvol = 0, i_g_music = 0, i_g_musictitle = 0;

    std::int32_t atlascell = 5;

    // The names the game reads these effect options by.
    bool reducedEffects() const { return nohighfx != 0; }
    bool lowEffects() const { return lowfx != 0; }
    bool no32bit() const { return lowcolour != 0; }

    // Bytes 8..11 of the switches read as one number: the debug mode counter.
    std::int32_t debugCounter() const {
        std::int32_t n;
        std::memcpy(&n, &debugflags[dsDebugCounter], sizeof n);
        return n;
    }
    bool debug(int byte) const { return debugflags[byte] != 0; }
};
