// The hand before the betting: reset, the start capital of a game's first hand, dealer and
// blinds with their marker chips, the blinds into the pot, the hole cards.
#include "engine/cards/card_moves.h"
#include "engine/game_object.h"
#include "engine/hand/hand_steps.h"
#include "engine/hand/table_money.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

namespace {

// The marker chips: 0 the dealer button, 1 the big-blind button, 2 the small-blind button.
constexpr int kDealerButton = 0;
constexpr int kBigBlindButton = 1;
constexpr int kSmallBlindButton = 2;
constexpr float kDealDelayPerSeat = 0.25f;
constexpr std::uint8_t kLastCardAwaited = 3;

void moveMarker(int from, int to) { chipServices.queueTransfer(from, to, kMarkerAmount, 1, 4, 1); }

// The place is read from the chip animator, so a button that already lies at its seat queues no
// transfer.
void moveMarkerIfElsewhere(int id, int seat) {
    const int at = chipServices.markerPlace(id);
    if (at != seat) moveMarker(at, seat);
}

void placeMarkers() {
    // The big-blind button stands for all three: while it is still in the bank, none has been
    // handed out and each starts from there.
    if (chipServices.markerPlace(kBigBlindButton) == kChipPlaceBank) {
        moveMarker(kChipPlaceBank, gs.d);
        moveMarker(kChipPlaceBank, gs.sb);
        moveMarker(kChipPlaceBank, gs.bb);
        return;
    }
    moveMarkerIfElsewhere(kBigBlindButton, gs.bb);
    moveMarkerIfElsewhere(kSmallBlindButton, gs.sb);
    moveMarkerIfElsewhere(kDealerButton, gs.d);
}

// The small blind is the seat after the previous one; the dealer sits before it, the big blind
// after it (heads-up the big blind is the dealer).
void chooseDealerAndBlinds() {
    gs.einsatz = gs.bigblind;
    pk_checkStakes();
    // The seat searches take no starting seat; they count from gs.akspi, which is therefore moved
    // before each search. With four seats playing and the previous small blind at 2, the small
    // blind becomes 3, the dealer 2, the big blind 4 and seatAfterBigBlind 1.
    gs.akspi = gs.sb;
    gs.sb = pk_nextSeat(1, false, true);
    gs.akspi = gs.sb;
    gs.d = pk_previousSeat(1, false, true);
    gs.bb = pk_nextSeat(1, false, true);
    gs.akspi = gs.bb;
    gs.seatAfterBigBlind = pk_nextSeat(1, false, true);
    // The deal counts its seats from akspi, so it must be left on the dealer.
    gs.akspi = gs.d;
    placeMarkers();
    // Sends the next call of pk_stepSetUpHand to postBlinds.
    gs.schritt = -2;
}

// impot is set, not added to, as pk_stepResetHand has zeroed it; pk_storeResult later subtracts it
// from the seat's winnings.
void postBlind(int seat, std::int32_t amount) {
    gs.seats[seat].impot = amount;
    payChips(seat, kChipPlacePot, amount);
    gs.pot += amount;
}

void postBlinds() {
    gs.pot = 0;
    postBlind(gs.bb, gs.bigblind);
    // Integer division: a big blind of 50 gives 25 and a pot of 75, while 25 would give 12.
    postBlind(gs.sb, gs.bigblind / 2);
    gs.schritt = 0;
}

// While ablagewartet is not 0, handWaits holds back the next hand step, so the betting cannot
// begin before the cards have left the deck.
void awaitLastDeckCard(int slot) {
    gs.ablagestapel = spiTalon;
    gs.ablageplatz = static_cast<std::int16_t>(slot);
    gs.ablagewartet = kLastCardAwaited;
}

// Two cards to every seated player, starting after the dealer (akspi is the dealer).
void dealAllHoleCards() {
    // k counts only the seats that get cards, so a seat left out makes no gap: the third one
    // served has card offset 4 and a delay of 0.5. The seat number wraps, with 8 seats 9 becomes
    // 1, and the dealer is served last.
    int k = 0;
    for (int j = 1; j <= seatCount; ++j) {
        int s = gs.akspi + j;
        if (s > seatCount) s -= seatCount;
        if (!pk_isSeated(s)) continue;
        takeCards(s, 2, 2 * k, static_cast<float>(k) * kDealDelayPerSeat, spiTalon, 0);
        ++k;
    }
    // With 52 in anz and six seated players this is slot 52 - 12 + 1 = 41, the lowest of the
    // twelve cards dealt from the top.
    awaitLastDeckCard(spi[spiTalon].anz - 2 * pk_countSeated(false) + 1);
    // One call has served the whole table, so the counter jumps to the end and the next call
    // begins the betting.
    gs.schritt = seatCount;
}

void dealNextHoleCards() {
    pk_setNextActor();
    // Counted before the seat is checked, so that a seat without cards still uses up a step and
    // the deal comes to its end.
    ++gs.schritt;
    if (!pk_isSeated(gs.akspi)) return;
    takeCards(gs.akspi, 2, 0, 0, spiTalon, 0);
    awaitLastDeckCard(spi[spiTalon].anz - 1);
}

void beginBetting() {
    gs.phase = kPhaseStreets;
    gs.handschritte = 0;
    gs.schritt = 0;
    gs.zugzahl = 0;
    // The first streets step therefore runs pk_stepStreet before a seat is asked for a decision.
    gs.zugstatus = kMoveNextStreet;
    gs.akspi = gs.bb;
    gs.letzterakspi = gs.akspi;
}

int seatsToServe() { return cg.spieleranz - pk_countAbsentSeats(); }

} // namespace

