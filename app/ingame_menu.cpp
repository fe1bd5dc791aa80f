/*
 * Opens the menu over a running game and answers its clicks along with those of the button panel
 * and the help panel. openGameMenu prepares everything before the menu appears: it sets
 * spielstatus to 2 outside a network game, chooses the buttons' states and places the rows of both
 * the menu and the options dialog reached from it. resumeGame and leaveGame are the two ways out
 * that change spielstatus, back to 1 or to 0.
 */
#include "app/ingame_menu.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/menu_dialogs.h"
#include "app/menu_layout.h"
#include "app/net_setup.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "net/net_session.h"
#include "platform/cp1252.h"
#include "scene/menu_background.h"
#include "scene/seat_labels.h"

namespace {

constexpr int kBack = 2; // element 2 of every menu
constexpr std::uint8_t kBackMark = 137;

// The rows of the in-game menu and of the options menu opened from it, in design units.
struct TGameMenuLayout {
    // y plus height is 543 in both layouts (248 + 295 and 188 + 355), so the taller menu grows
    // upwards and its lower edge stays put.
    int height, y;
    int beenden, speichern, optionen, spielstand, hilfe, back;
    int einstellungen, grafik, sound, optionsBack;
};
// Here beenden and speichern share row 50, which works only because openGameMenu hides the save
// button in the tutorial and in network games, the same cases that choose this layout.
constexpr TGameMenuLayout kShortMenu{295, 248, 50, 50, 100, 150, 200, 250, 95, 145, 195, 245};
constexpr TGameMenuLayout kFullMenu{355, 188, 50, 100, 150, 200, 250, 300, 100, 150, 200, 290};

// An id of 0 stands for no element and is skipped, so record 0 is not moved by mistake.
void placeRow(Tglapp& form, int d, int e, int y) {
    if (e != 0) form.ElementRecord(d, e).y = static_cast<std::int16_t>(y);
}

// The start menu writes other rows (118, 168, 218, 308) into the same options dialog, so these
// have to be set again at each opening of the in-game menu.
void layoutGameMenu(Tglapp& form, const TGameMenuLayout& l) {
    TTLMDialog& menu = form.DialogRecord(spielmenuedi);
    menu.height = static_cast<std::int16_t>(l.height);
    menu.y = static_cast<std::int16_t>(l.y);
    placeRow(form, spielmenuedi, i_gm_beenden, l.beenden);
    placeRow(form, spielmenuedi, i_gm_speichern, l.speichern);
    placeRow(form, spielmenuedi, i_gm_optionen, l.optionen);
    placeRow(form, spielmenuedi, i_gm_spielstand, l.spielstand);
    placeRow(form, spielmenuedi, i_gm_hilfe, l.hilfe);
    placeRow(form, spielmenuedi, kBack, l.back);
    placeRow(form, optionendi, i_om_einstellungen, l.einstellungen);
    placeRow(form, optionendi, i_om_grafik, l.grafik);
    placeRow(form, optionendi, i_om_sound, l.sound);
    placeRow(form, optionendi, kBack, l.optionsBack);
    TTLMDialog& options = form.DialogRecord(optionendi);
    options.y = menu.y;
    options.height = menu.height;
}

bool chatShown(Tglapp& form) { return form.DialogRecord(chatpaneldi).visible; }

// "Spielstand" of the menu: the standings with a back button, unless a result is shown.
void showStandingsFromMenu(Tglapp& form) {
    if (gs.phase == kPhaseHandOver) {
        form.HideDialog(spielmenuedi);
        return;
    }
    cg.ShowStandings(0);
    form.SetCaption(spielstanddi, kStandingsButton,
                    std::string(1, static_cast<char>(kBackMark)) + " " + form.frag("f_zurueck"));
    form.CallDialog(spielstanddi);
    if (pk_isNetworkSession() && chatShown(form)) form.SetDIndex(chatpaneldi);
}

void resumeGame(Tglapp& form) {
    // Only a paused game goes back to 1; a network game was not paused by the menu and keeps its
    // status.
    if (spielstatus == 2) spielstatus = 1;
    form.HideDialog(spielmenuedi);
    if (gs.turnier) form.VsbDialog(pokerpanel2di, 1);
}

void leaveGame(Tglapp& form) {
    // A refusal returns before anything has changed, so the menu stays open and the game goes on.
    if (pk_isNetworkGame() && !confirmLeaveNetGame()) return;
    spielstatus = 0;
    pk_leaveGame();
    form.InvsbDialog(helppaneldi);
    form.InvsbDialog(tutorialpaneldi);
    pk_hideTournamentDialog();
    form.HideDialog(spielmenuedi);
    form.ShowDialog(startmenuedi);
    initIntroScene();
}

} // namespace

void openGameMenu(Tglapp& form) {
    const bool network = pk_isNetworkGame();
    if (!network) spielstatus = 2;
    if (chatShown(form)) hideChatInput(form);
    form.SetCaption(spielmenuedi, 1, "");
    // Needs at least one game begun and no tutorial; in a network session seat 1 must be taken as
    // well.
    const bool standings = gs.spielnr >= 1 && !gs.tutorial && (!pk_isNetworkSession() || pk_isSeated(1));
    form.SetEnabled(spielmenuedi, i_gm_spielstand, standings ? 1 : 0);
    // Poker saves no game from this menu.
    form.SetEnabled(spielmenuedi, i_gm_speichern, 0);
    form.SetVisible(spielmenuedi, i_gm_speichern, !network && !gs.tutorial && !sessionBlocked() ? 1 : 0);
    form.SetCaption(spielmenuedi, i_gm_beenden, form.frag(gs.tutorial ? "f_tutende" : "f_spielende"));
    layoutGameMenu(form, gs.tutorial || network ? kShortMenu : kFullMenu);
    if (gs.turnier) form.InvsbDialog(pokerpanel2di);
    form.CallDialog(spielmenuedi);
}

void firstPanelClick(Tglapp& form, int e) {
    if (e == i_fp_anzeige) {
        // Steps through the modes 0 to 3 and wraps: from 3, (3 + 1) % 4 gives 0.
        seatLabelMode = (seatLabelMode + 1) % 4;
    } else if (e == i_fp_hilfe) {
        showinnerhelp(form); // the frame step keeps the button hidden
    } else if (e == i_fp_chat) {
        form.CallDialog(chatpaneldi);
        openChatInput(form);
    } else if (e == 1) {
        openGameMenu(form);
    }
}

void gameMenuClick(Tglapp& form, int e) {
    if (e == i_gm_hilfe) {
        showinnerhelp(form);
    } else if (e == i_gm_spielstand) {
        showStandingsFromMenu(form);
    } else if (e == kBack) {
        resumeGame(form);
    } else if (e == i_gm_beenden) {
        leaveGame(form);
    } else if (e == i_gm_optionen) {
        endis(form, spielerdi, true);
        endis(form, neuesspieldi[7], true);
        // The dialog's rows, place and height were already set when the in-game menu opened.
        form.CallDialog(optionendi);
    }
}

void helpPanelClick(Tglapp& form, int e) {
    // While i_hp_close is still 0, a click with e = 0 would match it; the second test rules that
    // out.
    if (e == i_hp_close && e != 0) form.InvsbDialog(helppaneldi);
}
