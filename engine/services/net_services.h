// The engine's view of network play: the session `netz` (TNetz) and the network poker layer.
// The network subsystem fills `netServices` once at start-up; the defaults describe a machine
// that plays alone (no session, identity seat rotation, nothing queued). Tests install fakes.
// All calls run on the main thread; those that synchronise wait in nested frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// One received game input (TNetz.PopGameInput): the encoded decision kind and two values.
struct TGameInput {
    std::uint8_t kind = 0; // encoded as (decision kind + 1) mod 8
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// decodeActionKind: the decision kind of an encoded input kind (0 -> 7, 1..7 -> 0..6).
constexpr int decodeActionKind(std::uint8_t encoded) { return encoded == 0 ? 7 : (encoded - 1) % 8; }

struct TNetServices {
    // Session roles: this machine hosts / is a client / lost its connection during a running game.
    std::function<bool()> isHost = [] { return false; };
    std::function<bool()> isClient = [] { return false; };
    std::function<bool()> lostConnection = [] { return false; };
    // TNetz.IsChef: this machine leads the table (acts for the computer seats).
    std::function<bool()> isChef = [] { return true; };
    // TNetz blocked flag: the table was blocked after a state-digest mismatch.
    std::function<bool()> blocked = [] { return false; };
    // TNetz.PendingWaitKind: 0 none, 1 a substitute host waits for clients, 2 reconnecting.
    std::function<int()> pendingWaitKind = [] { return 0; };
    // TNetz.IsWaitPending: a reconnect or substitute-host wait is active.
    std::function<bool()> isWaitPending = [] { return false; };

    // TNetz.IsDisconnectedSeat: the local seat holds a disconnected player (never seat 1 with
    // the flag); false outside a session, true for seats above 8.
    std::function<bool(int seat, bool notSeatOne)> isDisconnectedSeat = [](int, bool) { return false; };
    // TNetz.IsHumanSeat / TNetz.IsEmptySeat (free or closed slot) of a local seat.
    std::function<bool(int seat)> isHumanSeat = [](int) { return false; };
    std::function<bool(int seat)> isEmptySeat = [](int) { return false; };
    // TNetz.CountOccupiedSeats: slots holding a computer player, a client, the host or a lost player.
    std::function<int()> countOccupiedSeats = [] { return 0; };
    // The rotation that shows the own seat as seat 1 (identity outside network games).
    std::function<int(int netSeat)> localSeat = [](int seat) { return seat; };
    std::function<int(int localSeat)> netSeat = [](int seat) { return seat; };
    // fillReverseSeatOrder: refills the seat order table with seatCount .. 1.
    std::function<void()> fillReverseSeatOrder = [] {};
    // anyLiveHumanSeat: some human seat is alive, not out and connected.
    std::function<bool()> anyLiveHumanSeat = [] { return false; };
    // leaverPlace: the place a leaving or bust player gets.
    std::function<int()> leaverPlace = [] { return 0; };
    // seatStatusMark: adds the network mark of a seat to its label text.
    std::function<void(std::string& text, int seat)> seatStatusMark = [](std::string&, int) {};

    // TNetz.SendGameInput: sends a decision (decision kind, value a, code b) to the other machines.
    std::function<void(int kind, std::int32_t a, std::int32_t b)> sendGameInput = [](int, std::int32_t, std::int32_t) {
    };
    // TNetz.HasGameInput / TNetz.PopGameInput: the queue of received game inputs, oldest first.
    std::function<bool()> hasGameInput = [] { return false; };
    std::function<bool(TGameInput& out)> popGameInput = [](TGameInput&) { return false; };

