// The framework's option record computed from its settings and graphics dialogs.
#include "talmu/application.h"

#include "talmu/dco_format.h"

#include <optional>

// Reads four two-digit components from the first eight characters and maps 00..99 onto 0..1. A
// shorter text is filled with zeros on the right, so "9950" gives 1.0, 0.505, 0, 0 and an empty
// text gives four zeros. A non-digit among the eight rejects the whole colour.
std::optional<plat::CArray<float, 1, 4>> ColourFromString(std::string_view text) {
    std::string digits(text.substr(0, 8));
    digits.resize(8, '0');
    plat::CArray<float, 1, 4> colour{};
    for (int c = 1; c <= 4; ++c) {
        char hi = digits[2 * c - 2], lo = digits[2 * c - 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return std::nullopt;
        colour[c] = ((hi - '0') * 10 + (lo - '0')) / 99.0f;
    }
    return colour;
}

// Shadows and mirror need 32-bit colour as well as their ticked boxes. Below that the flags are
// cleared but the ticks stay, so a later call at 32 bits finds the user's choice again.
void TTLMApplication::EffectsByDepth(int colourbits) {
    TTLMOptions& o = appoptions;
    const int g = o.di_tlmgrafik;
    bool available = colourbits > 31;
    SetEnabled(g, o.i_g_effects, available);
    o.lowcolour = !available;
    o.shadows = available && isChecked(g, o.i_g_shadows);
    o.mirror = available && isChecked(g, o.i_g_mirror);
}

// Copies both dialogs into appoptions. The settings texts are parsed first and taken over as a
// group or not at all; the graphics choices are then packed into signatures, whose difference from
// the applied ones decides whether the apply button is enabled.
void TTLMApplication::TLMOptionFromDialog(bool accept) {
    TTLMOptions& o = appoptions;
    const int s = o.di_tlmopt, g = o.di_tlmgrafik;
    auto position = [&](int d, int e) { return static_cast<int>(ElementRecord(d, e).TopIndex); };

    // The settings dialog; a text that is not what its field needs selects safe defaults.
    bool readable = true;
    // Parsed values wait in locals, so a bad text found late cannot leave half of the new settings
    // in the options.
    plat::CArray<std::int32_t, 1, 3> speeds{};
    for (int i = 1; i <= 3; ++i) {
        auto v = parseDecimal(GetCaption(s, o.i_o_turnspeed[i]));
        readable = readable && v;
        speeds[i] = v.value_or(0);
    }
    plat::CArray<plat::CArray<float, 1, 4>, 1, 8> colours = o.colours;
    for (int c = 1; c <= 8; ++c) {
        auto colour = ColourFromString(GetCaption(s, o.i_o_colour[c]));
        readable = readable && colour;
        if (colour) colours[c] = *colour;
    }
    float spacing = 1.0f;
    std::string spacingText = GetCaption(s, o.i_o_spacing);
    // Spacing is a percentage: "120" gives 1.2. A text under three characters is not parsed; it
    // leaves 1.0 and does not count as unreadable.
    if (spacingText.size() >= 3) {
        auto v = parseDecimal(spacingText);
        readable = readable && v;
        spacing = v.value_or(100) / 100.0f;
    }
    if (readable) {
        o.turnspeed = speeds;
        o.fontname = GetCaption(s, o.i_o_font);
        o.colours = colours;
        o.windowstyle = position(s, o.i_o_windowstyle);
        o.highlightstyle = position(s, o.i_o_highlight);
        o.charspacing = spacing;
    } else {
        o.turnspeed = {{550, 250, 50}};
        o.fontname = "Arial";
        // Colours 1..3 become 1.0 and 4..5 about 0.505 in each component; 6..8 keep their old
        // values, as do the window and highlight styles.
        for (int c = 1; c <= 5; ++c)
            for (float& component : o.colours[c]) component = c <= 3 ? 1.0f : 50 / 99.0f;
        o.folder = "data\\talmu";
        o.charspacing = 1.0f;
    }

    // The graphics and sound dialog.
    if (readable) {
        o.shadows = isChecked(g, o.i_g_shadows);
        o.mirror = isChecked(g, o.i_g_mirror);
    }
    if (o.bit16test == 1) EffectsByDepth(o.colourbits);
    // EffectsByDepth sets both flags from the boxes whatever the texts held, so this clearing has
    // to come after it.
    if (!readable) o.shadows = o.mirror = 0;
    o.wantfull = isChecked(g, o.i_g_vollbild);
    o.resindex = position(g, o.i_g_lbres);
    o.fullindex = position(g, o.i_g_lbfull);
    o.texdetail = std::max(1, position(g, o.i_g_texdetail));
    bool capped = readable && position(g, o.i_g_detail3d) > 5;
    o.detail3d = capped ? 5 : position(g, o.i_g_detail3d);
    o.texfilter = 3;
    o.speechvol = 7 - position(g, o.i_g_speech); // "Ein (100%)" gives 1, "Aus" 6
    o.effectsvol = 7 - position(g, o.i_g_effectsvol);
    o.musicvol = 7 - position(g, o.i_g_music);
    o.musictitle = position(g, o.i_g_musictitle);

    // Texture detail 2, window size 3 and full-screen entry 1 give 2 + 6 + 10 = 18, doubled to 36
    // for full screen.
    o.displaysig = o.texdetail + 2 * o.resindex + 10 * o.fullindex;
    if (o.wantfull) o.displaysig *= 2;
    o.displaymode = o.texdetail + (o.wantfull ? 100 : 0);

    // Built from raw list positions, not the capped or depth-limited values: 3D detail 3, effects
    // 4, effect detail 2 and both boxes ticked give 3 + 40 + 200 + 3000 = 3243.
    o.detailsig = position(g, o.i_g_detail3d) + 10 * position(g, o.i_g_effects) + 100 * position(g, o.i_g_fxdetail) +
                  1000 * isChecked(g, o.i_g_shadows) + 2000 * isChecked(g, o.i_g_mirror);

    // Accepted choices leave nothing to apply.
    if (accept) {
        o.displaysigapplied = o.displaysig;
        o.detailsigapplied = o.detailsig;
        o.musictitleapplied = o.musictitle;
        o.speechvolapplied = o.speechvol;
        o.effectsvolapplied = o.effectsvol;
        o.musicvolapplied = o.musicvol;
    }
    auto volumes = [](int music, int speech, int effects) { return music + 10 * speech + 100 * effects; };
    bool unchanged = o.displaysigapplied == o.displaysig && o.detailsigapplied == o.detailsig &&
                     o.musictitleapplied == o.musictitle &&
                     volumes(o.musicvolapplied, o.speechvolapplied, o.effectsvolapplied) ==
                         volumes(o.musicvol, o.speechvol, o.effectsvol);
    SetEnabled(g, o.i_g_apply, !unchanged);
    // A window of another width than the chosen size also wants applying. A position outside the
    // table (a damaged option file) names no size.
    if (!o.wantfull && o.resindex >= 1 && o.resindex <= 13 && resolutions[o.resindex].width != o.winwidth)
        SetEnabled(g, o.i_g_apply, 1);

    int fxdetail = readable ? (capped ? 3 : 2) : position(g, o.i_g_fxdetail);
    // Level 3 clears both flags, 2 sets nohighfx alone, and 1 or less sets both.
    o.lowfx = fxdetail <= 1;
    o.nohighfx = fxdetail <= 2;
}

void TTLMApplication::call_tlmgrafik() { OpenGraphicsPage(1, "Grafik"); }

void TTLMApplication::call_tlmsound() { OpenGraphicsPage(2, "Sound"); }

// The display-mode boxes and their lists are on no page: only the graphics page shows them.
void TTLMApplication::OpenGraphicsPage(int page, const std::string& title) {
    const TTLMOptions& o = appoptions;
    const int g = o.di_tlmgrafik;
    const std::uint8_t modes = page == 1 ? 1 : 0;
    SetPageIndex(g, o.i_g_pages, page);
    SetCaption(g, 1, title);
    for (int e : {o.i_g_fenster, o.i_g_vollbild}) SetVisible(g, e, modes);
    for (int list : {o.i_g_lbres, o.i_g_lbfull}) {
        SetVisible(g, list, modes);
        VsbChilds(g, list, modes);
    }
    // Called last, once page, title and visibility are set, so the dialog does not come up with
    // the other page's controls.
    CallDialog(g);
}
