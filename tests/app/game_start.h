// Starting a game in the app tests: the lines of the real rules dialog "Neues Einzelspiel" chosen
// by the test, and the game started either as the user starts it, through the menus, or
// directly, as the start menu's new-game path does.
#pragma once

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"

#include <initializer_list>

struct TRuleLine {
    std::int32_t TRulesDialogIds::*element;
    int line;
};

// The lines shown in the rules dialog's lists (the dialogs must be built).
inline void chooseRules(Tglapp& form, std::initializer_list<TRuleLine> rules) {
    for (const TRuleLine& r : rules) form.SetTopIndex(rulesDialog.dialog, rulesDialog.*r.element, r.line);
}

// "Spiel starten" of the start menu, "Einzelspiel" and the rules dialog's "Spiel starten",
// clicked through the framework's click path.
inline void startSingleGameByMenus(Tglapp& form) {
    constexpr int kRulesStart = 3;
    form.CreateClickEvent(startmenuedi, i_sm_starten);
    form.CreateClickEvent(spielstartendi, i_ss_einzelspiel);
    form.CreateClickEvent(rulesDialog.dialog, kRulesStart);
}

// The developer's fastest speeds, so that a game takes few frames: no step delay, no bubble time,
// cards fly at once. Set once the table's environment is loaded.
inline void fastestSpeeds() {
    envparam.animSpeed = envparam.gameSpeed = 6;
    envparam.stepDelay = 0;
    envparam.bubbleTime = 0;
    envparam.flightSpeed = 100000;
}

// The start menu hidden and a poker game begun with the rules of the new-game dialog.
inline void startPokerGame(Tglapp& form) {
    form.InvsbDialog(startmenuedi);
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
}
