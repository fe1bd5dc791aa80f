// One turn of a betting street: the next seat is asked, and its decision is checked and applied
// to the seat and the pot.
#include "engine/game_object.h"
#include "engine/hand/hand_steps.h"
#include "engine/hand/table_money.h"
#include "engine/rules/decision_check.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/action_words.h"
#include "engine/texts/dialog_ids.h"
#include "platform/random.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNoLimitMaximum = 1000000;
constexpr std::int16_t kLabelFoldOrCheck = -2;
constexpr std::int16_t kLabelCall = -1;
constexpr std::int16_t kLabelAllIn = 100;
constexpr int kRaiseComment = 36;
// A seat whose betting decisions are refused this often in one turn folds, so a hand always ends.
constexpr int kRefusalsBeforeFold = 3;

void setTurnMarker(int seat, bool visible) {
    if (seat >= 1 && seat <= 8) uiServices.setVisible(ipanel.dialog, ipanel.turnMarkers[seat], visible);
}

bool raiseCapReached() {
    return pk_limitType() == liSplitLimit &&
           (gs.runderhoehungen >= 4 || (gs.runderhoehungen >= 3 && gs.strasse == stPreflop));
}

// Asks the seat `akspi`: what it may do now, then its decision (taken at once as a call when
// nobody else plays any more).
void askSeat() {
    gs.zugstatus = kMoveApplyDecision;
    gs.hilfekapitel = 0;
    switch (pk_limitType()) {
    case liSplitLimit:
        gs.maxeinsatz = gs.einheit;
        break;
    case liPotLimit:
        gs.maxeinsatz = gs.pot;
        break;
    default:
        gs.maxeinsatz = kNoLimitMaximum;
        break;
    }
    setTurnMarker(gs.letzterakspi, false);
    setTurnMarker(gs.akspi, true);
    gs.letzteerhoehung = gs.minerhoehung;

    TPokerSeat& s = gs.seats[gs.akspi];
    const int chips = seatChips(gs.akspi);
    s.cash = chips + s.impot;
    s.kannmitgehen = s.cash >= gs.einsatz || gs.einsatz == s.impot;
    s.kannerhoehen = s.cash >= gs.einsatz + gs.minerhoehung;
    s.kannallin = !s.allin && chips <= gs.maxeinsatz + gs.einsatz - s.impot;
    // The cap stops raises; all the chips of a seat that cannot cover the call stay a call.
    if (raiseCapReached()) {
        s.kannerhoehen = 0;
        if (chips > gs.maxeinsatz && chips > gs.einsatz - s.impot) s.kannallin = 0;
    }

    if (pk_countPlaying() < 2)
        gs.res_ii = paCall;
    else
        cg.PrepareDecision(kBettingDecision);
    gs.letzterakspi = gs.akspi;
}

void goAllIn(TPokerSeat& s, std::int16_t& label) {
    s.anzeige = sdAllIn;
    s.allin = 1;
    gs.allin = 1;
    announceAction(gs.akspi, "seAllIn");
    label = kLabelAllIn;
}

// The computer opponents may comment on a raise of the human; the first one that does ends it.
void commentOnHumanRaise(std::int32_t raise) {
    const std::int32_t bb = gs.bigblind;
    for (int i = 2; i <= seatCount; ++i) {
        if (!pk_isPlaying(i)) continue;
        const bool considered = (raise >= 2 * bb && plat::randomReal() < 0.1) ||
                                (raise >= 5 * bb && plat::randomReal() < 0.2) ||
                                (raise >= 10 * bb && plat::randomReal() < 0.3);
        if (!considered) continue;
        tSituation situation{};
        playerServices.buildSituation(i, situation);
        const double w = gs.seats[i].gewinnchance / 2.55;
        if (!((w >= 60 && gs.strasse != stPreflop) || w >= 68)) continue;
        const int f = w >= 90 ? 10 : w >= 84 ? 5 : w >= 76 ? 0 : w >= 68 ? -4 : -8;
        playerServices.playComment(kRaiseComment, i, 85 + f);
        return;
    }
}

