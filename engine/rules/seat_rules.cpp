/*
 * Answers questions about the poker seats from `gs`, the chip values and the network state, and
 * moves the turn from seat to seat. The counts run a per-seat test through one shared loop, and
 * the searches for the next or previous seat share one circular walk that differs in direction and
 * acceptance test. Most functions only read; the turn, a seat's cash and the eliminations are
 * written back to `gs`. Eliminations depend on the chip values and the big blind in force at the
 * time of the call.
 */
#include "engine/rules/seat_rules.h"

#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"

namespace {

bool isPoker() { return cg.spielart == kPokerKind; }

template <class Pred>
int countSeats(Pred pred) {
    int n = 0;
    for (int p = 1; p <= seatCount; ++p)
        if (pred(p)) ++n;
    return n;
}

// Outside a network game the connection is not asked about, and no seat counts as disconnected.
bool disconnected(int seat) { return pk_isNetworkGame() && netServices.isDisconnectedSeat(seat, false); }

// The walk shared by both directions: steps from akspi until n seats were accepted, and gives
// up after a full round of seats in which none was.
template <class Accept>
int walkSeats(int n, int step, Accept accept) {
    const int seats = cg.spieleranz;
    int s = gs.akspi;
    if (seats < 1) return s;
    // Starting from akspi makes it the result when n is below 1 or no seat qualifies.
    int accepted = 0, lastAccepted = gs.akspi, sinceAccepted = 0;
    // The miss counter restarts at each accepted seat, so n may exceed the number of qualifying
    // seats and the walk then laps the table. With four seats, akspi 3, step 1, n 2 and seat 4
    // refused, it passes 4, accepts 1 and returns 2.
    while (accepted < n && sinceAccepted < seats) {
        s += step;
        while (s > seats) s -= seats;
        while (s < 1) s += seats;
        if (accept(s)) {
            ++accepted;
            lastAccepted = s;
            sinceAccepted = 0;
        } else {
            ++sinceAccepted;
        }
    }
    return lastAccepted;
}

} // namespace

bool pk_isNetworkGame() { return netServices.isHost() || netServices.isClient(); }
bool pk_isNetworkSession() { return pk_isNetworkGame() || netServices.lostConnection(); }
int pk_countAbsentSeats() { return pk_isNetworkGame() ? seatCount - pk_countSeated(false) : 0; }

// In other games than poker every seat passes, whatever its status, so pk_countPlaying then gives
// seatCount.
bool pk_isPlaying(int seat) { return !isPoker() || gs.seats[seat].status == ssPlaying; }
bool pk_inHand(int seat) { return !isPoker() || gs.seats[seat].imspiel == 1; }

bool pk_isSeated(int seat) {
    return seat >= 1 && seat <= seatCount && gs.seats[seat].status != ssEmpty && !disconnected(seat);
}

bool pk_isBust(int seat) {
    const bool broke = chipServices.placeChipValue(seat) < gs.bigblind || disconnected(seat);
    // Until the game has got going, a seat without enough chips is not yet bust; this holds for
    // disconnected seats as well.
    return broke && (gs.handschritte > 1 || gs.spielnr > 0);
}

std::int32_t pk_takeCashFromChips(int seat) { return gs.seats[seat].cash = chipServices.placeChipValue(seat); }

// Seat 0 leaves nobody out, which turns this into the question whether all playing seats are
// all-in.
bool pk_othersAllIn(int seat) {
    for (int p = 1; p <= seatCount; ++p)
        if (p != seat && gs.seats[p].status == ssPlaying && !gs.seats[p].allin) return false;
    return true;
}

int pk_countPlaying() { return countSeats(pk_isPlaying); }
int pk_countInHand() { return countSeats(pk_inHand); }
int pk_countAllIn() {
    return countSeats([](int p) { return pk_isPlaying(p) && gs.seats[p].allin; });
}
int pk_countOthersWhoRaised(int seat) {
    return countSeats([seat](int p) { return p != seat && pk_isPlaying(p) && gs.seats[p].erhoehungen > 0; });
}

// A seated seat is connected already, so connectedOnly narrows nothing further.
int pk_countSeated(bool /*connectedOnly*/) { return countSeats(pk_isSeated); }

