#include "app/ingame_clicks.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/net_poker_ui.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/rules_dialog.h"
#include "net/net_session.h"
#include "platform/cp1252.h"
#include "scene/raise_arrows.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr int kEffectHighscore = 18;    // places 1 to 3
constexpr int kEffectLowHighscore = 17; // the places below

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The position q of a clicked button in its row, 0 when it is none of the decision buttons: the
// k-th button of a row is q = k; the "?" of the row of eight comes after its seven contracts.
int decisionPosition(int e) {
    constexpr int kQuestionPosition = 8;
    const std::initializer_list<std::int32_t> rows[] = {
        {i_ig_weiter},
        {i_ig_ja, i_ig_nein},
        {i_ig_wahl[1], i_ig_wahl[2], i_ig_wahl[3]},
        {i_ig_kreuz, i_ig_pik, i_ig_herz, i_ig_karo},
        {i_ig_zahl[1], i_ig_zahl[2], i_ig_zahl[3], i_ig_zahl[4], i_ig_zahl[5]},
        {i_ig_reihe[1], i_ig_reihe[2], i_ig_reihe[3], i_ig_reihe[4], i_ig_reihe[5], i_ig_reihe[6]},
        {i_ig_keinspiel, i_ig_trumpf[1], i_ig_trumpf[2], i_ig_trumpf[3], i_ig_trumpf[4], i_ig_grand, i_ig_null},
    };
    if (e == 0) return 0;
    for (const auto& row : rows) {
        int q = 0;
        for (const std::int32_t button : row) {
            ++q;
            if (button == e) return q;
        }
    }
    return e == i_ig_frage ? kQuestionPosition : 0;
}

// The big arrows move the raise by two big blinds, the small ones by half a big blind; the
// raise stays within the maximum (big arrows only), the minimum raise and the chips left after
// the call, the last bound winning.
void adjustRaise(Tglapp& form, int arrow) {
    const std::int32_t step = arrow >= 3 ? 2 * gs.bigblind : gs.bigblind / 2;
    std::int32_t raise = gs.letzteerhoehung + (arrow % 2 == 1 ? step : -step);
    if (arrow >= 3) raise = std::min(raise, gs.maxeinsatz);
    raise = std::max(raise, gs.minerhoehung);
    const TPokerSeat& seat = gs.seats[gs.akspi];
    raise = std::min(raise, seat.cash - (gs.einsatz - seat.impot));
    gs.letzteerhoehung = raise;
    form.SetCaption(ingamedi, i_ig_herz, "!" + formatMoney(raise));
    updateRaiseButtons();
}

// The next hand: at once at a local table; at a network table this machine reports itself
// ready, and the hand starts when every machine is.
void nextHand(Tglapp& form) {
    if (pk_isNetworkGame()) return netStandingsContinue();
    form.InvsbDialog(spielstanddi);
    spielstatus = 1;
    cg.NewGame(cg.spielart, 1);
}

// The game is over: its message, at a local table the highscore entry with its box, and back
// to the start menu.
void endGame(Tglapp& form) {
    if (pk_isNetworkGame()) stopTurnTimer();
    for (int p = 1; p <= seatCount; ++p) std::memset(gs.seats[p].handkarten, 0, sizeof gs.seats[p].handkarten);
    form.InvsbDialog(spielstanddi);
    pk_hideTournamentDialog();
    if (pk_isNetworkSession()) {
        spielstatus = 0;
        pk_leaveGame();
        cg.ShowGameEndMessage(true);
        form.ShowDialog(startmenuedi);
        return;
    }
    cg.ShowGameEndMessage(false);
    highscorePlace = 0;
    std::string text;
    cg.AddHighscoreText(text);
    if (!text.empty()) {
        soundServices.playEffect(highscorePlace > 3 ? kEffectLowHighscore : kEffectHighscore, 0, 0);
        form.msgbox(text, form.frag("f_gutgemacht"), 0, form.frag("f_weiter"));
    }
    spielstatus = 0;
    pk_leaveGame();
    form.ShowDialog(startmenuedi);
}

// The standings button counts while the game is paused or the standings are the open dialog.
void standingsButton(Tglapp& form) {
    const bool open = form.active == spielstanddi && form.DialogRecord(spielstanddi).visible;
    if (spielstatus != 2 && !open) return;
    const std::string caption = form.GetCaption(spielstanddi, kStandingsButton);
    if (endsWith(caption, plat::cp("Zurück")) || endsWith(caption, "Back"))
        form.HideDialog(spielstanddi);
    else if (endsWith(caption, "Weiter") || endsWith(caption, "ntinue"))
        nextHand(form);
    else
        endGame(form);
}

} // namespace

bool handleInGameClick(Tglapp& form, int d, int e) {
    if (d == ingamedi) {
        // The engine hides the bar as it takes the decision, as it does for every decision.
        if (const int q = decisionPosition(e)) {
            cg.SubmitDecision(kDecisionButton, gs.letzteerhoehung, gs.knopfcode[q], 0);
            return true;
        }
        for (int arrow = 1; arrow <= 4; ++arrow)
            if (e == i_ig_pfeil[arrow]) {
                adjustRaise(form, arrow);
                return true;
            }
        return false;
    }
    if (d == spielstanddi && e == kStandingsButton) {
        standingsButton(form);
        return true;
    }
    return false;
}
