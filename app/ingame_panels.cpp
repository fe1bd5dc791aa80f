#include "app/ingame_panels.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"

#include <string>

namespace {

constexpr float kAnimation = 0.02f; // hover-animation speed of buttons and labels
constexpr auto kEuro = plat::cp("€");

int label(Tglapp& form, int x, int y, const std::string& caption, int width = -1, int height = -1, float scale = 1.0f) {
    return form.CreateCustomObject(ekLabel, x, y, caption, width, height, kAnimation, scale);
}

int button(Tglapp& form, int x, int y, const std::string& caption, int width, int height) {
    return form.CreateCustomObject(ekButton, x, y, caption, width, height, kAnimation, 1.0f);
}

// A picture cell: a special object of sub-type 9 whose first value, divided by 100, is its
// animation value; made 40 units left of and 40 wider than passed.
int pictureCell(Tglapp& form, int y, int value) {
    return form.CreateCustomSpecialObject(ekSpecial, 56, y, 20, 60, 9, " ", "", value, 40, 20, 5, 1.3f);
}

// A push button made into a sub-type 9 carrier: painted by no painter of its own and never hit.
int carrier(Tglapp& form, int x) {
    const int e = button(form, x, 20, "_", 10, 10);
    form.ElementRecord(ipanel.dialog, e).special = 9;
    return e;
}

int hiddenAtOnce(Tglapp& form, int e) {
    form.SetVisibleAbsolute(ipanel.dialog, e, 0);
    return e;
}

// The engine's roles of the seat panel, each on the element whose readers expect it: the name
// plates carry the seats' fades and are found by pile, the bubble texts hold the action labels
// and fade the chat bubbles,
// the per-place labels mark the seat to act (and lift its cards), the deck button stays shown
// for the keyboard, the status line belongs to network games, and the place-0, bank and pot
// labels that no seat owns are the parts hidden with every refresh of the captions.
void publishSeatPanelRoles(Tglapp& form) {
    for (int k = 1; k <= 26; ++k) ipanel.labels[k] = i_ip_seat[k];
    for (int seat = 1; seat <= 8; ++seat) {
        ipanel.statusLabels[seat] = i_ip_text1[seat];
        ipanel.chatBubbles[seat] = i_ip_text2[seat];
        ipanel.turnMarkers[seat] = i_ip_label[seat];
    }
    ipanel.turnMarkerTexture = 0;
    const int parts[] = {i_ip_text1[0], i_ip_label[0], i_ip_text1[9], i_ip_label[9], i_ip_text1[10], i_ip_label[10]};
    for (int k = 1; k <= 6; ++k) ipanel.optionalParts[k] = parts[k - 1];
    ipanel.networkPart = i_ip_status;
    ipanel.alwaysShown = i_ip_marker;
    ipanel.elementCount = form.DialogRecord(ipanel.dialog).count;
    // The icon groups of 5, 3 and 2; no table of theirs is ever filled, so their texture is 0.
    const int icons[] = {i_ip_b[1], i_ip_b[2], i_ip_b[3], i_ip_b[4], i_ip_b[5],
                         i_ip_c[1], i_ip_c[2], i_ip_c[3], i_ip_a[1], i_ip_a[2]};
    for (int k = 1; k <= 10; ++k) {
        ipanel.scoreIcons[k] = icons[k - 1];
        ipanel.scoreIconTextures[k] = 0;
    }
}

void buildSeatPanel(Tglapp& form) {
    const int d = ipanel.dialog;
    const int cells[][2] = {{470, 100}, {410, 80}, {350, 60}, {290, 40}, {230, 30}, {170, 20}, {110, 10}, {50, 10}};
    for (const auto& c : cells) pictureCell(form, c[0], c[1]);
    for (int k = 1; k <= 2; ++k) form.SetTi(d, i_ip_a[k] = pictureCell(form, 536, 100), 0);
    for (int k = 1; k <= 5; ++k) form.SetTi(d, i_ip_b[k] = pictureCell(form, 470, 100), 0);
    for (int k = 1; k <= 3; ++k) form.SetTi(d, i_ip_c[k] = pictureCell(form, 470, 100), 0);
    for (int p = 0; p <= 10; ++p) {
        i_ip_text1[p] = hiddenAtOnce(form, form.CreateCustomObject(ekText, 20, 20, "", -1, -1, kAnimation, 1.0f));
        i_ip_text2[p] = hiddenAtOnce(form, form.CreateCustomObject(ekText, 20, 20, "", -1, -1, kAnimation, 1.0f));
        i_ip_label[p] = hiddenAtOnce(form, label(form, 20, 20, ""));
    }
    for (int k = 0; k <= 26; ++k) i_ip_seat[k] = carrier(form, 20 + 20 * k);
    i_ip_marker = carrier(form, 3);
    // The status line of network games stays empty until a caption is written there: a currency
    // sign standing alone would show beside the own chips.
    i_ip_status = label(form, 5, 550, "", 10, 10);
    publishSeatPanelRoles(form);
}

void buildFrameRatePanel(Tglapp& form) {
    const int e = label(form, 6, 6, "");
    form.ElementRecord(fpspaneldi, e).scale = 2.5f;
}

void buildPokerPanel(Tglapp& form) {
    label(form, 6, 6, std::string("Pot: 0 ") + kEuro.bytes);
    label(form, 6, 26, std::string("Einsatz: 0 ") + kEuro.bytes);
}

// The tournament panel: the status text of the field and the leaders above it.
void buildTournamentPanel(Tglapp& form) {
    i_pp_text = label(form, 6, 53, "", -1, -1, 0.9f);
    label(form, 22, 8, "");
}

void buildTopPanel(Tglapp& form) {
    label(form, -4, -1, "Blinds: xxx SB, xxx BB", 46, 1, 1.1f);
    label(form, 326, -1, std::string("!Pot: 0 ") + kEuro.bytes, 46, 1, 1.1f);
}

// The own chips' panel.
void buildSecondTopPanel(Tglapp& form) { label(form, -8, -2, "", 52, 1, 1.19f); }

// The sort menu of other card games, captioned with the arrow glyphs 138 and 137.
void buildSortMenu(Tglapp& form) {
    i_so_oben = form.CreateSpecialObject(ekSpecial, 785, 538, 0, 0, 12, std::string(1, static_cast<char>(138)));
    i_so_unten = form.CreateSpecialObject(ekSpecial, 785, 560, 0, 0, 12, std::string(1, static_cast<char>(137)));
}

// The developer's info panel: the frame step's five lines and the buttons 6 to 19.
void buildInfoPanel(Tglapp& form) {
    const char* lines[] = {"", "Selcard: 0", "Getcard: 0", "aStatus: 0", "Info: 0"};
    for (int k = 0; k < 5; ++k) label(form, 6, 6 + 20 * k, lines[k]);
    struct TButton {
        const char* caption;
        int x, y, width;
    };
    const TButton buttons[] = {
        {"Grafikoptionen", 240, 5, 140},
        {"ResetHighscore", 240, 35, 140},
        {"Konsistenz", 390, 5, 100},
        {"Cheat", 390, 35, 100},
        {"X", 240, 65, 140},
        {"Save", 390, 65, 100},
        {"+", 240, 92, 30},
        {"-", 280, 92, 30},
        {"+", 340, 92, 30},
        {"-", 380, 92, 30},
        {"TimerStart", 240, 120, 100},
        {"TimerStop", 350, 120, 100},
        {"Testfall1", 240, 150, 100},
        {"Testfall2", 350, 150, 100},
    };
    for (const TButton& b : buttons) button(form, b.x, b.y, b.caption, b.width, 24);
}

// The developer's brain panel: its status and counts, the learning switches and saving.
void buildClusterPanel(Tglapp& form) {
    i_cp_status = label(form, 0, 4, "-");
    i_cp_in = label(form, 0, 24, ".in:");
    i_cp_brain = label(form, 50, 24, ".brain:");
    // "on" and "pon" end 2 short of their neighbours: scaled for a wide screen, touching buttons
    // were rounded into each other.
    i_cp_on = button(form, 10, 52, "!on", 33, 22);
    i_cp_off = button(form, 45, 52, "!off", 35, 22);
    i_cp_reset = button(form, 100, 52, "!reset", 47, 22);
    i_cp_pon = button(form, 10, 80, "!pon", 33, 22);
    i_cp_poff = button(form, 45, 80, "!poff", 35, 22);
    i_cp_save = button(form, 100, 80, "!save", 47, 22);
}

} // namespace

void buildInGamePanel(Tglapp& form, int d) {
    if (d == fpspaneldi) buildFrameRatePanel(form);
    if (d == ipanel.dialog) buildSeatPanel(form);
    if (d == textpaneldi) i_tp_text = label(form, 190, -3, "!Information", 150, 35);
    if (d == buttonpaneldi) i_bp_weiter = button(form, 0, 0, "!Weiter", 150, 35);
    if (d == infopaneldi) buildInfoPanel(form);
    if (d == pokerpaneldi) buildPokerPanel(form);
    if (d == sortierdi) buildSortMenu(form);
    if (d == clusterpaneldi) buildClusterPanel(form);
    if (d == pokerpanel2di) buildTournamentPanel(form);
    if (d == toppaneldi) buildTopPanel(form);
    if (d == toppanel2di) buildSecondTopPanel(form);
}
