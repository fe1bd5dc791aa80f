// Starting a game in the app tests without the menus: the new-game dialog gets rule lists of the
// test's own with the chosen lines (the menus that own them are not clicked), and the game is
// started as the start menu's new-game path does.
#pragma once

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"

#include <initializer_list>

struct TRuleLine {
    std::int32_t TRulesDialogIds::*element;
    int line;
};

inline void chooseRules(Tglapp& form, std::initializer_list<TRuleLine> rules) {
    form.SetCreateIn(rulesDialog.dialog);
    for (const TRuleLine& r : rules) {
        const int list = form.CreateCustomObject(ekListBox, 20, 20, "Liste", 100, 100, 0, 1.0f);
        form.SetTopIndex(rulesDialog.dialog, list, r.line);
        rulesDialog.*r.element = list;
    }
}

// The start menu hidden and a poker game begun with the rules of the new-game dialog.
inline void startPokerGame(Tglapp& form) {
    form.InvsbDialog(startmenuedi);
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
}
