/*
 * Connects the engine's network services and the socket message hook to the sessions. The slots
 * are lambdas or functions that look `netz` up at each call, so they may be installed before the
 * session exists and outlive it. A game input travels from the session's queue through
 * popGameInput to the engine, reduced to its kind and two numbers.
 */
#include "net/net_wiring.h"

#include "engine/services/null_services.h"
#include "engine/services/service_slots.h"
#include "net/host_probe.h"
#include "net/net_session.h"
#include "net/poker_wiring.h"
#include "net/seat_rotation.h"

namespace {

// The sessions answer as a machine alone while they do not exist.
template <class R, class F>
R ask(F f, R otherwise = R{}) {
    return netz ? f(*netz) : otherwise;
}

} // namespace

void netHandleSocketMessage(const plat::Message& m) {
    // The first taker ends the search: the host probe, then `netz`, then `vnetz`. Each must refuse
    // sockets it does not own, or the next would miss its events.
    if (probeHandleSocketMessage(m)) return;
    if (netz && netz->HandleSocketMessage(m)) return;
    if (vnetz) vnetz->HandleSocketMessage(m);
}

void installNetServices() {
    TNetServices s;
    s.isHost = [] { return ask<bool>([](TNetz& n) { return n.isHost; }); };
    s.isClient = [] { return ask<bool>([](TNetz& n) { return n.isClient; }); };
    s.lostConnection = [] { return ask<bool>([](TNetz& n) { return n.lostConnection; }); };
    // The comma expression supplies the int that ask has to return.
    s.clearLostConnection = [] { ask<int>([](TNetz& n) { return n.lostConnection = false, 0; }); };
    s.isChef = sessionIsChef;
    s.blocked = sessionBlocked;
    s.pendingWaitKind = [] { return ask<int>([](TNetz& n) { return n.PendingWaitKind(); }); };
    s.isWaitPending = [] {
        return ask<bool>([](TNetz& n) { return n.waitActive && (n.isHost || n.isClient) && !n.blocked; });
    };
    s.countOccupiedSeats = [] { return ask<int>([](TNetz& n) { return n.CountOccupiedSeats(); }); };
    s.sendGameInput = [](int kind, std::int32_t a, std::int32_t b) {
        ask<bool>([&](TNetz& n) { return n.SendGameInput(kind, a, b); });
    };
    s.hasGameInput = [] { return ask<bool>([](TNetz& n) { return n.HasGameInput(); }); };
    s.popGameInput = [](TGameInput& out) {
        return ask<bool>([&](TNetz& n) {
            TQueuedMsg in;
            // An empty queue leaves `out` untouched.
            if (!n.PopGameInput(in)) return false;
            out = {in.msg.subType, in.msg.int1, in.msg.int2};
            return true;
        });
    };
    s.nextInputSeat = [] {
        return ask<int>([](TNetz& n) {
            const int sender = n.NextInputSender();
            // The queue holds net seats, the engine counts local ones; a sender outside 1..8
            // becomes 0, no seat.
            return sender >= 1 && sender <= 8 ? localSeat(sender) : 0;
        });
    };
    s.closeHost = [](bool) { ask<int>([](TNetz& n) { return n.CloseHost(), 0; }); };
    s.closeClient = [](bool) { ask<int>([](TNetz& n) { return n.CloseClient(), 0; }); };
    s.log = sessionLog;
    fillNetPokerSlots(s);
    // Walks kNetSlots by member pointer, so a slot set above but not listed there is not offered
    // to netServices.
    std::apply([&](const auto&... slot) { (fillUnlessFaked(netServices.*slot.member, s.*slot.member), ...); },
               kNetSlots);
}