int pk_countSeatedB(bool /*connectedOnly*/) {
    return countSeats([](int p) { return gs.seats[p].status != ssEmpty && (p == 1 || !disconnected(p)); });
}

int pk_countSeatedNotOut() {
    return countSeats([](int p) { return pk_isSeated(p) && !gs.seats[p].raus; });
}

namespace {
// A seat that can still bet and owes chips or has not acted in this street.
bool mustStillAct(const TPokerSeat& s) {
    // Matching the stake is not enough: with einsatz 20, a big blind that has put in 20 but still
    // shows sdBlindPaid keeps its turn, while a seat showing sdCalled with 20 is done.
    return !s.allin && (s.impot < gs.einsatz || s.anzeige == sdBlindPaid || s.anzeige == sdNoAction);
}
} // namespace

bool pk_fewActors(bool owingOnly) {
    int actors = 0;
    for (int p = 1; p <= seatCount; ++p) {
        const TPokerSeat& s = gs.seats[p];
        if (s.status != ssPlaying) continue;
        if (owingOnly ? mustStillAct(s) : !s.allin) ++actors;
    }
    return owingOnly ? actors == 0 : actors < 2;
}

bool pk_roundComplete() {
    if (gs.wettrunde != 1) return true;
    return pk_fewActors(true);
}

bool pk_noPileSliding() {
    for (int p = 1; p <= seatCount; ++p)
        if (spi[p].slide.sliding) return false;
    return true;
}

int pk_nextSeat(int n, bool skipFolded, bool checkStatus) {
    const bool network = pk_isNetworkGame();
    const bool needStatus = checkStatus || gs.phase == kPhaseStreets || network;
    return walkSeats(n, gs.richtung == 1 ? 1 : -1, [&](int s) {
        // With nobody seated, any seat is accepted, so the walk ends after n steps.
        if (network && pk_countSeated(false) < 1) return true;
        if (!needStatus) return true;
        const TPokerSeat& seat = gs.seats[s];
        if (seat.status == ssEmpty) return false;
        if (!skipFolded) return true;
        // All-in seats have nothing left to decide and are passed over, unless all playing seats
        // are all-in; then they qualify again.
        return seat.status != ssFolded && (!seat.allin || pk_othersAllIn(0));
    });
}

int pk_previousSeat(int n, bool skipFolded, bool checkStatus) {
    const bool needStatus = checkStatus || gs.phase == kPhaseStreets;
    // The step is the reverse of pk_nextSeat. All-in seats are not passed over here.
    return walkSeats(n, gs.richtung == 1 ? -1 : 1, [&](int s) {
        if (!needStatus) return true;
        const TPokerSeat& seat = gs.seats[s];
        return seat.status != ssEmpty && !(skipFolded && seat.status == ssFolded);
    });
}

void pk_setNextActor() { gs.akspi = pk_nextSeat(1, false, false); }

void pk_recordEliminations(bool keepSeats) {
    // Counted before the loop below, which empties seats and would change the numbers. pk_isBust
    // ignores the status, so empty seats are excluded separately.
    const int leaving = countSeats([](int p) { return pk_isBust(p) && gs.seats[p].status != ssEmpty; });
    // With five connected seats of which two are bust, the place is 5 + 1 - 2 = 4, and both get
    // it.
    const int place = pk_countSeated(true) + 1 - leaving;
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        if (s.status == ssEmpty || !pk_isBust(p)) continue;
        s.platz = place;
        // With keepSeats only the place is written; the seat keeps its status and goes on counting
        // as seated.
        if (!keepSeats) {
            s.raushand = gs.spielnr;
            s.status = ssEmpty;
        }
    }
}

double pk_speedFactor() {
    switch (gs.tempo) {
    case 2:
        return 1.7;
    case 3:
        return 2.8;
    default:
        return 1.0;
    }
}

bool pk_fastAfterFold() {
    if (isPoker() && !pk_isPlaying(1)) return true;
    return uiServices.beta() && envparam.animSpeed == 6;
}

void pk_addDebugTrail(const std::string& text) {
    if (text.empty())
        debugTrail.clear();
    else
        debugTrail += "," + text;
}

void pk_dropMarkerPlaceholders() { chipServices.dropMarkerPlaceholders(); }
