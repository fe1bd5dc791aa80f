/*
 * Owns the life of the two sessions and offers plain functions that forward to `netz`. The
 * callbacks built here lead from the session back to the interface, and the poker layer extends
 * them before `netz` is created. Each forwarding function tests the pointer first, so a call
 * before createSessions or after freeSessions does nothing or gives a neutral answer.
 */
#include "net/net_session.h"

#include "engine/services/net_services.h"
#include "net/net_events.h"
#include "net/net_messages.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/poker_wiring.h"

namespace {

std::uint32_t frameCount = 0; // the network ticks run on every 3rd frame

// What the game's session tells the game around it, one line per callback.
TNetzCallbacks gameCallbacks() {
    // The lambdas read netUi when they are called, so slots filled after the session was created
    // still take effect.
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

void createSessions() {
    netz = std::make_unique<TNetz>(pokerCallbacks(gameCallbacks()));
    // Gets no callbacks, so its outward calls are skipped.
    vnetz = std::make_unique<TNetz>();
}

void freeSessions() {
    netz.reset();
    vnetz.reset();
}

void netTick() {
    // Counts 3, 6, 9, because TNetz::Tick does its keep-alive work only on frame numbers divisible
    // by 3.
    frameCount += 3;
    if (!netz) return;
    netz->Tick(frameCount);
    netPokerTick(*netz);
}

int sessionPhase() { return netz ? netz->phase : 0; }

void setOwnName(const std::string& name) {
    if (netz) netz->ownName = name.substr(0, 32);
}

bool sessionIsChef() { return netz && netz->IsChef(); }

bool sessionBlocked() { return netz && netz->blocked; }

void clearBlocked() {
    if (netz) netz->blocked = false;
}

void stopTurnTimer() {
    if (netz) netz->play.turnTimerOn = false;
}

void sessionLog(const std::string& text) {
    if (netz) netz->Log(text);
}

void sendChat(const std::string& text) {
    if (netz) netz->SendChat(text);
}

bool confirmLeaveNetGame() { return netz && confirmLeaveNetGame(*netz); }

// The isHost test must come before h_create, which starts with CloseHost and would end a virtual
// session already hosting.
bool createVirtualHost() { return vnetz && !vnetz->isHost && vnetz->h_create(1); }

TConnectionEnds connectionEnds() {
    const plat::SocketHandle socket = netz ? netz->AnyConnection() : 0;
    if (!socket) return {};
    // The peer is named by its address: a reverse lookup would hold the game.
    const std::string peer = plat::tcpPeerAddress(socket);
    return {plat::ownHostName(), plat::tcpLocalAddress(socket), peer, peer};
}
