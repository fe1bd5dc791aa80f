#include "app/menu_layout.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"
#include "talmu/window_frame.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMenuX = 280;            // the x at which the game creates its menus and small dialogs
constexpr int kNoticeWidth = 777;      // the seats dialog's notice
constexpr int kFirstRulesSetting = 14; // the rules dialog's elements from "Schwierigkeit" on

bool isBackCaption(const std::string& caption) {
    return caption == plat::cp("Zurück").view() || caption == plat::cp("!Zurück").view();
}

// Step 1: a menu becomes a right-hand menu, pulled left as far as it would reach into the
// window's frame. The credits sit lower (their extra width only reached past the window); the
// game's layout keeps them at the menus' x, so they are narrowed to end at the frame instead.
bool moveMenu(TTLMDialog& g, int d) {
    if (g.x != kMenuX) return false;
    g.width += 110;
    g.x = 480;
    g.height -= 70;
    g.y += 90;
    if (d == creditsdi) {
        g.y += 90;
        g.height -= 90;
        g.width = static_cast<std::int16_t>(kWindowFrameRight - g.x);
    }
    g.x = static_cast<std::int16_t>(std::min<int>(g.x, kWindowFrameRight - g.width));
    return true;
}

void adjustElement(Tglapp& form, int d, int e, bool moved) {
    const TTLMDialog& g = form.DialogRecord(d);
    TTLMElement& el = form.ElementRecord(d, e);
    if (isBackCaption(form.GetCaption(d, e))) {
        form.SetCaption(d, e, "\x89" + plat::cp(" Zurück  ").str());
        el.width = 115;
        el.x += 30;
        if ((g.width <= 400 || d == spielmenuedi) && d != ladendi && d != speicherndi) {
            el.width = 180;
            el.x -= 40;
        }
    }
    if (e == 1 && el.kind == ekLabel && moved) {
        el.scale = 1.8f;
    } else if (el.kind == ekButton) {
        el.width = plat::roundHalfEven(el.width * form.fratio);
        if (moved) el.x += 30;
    }
    el.y += g.y <= 30 ? 26 : 18;
    if (d == netzlobbydi) {
        el.y -= 12;
        el.x += 42;
    }
}

// Every dialog and panel ends at the window's bottom edge: the own chips' panel reached past it.
void endAtBottom(TTLMDialog& g) {
    if (g.y + g.height > kWindowBottom) g.height = static_cast<std::int16_t>(std::max(0, kWindowBottom - g.y));
}

// A dialog that would leave the window at the top or reach into its frame at the right (where
// the window buttons are) is kept inside.
void keepInWindow(TTLMDialog& g) {
    if (g.y < 0) g.y = 0;
    if (g.x + g.width > kWindowFrameRight) g.width = static_cast<std::int16_t>(kWindowFrameRight - g.x);
}

// The captions' widths make the highscores' back button reach into "Löschen" beside it, which
// moves right of it.
void clearButtonBesideBack(Tglapp& form) {
    constexpr int kBack = 2, kGap = 10;
    const TTLMElement& back = form.ElementRecord(bestenlistedi, kBack);
    TTLMElement& clear = form.ElementRecord(bestenlistedi, i_bl_loeschen);
    clear.x = static_cast<std::int16_t>(std::max<int>(clear.x, back.x + back.width + kGap));
}

} // namespace

void ziehrunter(Tglapp& form) {
    for (int d = form.appoptions.di_tlmgrafik; d <= form.diags.count; ++d) {
        TTLMDialog& g = form.DialogRecord(d);
        const bool moved = moveMenu(g, d);
        endAtBottom(g);
        const std::string name = g.caption.str();
        if ((!name.empty() && name[0] == '#') || g.width < 80 || g.height < 80) continue;
        for (int e = 1; e <= g.count; ++e) adjustElement(form, d, e, moved);
        keepInWindow(g);
    }
    clearButtonBesideBack(form);
}

void endis(Tglapp& form, int d, bool enable) {
    const int count = form.DialogRecord(d).count;
    if (count >= 1) form.SetEnabled(d, 1, 1);
    for (int e = 2; e <= count; ++e) {
        if (form.ElementRecord(d, e).width == kNoticeWidth)
            form.SetVisible(d, e, enable ? 0 : 1);
        else if (form.GetCaption(d, e) == plat::cp("Zurück").view())
            continue;
        else if (d == neuesspieldi[7] && e >= kFirstRulesSetting)
            continue;
        else
            form.SetEnabled(d, e, enable ? 1 : 0);
    }
}

void doEnglishConversions(Tglapp& form) {
    const auto shiftLabels = [&form](int d, int dx) {
        for (int e = 3; e <= form.DialogRecord(d).count; ++e) {
            TTLMElement& el = form.ElementRecord(d, e);
            if (el.kind == ekLabel) el.x = static_cast<std::int16_t>(el.x + dx);
        }
    };
    shiftLabels(neuesspieldi[7], 8);
    shiftLabels(turnierdi, 15);
    TTLMElement& start = form.ElementRecord(turnierdi, i_nt_starten);
    start.x = static_cast<std::int16_t>(start.x - 12);
    start.width += 26;
}