    // TNetz.StartTurnTimer: starts the turn time limit unless one runs (0 ms = by the chosen level).
    std::function<void(int ms)> startTurnTimer = [](int) {};
    // Clears the turn-timer-running flag (every decision does this in a network game).
    std::function<void()> stopTurnTimer = [] {};
    // The turn timer runs (its running flag is set).
    std::function<bool()> turnTimerRunning = [] { return false; };
    // TNetz.TurnTimerAnnouncement: next countdown step in seconds, 100 when time is up, -1 when none.
    std::function<int(bool ownTurn)> turnTimerAnnouncement = [](bool) { return -1; };
    // netEvent: a network event (26 = turn-timer step) that may end a waiting message box.
    std::function<void(int code, int param)> netEvent = [](int, int) {};

    // Hand-start synchronisation and the state digest.
    // The session's own synchronisation state (3: the hand's result is shown).
    std::function<void(int state)> setSyncState = [](int) {};
    std::function<void(bool ready)> sendSync = [](bool) {};
    // The result box goes on by itself: the human's seat is bust or the connection is lost.
    std::function<bool()> autoContinue = [] { return false; };
    // The session keeps the standings list's position while the human only watches.
    std::function<bool()> hasSavedListPosition = [] { return false; };
    std::function<void(int kind)> transferSync = [](int) {};
    std::function<void(std::string& out)> buildStateDigest = [](std::string&) {};
    std::function<void()> compareChecksums = [] {};
    std::function<void()> resetSyncMarks = [] {};
    std::function<void()> checkNetGameEnd = [] {};
    // TNetz fields of the hand start: the start flag, the hand-sync request (0 none, 1 asked),
    // the own digest text and the own seat's digest slot (32 characters), the hand-start mark
    // (-1 at a new game), the per-seat counters cleared at a new game.
    std::function<bool()> startFlag = [] { return false; };
    std::function<void(int request)> setHandSyncRequest = [](int) {};
    std::function<void(const std::string& digest)> setDigestText = [](const std::string&) {};
    std::function<void(const std::string& digest)> setOwnSeatDigest = [](const std::string&) {};
    std::function<void(int mark)> setHandStartMark = [](int) {};
    std::function<void()> clearSeatCounters = [] {};
    std::function<void()> clearLostConnection = [] {};
    // The final place the session recorded for a local seat's player (0 = none yet).
    std::function<int(int seat)> seatPlace = [](int) { return 0; };
    std::function<void(int seat, int place)> setSeatPlace = [](int, int) {};

    // Leaving the table, logging, chat.
    std::function<void(bool flag)> closeHost = [](bool) {};
    std::function<void(bool flag)> closeClient = [](bool) {};
    std::function<void(const std::string& text)> log = [](const std::string&) {};
    std::function<void(int k)> ageChatBubbles = [](int) {};
    std::function<void()> openChatInput = [] {};

    // The menus' network choices and the close question.
    // Clears TNetz.blocked (set after a connection loss in a running game).
    std::function<void()> clearBlocked = [] {};
    // The session's own player name (string[32]).
    std::function<void(const std::string& name)> setOwnName = [](const std::string&) {};
    // httpsrv: THTTPServer.Create (three request channels) unless the lobby client exists.
    std::function<void()> createLobbyClient = [] {};
    // THTTPServer.serverType (1 an ordinary lobby server, 3 the relay lobby server).
    std::function<void(int type)> setLobbyServerType = [](int) {};
    // THTTPServer.Connect.
    std::function<void()> lobbyConnect = [] {};
    // THTTPServer.IsActive and its connecting state; false while no lobby client exists.
    std::function<bool()> lobbyActive = [] { return false; };
    std::function<bool()> lobbyConnecting = [] { return false; };
    // lobbyNotify: tells the lobby of the user (1: the user leaves).
    std::function<void(int kind)> lobbyNotify = [](int) {};
    // confirmLeaveNetGame: asks whether to leave the running network game.
    std::function<bool()> confirmLeaveNetGame = [] { return true; };
};

// Filled once at start-up; tests assign a fresh TNetServices{} to restore the defaults.
extern TNetServices netServices;