void markRaiseStreet(int seat) {
    std::array<std::uint8_t, 4>& marks = raiseMarks[seat];
    if (gs.schritt == stFlop) marks[1] = 1;
    if (gs.schritt == stTurn) marks[2] = 1;
    if (gs.schritt == stRiver) marks[3] = 1;
    if (gs.schritt >= stFlop) marks[0] = 1;
}

// Applies a checked bet, raise, call or all-in; returns the amount that goes into the pot.
std::int32_t applyStake(std::int16_t code, std::int16_t& label) {
    TPokerSeat& s = gs.seats[gs.akspi];
    const int chips = seatChips(gs.akspi);
    const std::int32_t toCall = gs.einsatz - s.impot;
    s.betrag = gs.res_i;
    std::int32_t amount = 0;
    if (code == paRaise) {
        const std::int32_t raise = gs.res_i;
        s.anzeige = gs.gesetzt ? sdRaised : sdBet;
        gs.gesetzt = 1;
        gs.letzteerhoehung = raise;
        gs.minerhoehung = raise;
        amount = toCall + raise;
        gs.einsatz += raise;
        pk_checkStakes();
        if (amount < chips) {
            announceAction(gs.akspi, "seErhoehen");
            ++gs.erhoehungen;
            ++gs.runderhoehungen;
            ++s.erhoehungen;
            markRaiseStreet(gs.akspi);
            label = static_cast<std::int16_t>(std::min(amount / gs.bigblind, 100));
        } else {
            goAllIn(s, label);
        }
        if (gs.akspi == 1) commentOnHumanRaise(raise);
    } else if (code == paAllIn) {
        amount = chips;
        gs.letzteerhoehung = amount;
        if (s.impot + amount > gs.einsatz) gs.einsatz = s.impot + amount;
        pk_checkStakes();
        goAllIn(s, label);
    } else {
        amount = toCall;
        if (amount == chips) {
            goAllIn(s, label);
        } else {
            s.anzeige = sdCalled;
            announceAction(gs.akspi, "seMitgehen");
            label = kLabelCall;
        }
    }
    return amount;
}

void apply(std::int16_t code) {
    TPokerSeat& s = gs.seats[gs.akspi];
    ++gs.zugzahl;
    std::int16_t label = 0;
    switch (code) {
    case paFold:
        s.anzeige = sdFolded;
        s.status = ssFolded;
        uiServices.setVisible(ipanel.dialog, ipanel.labels[gs.akspi], false);
        announceAction(gs.akspi, "sePassen");
        label = kLabelFoldOrCheck;
        break;
    case paCheck:
        s.anzeige = sdChecked;
        announceAction(gs.akspi, "seHalten");
        label = kLabelFoldOrCheck;
        break;
    default: {
        const std::int32_t amount = applyStake(code, label);
        playerServices.murmurAfterBigBet();
        payChips(gs.akspi, kChipPlacePot, amount);
        gs.pot += amount;
        s.impot += amount;
        gs.minerhoehung = std::max(gs.minerhoehung, s.impot - gs.einsatz);
        pk_checkStakes();
        break;
    }
    }
    labelledSituation = situationSnapshot;
    labelledSituation.label = std::min<std::int16_t>(label, kLabelAllIn);
    playerServices.addPending(labelledSituation);
    situationSnapshot.player = 0;
    gs.zugstatus = pk_roundComplete() ? kMoveNextStreet : kMoveAskNextSeat;
}

// A decision the seat may not take is not applied: the seat is asked again, and after
// repeated refusals in one turn it folds. A click on a chip stack is no betting decision; it
// only asks again.
void refuse(bool raiseTooSmall) {
    if (raiseTooSmall) msgboxi(msgRaiseTooSmall, std::to_string(gs.res_i), std::to_string(gs.minerhoehung));
    if (gs.restyp == kDecisionButton && ++refusalsThisTurn >= kRefusalsBeforeFold) {
        apply(paFold);
        return;
    }
    askSeat();
}

} // namespace

void pk_stepRequestDecision() {
    refusalsThisTurn = 0;
    gs.akspi = pk_nextSeat(1, true, false);
    askSeat();
}

void pk_stepApplyDecision() {
    const TDecisionVerdict verdict = pk_checkDecision(gs.akspi, gs.res_ii, gs.res_i);
    if (!verdict.accepted) {
        refuse(verdict.raiseTooSmall);
        return;
    }
    apply(verdict.code);
}
