// The decision buttons of the seat to act. For now the decision record only: its captions,
// codes and flags (the computer players answer with these codes); the game dialog that shows
// them comes with the in-game dialog.
#include "engine/game_object.h"
#include "engine/money_text.h"
#include "engine/poker_table.h"
#include "engine/ui_services.h"

namespace {

struct TButton {
    std::string caption;
    std::int16_t code = 0;
};

// knopfanz ends as the number of leading non-empty captions, at least 1.
void setButtons(TGameState& s, const plat::CArray<TButton, 1, 8>& buttons) {
    s.knopfanz = 8;
    for (int k = 8; k >= 2; --k)
        if (buttons[k].caption.empty()) s.knopfanz = k - 1;
    for (int k = 1; k <= 8; ++k) {
        s.knopftext[k] = buttons[k].caption;
        s.knopfcode[k] = buttons[k].code;
    }
    s.infotext = "";
    s.aktionsleiste = 1;
}

} // namespace

void TCG::BuildDecisionButtons(std::int32_t kind) {
    gs.entscheidungoffen = 1;
    gs.kartenwahl = 1;
    gs.decisionFlag3 = 0;
    gs.aktionsleiste = 0;
    gs.cardChoiceMode = 11;
    gs.cardChoiceMode2 = 0;
    gs.layoutFlag = 0;
    if (kind != kBettingDecision) return;
    gs.entscheidungoffen = 0;
    gs.kartenwahl = 0;
    const std::int32_t toCall = gs.einsatz - gs.seats[gs.akspi].impot;
    plat::CArray<TButton, 1, 8> buttons{};
    buttons[1] = {"!", paFold};
    buttons[2] = toCall == 0 ? TButton{"!", paCheck} : TButton{"!" + formatMoney(toCall), paCall};
    buttons[3] = {"!" + formatMoney(gs.letzteerhoehung), paRaise};
    buttons[4] = {"!", paAllIn};
    setButtons(gs, buttons);
    gs.hilfekapitel = kBettingDecision;
}

// The record part: a computer or remote seat (or the fast mode, or the tutorial) shows nothing
// and clears the last code; the local human's turn awaits input.
void TCG::RefreshGameDialog(std::uint8_t /*noShow*/) {
    const bool humanHere = spibild[gs.akspi].computer == scLocalHuman;
    if (uiServices.debugFlag(dfFastAutoplay) || !humanHere || gs.tutorial) {
        gs.letzterakspi = gs.akspi;
        gs.res_ii = 0;
        return;
    }
    aStatus = asEingabe;
}
