// The engine's view of network play: the session `netz` (TNetz) and the network poker layer.
// The network subsystem fills `netServices` once at start-up; the null services describe a machine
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
    std::function<bool()> isHost;
    std::function<bool()> isClient;
    std::function<bool()> lostConnection;
    // TNetz.IsRelayMode: the game runs through a relay lobby server.
    std::function<bool()> isRelayMode;
    // TNetz.IsChef: this machine leads the table (acts for the computer seats).
    std::function<bool()> isChef;
    // TNetz blocked flag: the table was blocked after a state-digest mismatch.
    std::function<bool()> blocked;
    // TNetz.PendingWaitKind: 0 none, 1 a substitute host waits for clients, 2 reconnecting.
    std::function<int()> pendingWaitKind;
    // TNetz.IsWaitPending: a reconnect or substitute-host wait is active.
    std::function<bool()> isWaitPending;

    // TNetz.IsDisconnectedSeat: the local seat holds a disconnected player (never seat 1 with
    // the flag); false outside a session, true for seats above 8.
    std::function<bool(int seat, bool notSeatOne)> isDisconnectedSeat;
    // TNetz.IsHumanSeat / TNetz.IsEmptySeat (free or closed slot) of a local seat.
    std::function<bool(int seat)> isHumanSeat;
    std::function<bool(int seat)> isEmptySeat;
    // TNetz.CountOccupiedSeats: slots holding a computer player, a client, the host or a lost player.
    std::function<int()> countOccupiedSeats;
    // The rotation that shows the own seat as seat 1 (identity outside network games).
    std::function<int(int netSeat)> localSeat;
    std::function<int(int localSeat)> netSeat;
    // fillReverseSeatOrder: refills the seat order table with seatCount .. 1.
    std::function<void()> fillReverseSeatOrder;
    // anyLiveHumanSeat: some human seat is alive, not out and connected.
    std::function<bool()> anyLiveHumanSeat;
    // leaverPlace: the place a leaving or bust player gets.
    std::function<int()> leaverPlace;
    // seatStatusMark: adds the network mark of a seat to its label text.
    std::function<void(std::string& text, int seat)> seatStatusMark;

    // TNetz.SendGameInput: sends a decision (decision kind, value a, code b) to the other machines.
    std::function<void(int kind, std::int32_t a, std::int32_t b)> sendGameInput;
    // TNetz.HasGameInput / TNetz.PopGameInput: the queue of received game inputs, oldest first.
    std::function<bool()> hasGameInput;
    std::function<bool(TGameInput& out)> popGameInput;
    // The local seat whose machine sent the oldest queued game input, 0 when none is queued.
    std::function<int()> nextInputSeat;

    // TNetz.StartTurnTimer: starts the turn time limit unless one runs (0 ms = by the chosen level).
    std::function<void(int ms)> startTurnTimer;
    // Clears the turn-timer-running flag (every decision does this in a network game).
    std::function<void()> stopTurnTimer;
    // The turn timer runs (its running flag is set).
    std::function<bool()> turnTimerRunning;
    // TNetz.TurnTimerAnnouncement: next countdown step in seconds, 100 when time is up, -1 when none.
    std::function<int(bool ownTurn)> turnTimerAnnouncement;
    // netEvent: a network event (26 = turn-timer step) that may end a waiting message box.
    std::function<void(int code, int param)> netEvent;

    // Hand-start synchronisation and the state digest.
    // The session's own synchronisation state (3: the hand's result is shown).
    std::function<void(int state)> setSyncState;
    std::function<void(bool ready)> sendSync;
    // The result box goes on by itself: the human's seat is bust or the connection is lost.
    std::function<bool()> autoContinue;
    // The session keeps the standings list's position while the human only watches.
    std::function<bool()> hasSavedListPosition;
    std::function<void(int kind)> transferSync;
    std::function<void(std::string& out)> buildStateDigest;
    std::function<void()> compareChecksums;
    std::function<void()> resetSyncMarks;
    std::function<void()> checkNetGameEnd;
    // TNetz fields of the hand start: the start flag, the hand-sync request (0 none, 1 asked),
    // the own digest text and the own seat's digest slot (32 characters), the hand-start mark
    // (-1 at a new game), the per-seat counters cleared at a new game.
    std::function<bool()> startFlag;
    std::function<void(int request)> setHandSyncRequest;
    std::function<void(const std::string& digest)> setDigestText;
    std::function<void(const std::string& digest)> setOwnSeatDigest;
    std::function<void(int mark)> setHandStartMark;
    std::function<void()> clearSeatCounters;
    std::function<void()> clearLostConnection;
    // The final place the session recorded for a local seat's player (0 = none yet).
    std::function<int(int seat)> seatPlace;
    std::function<void(int seat, int place)> setSeatPlace;

    // Leaving the table, logging, chat.
    std::function<void(bool flag)> closeHost;
    std::function<void(bool flag)> closeClient;
    std::function<void(const std::string& text)> log;
    std::function<void(int k)> ageChatBubbles;
    // TNetz.GetChatLines of a net seat: its shown chat lines, newest first (empty: no bubble).
    std::function<std::string(int netSeat)> chatLines;
    // TNetz.bubbleState of a net seat: 0 to pop up, 2 popping up, 3 shown; the scene advances it.
    std::function<int(int netSeat)> bubbleState;
    std::function<void(int netSeat, int state)> setBubbleState;
    // The chat panel's line takes the keys again (the in-game buttons shown under an open chat).
    std::function<void()> openChatInput;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TNetServices netServices;

// Whether the game runs through a relay lobby server; never before the slots are filled.
inline bool relayMode() { return netServices.isRelayMode && netServices.isRelayMode(); }
