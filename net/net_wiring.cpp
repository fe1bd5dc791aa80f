#include "net/net_wiring.h"

#include "engine/services/null_services.h"
#include "engine/services/service_slots.h"
#include "net/host_probe.h"
#include "net/net_events.h"
#include "net/net_messages.h"
#include "net/net_ui.h"
#include "net/poker_wiring.h"
#include "net/seat_rotation.h"

namespace {

// The sessions answer as a machine alone while they do not exist.
template <class R, class F>
R ask(F f, R otherwise = R{}) {
    return netz ? f(*netz) : otherwise;
}

std::uint32_t frameCount = 0; // the network ticks run on every 3rd frame

// What the game's session tells the game around it, one line per callback.
TNetzCallbacks gameCallbacks() {
    TNetzCallbacks cb;
    cb.showNetMessage = [](int code) { showNetMessageToPlayer(code, relayMode()); };
    cb.addChatLine = [](const std::string& line) {
        if (netUi.addChatLine) netUi.addChatLine(line);
    };
    cb.leaveAfterKick = [](const std::string& text, int leave) {
        if (netUi.leaveAfterKick) netUi.leaveAfterKick(text, leave);
    };
    cb.relayMode = relayMode;
    cb.lobbyJoinFailed = [] { return netUi.lobbyJoinFailed && netUi.lobbyJoinFailed(); };
    return cb;
}

} // namespace

void netHandleSocketMessage(const plat::Message& m) {
    if (probeHandleSocketMessage(m)) return;
    if (netz && netz->HandleSocketMessage(m)) return;
    if (vnetz) vnetz->HandleSocketMessage(m);
}

void installNetServices() {
    TNetServices s;
    s.isHost = [] { return ask<bool>([](TNetz& n) { return n.isHost; }); };
    s.isClient = [] { return ask<bool>([](TNetz& n) { return n.isClient; }); };
    s.lostConnection = [] { return ask<bool>([](TNetz& n) { return n.lostConnection; }); };
    s.clearLostConnection = [] { ask<int>([](TNetz& n) { return n.lostConnection = false, 0; }); };
    s.isChef = [] { return ask<bool>([](TNetz& n) { return n.IsChef(); }); };
    s.blocked = [] { return ask<bool>([](TNetz& n) { return n.blocked; }); };
    s.clearBlocked = [] { ask<int>([](TNetz& n) { return n.blocked = false, 0; }); };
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
            if (!n.PopGameInput(in)) return false;
            out = {in.msg.subType, in.msg.int1, in.msg.int2};
            return true;
        });
    };
    s.nextInputSeat = [] {
        return ask<int>([](TNetz& n) {
            const int sender = n.NextInputSender();
            return sender >= 1 && sender <= 8 ? localSeat(sender) : 0;
        });
    };
    s.closeHost = [](bool) { ask<int>([](TNetz& n) { return n.CloseHost(), 0; }); };
    s.closeClient = [](bool) { ask<int>([](TNetz& n) { return n.CloseClient(), 0; }); };
    s.log = [](const std::string& text) { ask<int>([&](TNetz& n) { return n.Log(text), 0; }); };
    s.setOwnName = [](const std::string& name) {
        ask<int>([&](TNetz& n) { return n.ownName = name.substr(0, 32), 0; });
    };
    s.sessionPhase = [] { return ask<int>([](TNetz& n) { return n.phase; }); };
    s.sendChat = [](const std::string& text) { ask<bool>([&](TNetz& n) { return n.SendChat(text); }); };
    s.tick = [] {
        frameCount += 3;
        ask<int>([](TNetz& n) { return n.Tick(frameCount), netPokerTick(n), 0; });
    };
    s.createSessions = [] {
        netz = std::make_unique<TNetz>(pokerCallbacks(gameCallbacks()));
        vnetz = std::make_unique<TNetz>();
    };
    s.freeSessions = [] {
        netz.reset();
        vnetz.reset();
    };
    fillNetPokerSlots(s);
    s.createVirtualHost = [] { return vnetz && !vnetz->isHost && vnetz->h_create(1); };
    s.connectionEnds = [] {
        const plat::SocketHandle socket = netz ? netz->AnyConnection() : 0;
        if (!socket) return TConnectionEnds{};
        // The peer is named by its address: a reverse lookup would hold the game.
        const std::string peer = plat::tcpPeerAddress(socket);
        return TConnectionEnds{plat::ownHostName(), plat::tcpLocalAddress(socket), peer, peer};
    };
    std::apply([&](const auto&... slot) { (fillUnlessFaked(netServices.*slot.member, s.*slot.member), ...); },
               kNetSlots);
}
