#include "net/seat_rotation.h"

#include "engine/cards/piles.h"
#include "engine/rules/seat_rules.h"
#include "net/net_wiring.h"

plat::CArray<std::int16_t, 1, 8> reverseSeatOrder{};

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

bool isDisconnectedSeat(int local, bool notSeatOne) {
    if (!inSession()) return false;
    if (local > 8) return true;
    if (notSeatOne && local == 1) return false;
    const TNetzSeat* slot = slotOfLocalSeat(local);
    return slot && slot->state == SeatDisconnected;
}

bool isHumanSeat(int local) {
    const TNetzSeat* slot = slotOfLocalSeat(local);
    return slot && isHumanState(slot->state);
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

int leaverPlace() {
    int place = 1;
    for (int p = 1; p <= seatCount; ++p) place += pk_isSeated(p) && !pk_isBust(p) && !isDisconnectedSeat(p, false);
    return place;
}
