#include "app/menu_clicks.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/lobby_wiring.h"
#include "app/menu_dialogs.h"
#include "app/menu_layout.h"
#include "app/score_and_saves.h"
#include "app/seats_dialog.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "net/net_session.h"
#include "net/net_ui.h"

namespace {

constexpr int kBack = 2;          // element 2 of every menu
constexpr int kSeatsButton = 5;   // "Spieler" of the single-game and tournament menus
constexpr int kRulesStart = 3;    // "Spiel starten" of the rules dialog
constexpr int kKindPoker = 7;     // the game kind of the menus
constexpr int kOrdinaryLobby = 1; // the lobby server type of "Netzwerkspiel"
constexpr int kCardDesigns = 3;   // the card-back designs of the settings

// The options menu takes the start menu's height and place; its buttons are set at fixed rows.
void openOptions(Tglapp& form) {
    endis(form, spielerdi, true);
    endis(form, neuesspieldi[kKindPoker], true);
    TTLMDialog& options = form.DialogRecord(optionendi);
    const TTLMDialog& start = form.DialogRecord(startmenuedi);
    options.y = start.y;
    options.height = start.height;
    form.ElementRecord(optionendi, i_om_einstellungen).y = 118;
    form.ElementRecord(optionendi, i_om_grafik).y = 168;
    form.ElementRecord(optionendi, i_om_sound).y = 218;
    form.ElementRecord(optionendi, kBack).y = 308;
    form.CallDialog(optionendi);
}

void setGameKind(Tglapp& form, bool full, bool tournament, bool internet) {
    form.full = full;
    gs.tutorial = 0;
    gs.turnier = tournament ? 1 : 0;
    gs.internetspiel = internet ? 1 : 0;
}

// Network play names the own player after the set-up dialog's name field; the lobby client is
// made on the first choice of network play and kept.
void prepareNetworkPlay(Tglapp& form) {
    if (i_nl_spielername != 0) setOwnName(form.GetCaption(netzlobbydi, i_nl_spielername));
    createLobbyClient(form);
}

// The single game's player-count row: its label, the list and the list's three parts.
void disableSeatCount(Tglapp& form) {
    const int d = neuesspieldi[kKindPoker];
    for (int e = i_ns_anzahl - 1; e <= i_ns_anzahl + 3; ++e) form.SetEnabled(d, e, 0);
}

} // namespace

void startMenuClick(Tglapp& form, int e) {
    if (e == i_sm_extras) form.CallDialog(extrasdi);
    if (e == i_sm_starten) form.CallDialog(spielstartendi);
    if (e == i_sm_laden) showladen(form);
    if (e == i_sm_optionen) openOptions(form);
    if (e == i_sm_beenden) form.closeme();
}

void gameTypesClick(Tglapp& form, int e) {
    clearBlocked();
    const int single = i_ss_einzelspiel;
    if (e == single + 3) {
        setGameKind(form, true, false, true);
        prepareNetworkPlay(form);
        lobbyConnect();
    } else if (e == single + 2) {
        setGameKind(form, true, false, false);
        prepareNetworkPlay(form);
        setLobbyServerType(kOrdinaryLobby);
        form.CallDialog(netzmenuedi);
    } else if (e == single + 1) {
        setGameKind(form, false, true, false);
        start_regelmenue(form, 2);
    } else if (e == single) {
        setGameKind(form, false, false, false);
        disableSeatCount(form);
        start_regelmenue(form, 1);
    } else if (e == kBack) {
        form.HideDialog(spielstartendi);
    }
}

void rulesDialogClick(Tglapp& form, int e) {
    if (e == kBack) {
        form.HideDialog(neuesspieldi[kKindPoker]);
        return;
    }
    if (e == kRulesStart) start_neuesspiel(form, 1);
    pk_fillRulesDialog();
}

void seatsDialogClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(spielerdi);
}

void seatMenusClick(Tglapp& form, int d, int e) {
    if (e != kSeatsButton) return;
    SetSpielerMen(form);
    spielermenue(form, d == einzelspieldi);
    form.CallDialog(spielerdi);
}

void tournamentDialogClick(Tglapp& form, int e) {
    if (e == i_nt_starten) start_neuesspiel(form, 2);
    if (e == kBack) form.HideDialog(turnierdi);
}

void settingsDialogClick(Tglapp& form, int e) {
    if (e != kBack) {
        anzactualize(form, e);
        return;
    }
    appServices.loadenv(false, true);
    form.HideDialog(einstellungendi);
}

void start_regelmenue(Tglapp& form, int which) {
    if (which == 1) {
        if (gs.spielartmenue == kKindPoker) pk_fillRulesDialog();
        form.CallDialog(neuesspieldi[gs.spielartmenue]);
    } else if (which == 2) {
        form.CallDialog(turnierdi);
    }
}

void start_neuesspiel(Tglapp& form, int mode) {
    if (mode != 1 && mode != 2 && mode != 3) return;
    appServices.loadenv(false, false);
    if (mode == 2) {
        pk_readTournamentSettings();
        form.InvsbDialog(turnierdi);
    } else {
        form.InvsbDialog(neuesspieldi[gs.spielartmenue]);
    }
    spielstatus = 1;
    cg.NewGame(cg.spielart, 0);
}

bool isinga(std::int32_t value, const plat::CArray<std::int32_t, 0, 7>& ids) { return getga(value, ids) != 8; }

int getga(std::int32_t value, const plat::CArray<std::int32_t, 0, 7>& ids) {
    int found = 8;
    for (int i = 0; i <= 7; ++i)
        if (ids[i] == value) found = i;
    return found;
}

bool ccapp(Tglapp&) {
    bool yes = true;
    if (pk_isNetworkGame()) yes = confirmLeaveNetGame();
    if (yes && lobbyActive()) {
        if (lobbyConnecting())
            yes = false;
        else
            lobbyNotify(kLobbyLeaves);
    }
    return yes;
}

void anzactualize(Tglapp& form, int) {
    // Before any card design was chosen the first one is in use.
    const int design = form.ElementRecord(einstellungendi, i_st_karten).TopIndex;
    envparam.cardDesign = design >= 1 && design <= kCardDesigns ? design : 1;
    backtex = backtexs[envparam.cardDesign - 1];
    envparam.cardFadeMode = 3;
    pk_applyDisplayOptions();
}
