/*
 * Connects the engine's network service slots and the session's callbacks to the poker functions.
 * Most slots look up the global `netz` when they are called, not when they are filled, so they can
 * be installed before a session exists and keep working when it is replaced. The engine numbers
 * seats from its own point of view, while session data is kept by net seat, so slots that reach
 * into that data by an engine seat convert it first.
 */
#include "net/poker_wiring.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "net/hand_sync.h"
#include "net/net_events.h"
#include "net/net_game.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "net/poker_records.h"
#include "net/relay_settings.h"
#include "net/seat_rotation.h"
#include "net/turn_timer.h"

#include <type_traits>

namespace {

// Every slot acts on the game's session and does nothing while it does not exist.
template <class F>
auto onNetz(F f) {
    // The callable is captured by value, so the temporary lambdas passed in below outlive the
    // set-up. The decltype in the body is not evaluated, so naming `*netz` there is harmless while
    // it is null.
    return [f](auto&&... a) {
        using R = decltype(f(*netz, a...));
        if (!netz) {
            // Without a session a slot with a result answers that type's empty value: false, 0 or
            // an empty string. Slots that need another fallback test `netz` themselves.
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return f(*netz, a...);
    };
}

// Turns a local seat into an index for play.seats, or 0 if it falls outside 1..8. With own seat 3
// at a table of 8, local 1 gives 3, and local 7 gives 9, which wraps to 1.
int playSeatOf(const TNetz&, int local) {
    const int s = netSeat(local);
    return s >= 1 && s <= 8 ? s : 0;
}

} // namespace

// Works on its own copy of the callbacks: the slots named here are replaced, the others come back
// as they were passed in.
TNetzCallbacks pokerCallbacks(TNetzCallbacks c) {
    c.netEvent = onNetz([](TNetz& n, int code, const std::string& text) { netEvent(n, code, text); });
    c.recordSeatLoss = onNetz([](TNetz& n, int seat) { recordSeatLoss(n, seat); });
    c.markOthersDisconnected = onNetz([](TNetz& n) { markOthersDisconnected(n); });
    c.rulesString = onNetz([](TNetz& n) { return rulesStringOf(n); });
    c.applyRules = onNetz([](TNetz& n, const std::string& text, int seat) { applyRulesString(n, text, seat); });
    // A seated player's inputs count, also while the blind it posted left it below the big blind
    // (it may still call or go all-in); whose turn it is cannot be judged here, as a client may be
    // a decision ahead of the host.
    c.mayPlay = [](int seat) { return spielstatus != 0 && pk_isSeated(localSeat(seat)); };
    c.pokerRecord = onNetz([](TNetz& n, const TNetzMsg& m) { pokerRecord(n, m); });
    c.ageChatBubbles = onNetz([](TNetz& n, int k) { AgeChatBubbles(n, k); });
    c.addBubbleLine = onNetz([](TNetz& n, int seat, const std::string& text) { AddChatBubbleLine(n, text, seat); });
    // Reads the engine's game state, not the session, so it needs no guard.
    c.handNumber = [] { return gs.spielnr; };
    c.refreshSettings = fillRefreshSettings;
    return c;
}

void fillNetPokerSlots(TNetServices& s) {
    s.isDisconnectedSeat = isDisconnectedSeat;
    s.isHumanSeat = isHumanSeat;
    s.isEmptySeat = isEmptySeat;
    s.localSeat = localSeat;
    s.netSeat = netSeat;
    s.fillReverseSeatOrder = fillReverseSeatOrder;
    s.anyLiveHumanSeat = anyLiveHumanSeat;
    // Wrapped in a lambda because a default argument is lost when a function is assigned directly.
    s.leaverPlace = [] { return leaverPlace(); };
    s.seatStatusMark = [](std::string& text, int seat) {
        if (netz) seatStatusMark(*netz, text, seat);
    };
    s.startTurnTimer = onNetz([](TNetz& n, int ms) { StartTurnTimer(n, ms); });
    s.stopTurnTimer = stopTurnTimer;
    s.turnTimerRunning = onNetz([](TNetz& n) { return n.play.turnTimerOn; });
    // Answers -1 without a session, where onNetz would give 0.
    s.turnTimerAnnouncement = [](bool own) { return netz ? TurnTimerAnnouncement(*netz, own) : -1; };
    // The event carries text, so the engine's number goes out in decimal: 12 becomes "12".
    s.netEvent = onNetz([](TNetz& n, int code, int param) { netEvent(n, code, std::to_string(param)); });
    s.setSyncState = onNetz([](TNetz& n, int state) { n.play.ownSync = state; });
    s.sendSync = onNetz([](TNetz& n, bool go) { sendSync(n, go); });
    // Any one of three is enough: the flag, the own player (local seat 1) being bust, or a lost
    // connection.
    s.autoContinue = onNetz([](TNetz& n) { return n.play.autoContinue || pk_isBust(1) || n.lostConnection; });
    // Position 0 counts as saved; only a negative value means none.
    s.hasSavedListPosition = onNetz([](TNetz& n) { return n.play.savedListPosition >= 0; });
    s.transferSync = onNetz([](TNetz& n, int kind) { transferSync(n, kind); });
    s.buildStateDigest = [](std::string& out) { out = buildStateDigest(); };
    s.compareChecksums = onNetz([](TNetz& n) { compareChecksums(n); });
    s.resetSyncMarks = onNetz([](TNetz& n) { resetSyncMarks(n); });
    s.checkNetGameEnd = onNetz([](TNetz& n) { checkNetGameEnd(n, false); });
    s.startFlag = onNetz([](TNetz& n) { return n.play.startFlag; });
    // Writes the same field as setSyncState, so the later call of the two wins.
    s.setHandSyncRequest = onNetz([](TNetz& n, int request) { n.play.ownSync = request; });
    s.setDigestText = onNetz([](TNetz& n, const std::string& d) { n.play.ownDigest = d; });
    // Unlike setDigestText, this also files the digest under the own net seat, beside those the
    // other machines report. The index needs no rotation, as ownSeat is already a net seat.
    s.setOwnSeatDigest = onNetz([](TNetz& n, const std::string& d) {
        n.play.ownDigest = d;
        if (n.ownSeat >= 1 && n.ownSeat <= 8) n.play.seats[n.ownSeat].digest = d;
    });
    s.setHandStartMark = onNetz([](TNetz& n, int mark) { n.play.handStartMark = mark; });
    s.clearSeatCounters = onNetz([](TNetz& n) {
        for (int i = 1; i <= 8; ++i) n.play.seats[i].handCounter = 0;
    });
    // A result of 0 can mean no place yet, no such seat or no session.
    s.seatPlace = onNetz([](TNetz& n, int seat) {
        const int s8 = playSeatOf(n, seat);
        return s8 ? n.play.seats[s8].leavePlace : 0;
    });
    s.setSeatPlace = onNetz([](TNetz& n, int seat, int place) {
        if (const int s8 = playSeatOf(n, seat)) n.play.seats[s8].leavePlace = place;
    });
    s.ageChatBubbles = onNetz([](TNetz& n, int k) { AgeChatBubbles(n, k); });
    s.chatLines = [](int seat) { return netz && seat >= 1 && seat <= 8 ? GetChatLines(*netz, seat) : std::string(); };
    // Answers 3 without a session or for a seat outside 1..8, so this slot cannot use onNetz,
    // whose fallback would be 0.
    s.bubbleState = [](int seat) { return netz && seat >= 1 && seat <= 8 ? netz->play.bubbleState[seat] : 3; };
    s.setBubbleState = [](int seat, int state) {
        if (netz && seat >= 1 && seat <= 8) netz->play.bubbleState[seat] = state;
    };
}
