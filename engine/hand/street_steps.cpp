// The end of a betting street and what follows: the next street opens or its board cards are
// dealt; with one player left, or after the river, the showdown, the split of the pots, the
// pauses and the pay-out.
#include "engine/cards/card_flights.h"
#include "engine/cards/card_moves.h"
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/hand/hand_steps.h"
#include "engine/hand/table_money.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/action_words.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_counter.h"

namespace {

constexpr std::int32_t kNoLimitMaximum = 1000000;
constexpr float kShownHandSlide = 200;

bool isBettingStreet(int schritt) { return schritt == stFlop || schritt == stTurn || schritt == stRiver; }

// The pre-flop in two steps: the betting record, then the seats (the blinds stay in).
void openPreflop() {
    if (gs.zugzahl == 0) {
        pokc.CountHoleCards(1);
        gs.strasse = stPreflop;
        gs.wettrunde = 1;
        gs.gesetzt = 1; // the big blind counts as a bet
        gs.runderhoehungen = 0;
        gs.einheit = gs.kleineinheit;
        gs.maxeinsatz = kNoLimitMaximum;
        gs.minerhoehung = gs.bigblind;
        gs.zugzahl = 1;
        gs.schritt = 0;
        return;
    }
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        pk_addDebugTrail("<" + std::to_string(p) + ">setsum=0");
        if (p != gs.sb && p != gs.bb) s.impot = 0;
        s.allin = p == gs.bb && seatChips(p) == 0;
        pk_clearSeatMarks(s);
        s.erhoehungen = 0;
        uiServices.setVisible(ipanel.dialog, ipanel.labels[p], true);
    }
    gs.seats[gs.sb].sbmarke = 1;
    gs.seats[gs.bb].bbmarke = 1;
    gs.seats[gs.sb].anzeige = sdBlindPaid;
    gs.seats[gs.bb].anzeige = sdBlindPaid;
    if (chipServices.needsExchange()) msgboxi(msgExchangePending);
    gs.zugstatus = kMoveAskNextSeat;
    gs.zugzahl = 1;
}

void dealBoard(int street) {
    const int firstSlot = street == stDealFlop ? 1 : street == stDealTurn ? 4 : 5;
    const int count = street == stDealFlop ? 3 : 1;
    gs.strasse = static_cast<std::uint8_t>(street);
    gs.wettrunde = 0;
    amtAnlegen(spiTalon, spi[spiTalon].anz, spiTisch, firstSlot, count, 0);
}

// Flop, turn or river betting: the first seat asked is the first after the dealer in the hand.
void openStreet(int street) {
    pokc.CountHoleCards(street == stFlop ? 2 : street == stTurn ? 3 : 4);
    gs.strasse = static_cast<std::uint8_t>(street);
    gs.wettrunde = 1;
    gs.gesetzt = 0;
    gs.runderhoehungen = 0;
    gs.akspi = gs.d;
    gs.einheit = street == stFlop ? gs.kleineinheit : gs.grosseeinheit;
    gs.minerhoehung = street == stFlop ? gs.bigblind : gs.grosseeinheit;
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        if (s.status == ssPlaying && s.anzeige != sdAllIn) s.anzeige = sdNoAction;
    }
    gs.zugstatus = kMoveAskNextSeat;
    gs.zugzahl = 1;
}

// Every seat's state at the end of the hand; the seat 1 entry counts for the face-up rule too.
void recordSeatsInHand() {
    for (int p = 1; p <= seatCount; ++p) gs.seats[p].imspiel = gs.seats[p].status;
}

void showHands() {
    if (gs.tutorial) pk_markWinnersAll();
    pk_showdown();
    recordSeatsInHand();
    const bool slide = pk_countPlaying() > 1 && !uiServices.debugFlag(dsOpenPiles) && !uiServices.debugFlag(dsFastMode);
    for (int p = 2; p <= seatCount; ++p) {
        if (gs.seats[p].status != ssPlaying) continue;
        gs.seats[p].anzeige = sdShown;
        if (!slide) continue;
        TPilePose shown{};
        getSeatHandPose(p, shown);
        startPileSlide(shown, p, kShownHandSlide);
    }
    if (gs.akspi >= 1 && gs.akspi <= 8) uiServices.setVisible(ipanel.dialog, ipanel.turnMarkers[gs.akspi], false);
    gs.schritt = 9;
    gs.zugzahl = 0;
    gs.zugstatus = kMoveNextStreet;
}

void splitAfterShownCards() {
    if (!pk_noPileSliding()) return;
    gs.zugstatus = kMoveNextStreet;
    pk_markWinnersAll();
    for (int p = 1; p <= seatCount; ++p)
        if (gs.seats[p].status == ssPlaying) gs.seats[p].anzeige = sdCompared;
    gs.tischwinkel = 0;
    gs.schritt = 10;
    pk_splitPots(true);
    gs.rundenkommentar = playerServices.commentAfterRound();
}

// Steps 10 and 11 let the result sink in: an empty announcement restarts seat 1's label timer.
void pause() {
    if (gs.schritt < 12 && pk_countPlaying() > 1 && !gs.rundenkommentar) announceAction(1, "leer");
    ++gs.schritt;
}

void payOut() {
    std::string text;
    pk_potText(text);
    if (!chipServices.potPayoutPossible()) {
        chipServices.exchangeAtPot();
        return;
    }
    if (!pk_isNetworkSession()) playerServices.updateTableAggression();
    // Every seat with winnings is paid; a seat that folded gets only a stake back that nobody
    // could win.
    for (int p = 1; p <= seatCount; ++p)
        if (gs.seats[p].gewinn > 0) payChips(kChipPlacePot, p, gs.seats[p].gewinn);
    gs.schritt = 99;
    gs.zugstatus = kMovePotPaid;
}

} // namespace

void pk_stepStreet() {
    if (gs.schritt < 9) {
        if (gs.schritt != 0) gs.zugzahl = 0;
        decisionLog += "\n";
        ++gs.schritt;
        if (isBettingStreet(gs.schritt) && pk_fewActors(false)) ++gs.schritt;
        if (pk_countPlaying() == 1) {
            recordSeatsInHand();
            gs.zugzahl = 0;
            gs.zugstatus = kMoveNextStreet;
            pk_showdown();
            gs.schritt = 9;
        }
    }
    switch (gs.schritt) {
    case stPreflop:
        openPreflop();
        break;
    case stDealFlop:
    case stDealTurn:
    case stDealRiver:
        dealBoard(gs.schritt);
        break;
    case stFlop:
    case stTurn:
    case stRiver:
        openStreet(gs.schritt);
        break;
    case stShowdown:
        showHands();
        break;
    case 9:
        splitAfterShownCards();
        break;
    case 10:
    case 11:
    case 12:
        pause();
        break;
    case 13:
        payOut();
        break;
    default:
        break;
    }
}
