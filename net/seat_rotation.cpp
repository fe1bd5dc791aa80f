#include "net/seat_rotation.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "net/net_wiring.h"

namespace {

int wrap(int seat, int seats) {
    if (seat < 1) return seat + seats;
    if (seat > seats) return seat - seats;
    return seat;
}

bool inSession() { return netz && pk_isNetworkSession(); }

} // namespace

int rotateToLocal(int net, int own, int seats) { return wrap(net - own + 1, seats); }

int rotateToNet(int local, int own, int seats) { return wrap(local + own - 1, seats); }

int localSeat(int net) { return inSession() ? rotateToLocal(net, netz->ownSeat, seatCount) : net; }

int netSeat(int local) { return inSession() ? rotateToNet(local, netz->ownSeat, seatCount) : local; }

void fillReverseSeatOrder() {
    for (int i = 1; i <= 8; ++i)
        reverseSeatOrder[i] = static_cast<std::int16_t>(i <= seatCount ? seatCount + 1 - i : 0);
}

TNetzSeat* slotOfLocalSeat(int local) {
    if (!inSession() || local < 1 || local > 8) return nullptr;
    const int s = netSeat(local);
    return s >= 1 && s <= 8 ? &netz->seats[s] : nullptr;
}

bool isHumanState(TNetzSeatState s) { return s == SeatClient || s == SeatHost; }

namespace {

// A seat lost while a hand is set up plays on as the human it was until the loss is counted,
// though its connection is gone: every machine counts the loss after the set-up.
bool lossHeld(int local) {
    const int s = netSeat(local);
    return s >= 1 && s <= 8 && netz->play.heldLosses[s];
}

} // namespace

bool isDisconnectedSeat(int local, bool notSeatOne) {
    if (!inSession()) return false;
    if (local > 8) return true;
    if (notSeatOne && local == 1) return false;
    const TNetzSeat* slot = slotOfLocalSeat(local);
    return slot && slot->state == SeatDisconnected && !lossHeld(local);
}

bool isHumanSeat(int local) {
    const TNetzSeat* slot = slotOfLocalSeat(local);
    return slot && (isHumanState(slot->state) || lossHeld(local));
}

bool isEmptySeat(int local) {
    const TNetzSeat* slot = slotOfLocalSeat(local);
    return slot && (slot->state == SeatFree || slot->state == SeatClosed);
}

bool anyLiveHumanSeat() {
    for (int p = 1; p <= seatCount; ++p)
        if (pk_isSeated(p) && !pk_isBust(p) && isHumanSeat(p)) return true;
    return false;
}

namespace {

// Seated with chips to play on: its stack, or chips of the running hand that may still come back
// to it (it has not folded, all-in perhaps) or won chips on their way to it. A player all-in in the
// hand is not out before it is settled: counted as out, a player who left meanwhile was placed
// ahead of it. A lost seat stands as its chips say until its own place is counted, or when it is
// one of `placing` (bit s for net seat s).
bool stillIn(int p, unsigned placing) {
    const bool lost = isDisconnectedSeat(p, false);
    if (lost) {
        const int s = netSeat(p);
        if (netz->play.seats[s].leavePlace != 0 || (placing >> s & 1u)) return false;
        if (p > seatCount || gs.seats[p].status == ssEmpty) return false;
        if (chipServices.placeChipValue(p) >= gs.bigblind) return true;
    } else {
        if (!pk_isSeated(p)) return false;
        if (!pk_isBust(p)) return true;
    }
    const TPokerSeat& s = gs.seats[p];
    if (gs.schritt == 99) return s.gewinn >= gs.bigblind;
    return gs.phase >= kPhaseSetUpHand && gs.phase <= kPhaseStreets && s.status == ssPlaying;
}

} // namespace

int leaverPlace(unsigned placing) {
    int place = 1;
    for (int p = 1; p <= seatCount; ++p) place += stillIn(p, placing);
    return place;
}