void pk_clearSeatMarks(TPokerSeat& s) {
    s.anzeige = sdNoAction;
    s.ansage = "";
    s.gewinner = 0;
    s.gewinn = 0;
    s.sbmarke = 0;
    s.bbmarke = 0;
}

void pk_stepResetHand() {
    if (!pk_isNetworkGame()) netContinueFlag = 0;
    gs.phase = kPhaseSetUpHand;
    gs.schritt = -1;
    // ShowResult counts a hand only when it is over, so 0 means the first hand of a game, which
    // needs its start capital.
    if (gs.spielnr == 0) {
        gs.phase = kPhaseStartCapital;
        gs.schritt = 0;
    }
    gs.zugzahl = 0;
    gs.handschritte = 0;
    gs.erhoehungen = 0;
    gs.runderhoehungen = 0;
    gs.allin = 0;
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        s.impot = 0;
        s.allin = 0;
        if (s.status == ssWaiting) s.status = ssPlaying;
        pk_clearSeatMarks(s);
        s.erhoehungen = 0;
        for (std::uint8_t& used : s.handkarten) used = 0;
        raiseMarks[p] = {};
    }
}

void pk_stepStartCapital() {
    // Tested on entry, so the phase changes one call after the last seat was served, when the tick
    // has let the queued chips finish.
    if (gs.schritt >= seatsToServe()) {
        if (pk_isTournament()) uiServices.setDialogVisible(pokerpanel2di, true);
        gs.wettrunde = 2;
        gs.phase = kPhaseSetUpHand;
        gs.schritt = -1;
        gs.zugzahl = 0;
        return;
    }
    // In mode 1 a single call serves the table: 8 seats with 2 absent make 6 rounds, and schritt
    // ends at 6. Otherwise each call serves one seat.
    const int seats = gs.austeilmodus == 1 ? seatCount - pk_countAbsentSeats() : 1;
    for (int i = 0; i < seats; ++i) {
        pk_setNextActor();
        ++gs.schritt;
        if (gs.seats[gs.akspi].status != ssEmpty)
            chipServices.queueTransfer(kChipPlaceBank, gs.akspi, gs.startkapital, 0, 0, 1);
    }
}

// schritt selects the stage: -1 seats the dealer and blinds, -2 posts the blinds, 0 and up deals,
// and the seat count ends the set-up. Both negative values must be tested first, since they are
// also below seatsToServe().
void pk_stepSetUpHand() {
    if (gs.schritt == -1) {
        chooseDealerAndBlinds();
    } else if (gs.schritt == -2) {
        postBlinds();
    } else if (gs.schritt < seatsToServe()) {
        if (gs.austeilmodus == 1)
            dealAllHoleCards();
        else
            dealNextHoleCards();
    } else {
        beginBetting();
    }
}
