/*
 * Dispatches numbered session events to the game and its dialogs, runs the periodic network step
 * and handles lost seats. netPokerTick first counts held losses, then goes through netEvent for
 * the turn limits, the turn-time actions and the redrawn marks. A loss enters at recordSeatLoss,
 * which may park it in heldLosses until countHeldLosses hands it back, and its final place is left
 * to placeLostSeats. Session slots are indexed by net seat and engine data by local seat, so each
 * crossing needs localSeat or netSeat; a mix-up would mark the wrong player.
 */
#include "net/net_events.h"

#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/table_captions.h"
#include "net/hand_sync.h"
#include "net/net_game.h"
#include "net/net_messages.h"
#include "net/net_ui.h"
#include "net/seat_rotation.h"
#include "net/table_strings.h"
#include "net/turn_timer.h"
#include "platform/rounding.h"

namespace {

bool visible(int d) { return d != 0 && uiServices.isDialogVisible && uiServices.isDialogVisible(d); }

int activeDialog() { return netUi.activeDialog ? netUi.activeDialog() : 0; }

std::string caption(int d, int e) { return netUi.caption ? netUi.caption(d, e) : ""; }

// A hand at step 99 does not count as in play, although spielstatus is still 1.
bool handInPlay() { return spielstatus == 1 && gs.schritt != 99; }

// The byte after the clock glyph carries the time fraction as 100 plus its percentage: a fraction
// of 0.25 gives 125.
std::string clockGlyph(const TNetz& n) {
    const int p = plat::roundHalfEven(TurnTimeFraction(n) * 100);
    return std::string{kGlyphClock, static_cast<char>(100 + p)};
}

// The message box counts only when it is the active dialog and bears the network game's title, so
// boxes with another title are not closed by turnTimeActions.
bool networkBoxActive() {
    const int box = netUi.msgBoxDialog ? netUi.msgBoxDialog() : 0;
    return box != 0 && activeDialog() == box && caption(box, 1) == netGameTitle();
}

// Turn limits announced for the seat to act start its clock; the others go round the queue.
void turnLimitsAndName(TNetz& n) {
    int seat = 0;
    std::int32_t limit = 0;
    // PopTurnLimit stands last because it takes an entry out of the queue; the tests before it
    // leave the queue alone until a seat other than the local one has to decide.
    if (HasTurnLimit(n) && gs.akspi != 1 && gs.zugstatus == kMoveApplyDecision && PopTurnLimit(n, seat, limit)) {
        if (seat == gs.akspi)
            StartTurnTimer(n, limit * 100);
        else
            PushTurnLimit(n, seat, limit);
    }
    if (netUi.followNameEdit) netUi.followNameEdit();
}

// Values 0 to 3 and 100 clear the way to the result or standings box, and 100 also presses its
// button. Other values only refresh the time shown on that button.
void turnTimeActions(TNetz& n, int value) {
    n.play.turnShown = value;
    if (value >= 0 && value <= 3 ? true : value == 100) {
        if (!handInPlay() || networkBoxActive()) {
            if (networkBoxActive()) {
                if (netUi.hideDialog) netUi.hideDialog(netUi.msgBoxDialog());
                if (netUi.endWait) netUi.endWait();
            }
            // Closes whatever covers the table, stopping at the game's own three dialogs. The
            // limit of 16 passes ends the loop even if a dialog stays active after being hidden.
            for (int guard = 0; guard < 16; ++guard) {
                const int d = activeDialog();
                if (d == 0 || d == ingamedi || d == meldungdi || d == spielstanddi || !netUi.hideDialog) break;
                netUi.hideDialog(d);
            }
            spielstatus = 1;
            // The visible box is clicked, the result box before the standings. With neither
            // visible, the result button is still clicked if the pot is paid and the hand stands
            // at step 99, so the game does not wait for a box that is not shown.
            if (value == 100) {
                if (visible(meldungdi))
                    uiServices.clickElement(meldungdi, kResultBoxButton);
                else if (visible(spielstanddi))
                    uiServices.clickElement(spielstanddi, kStandingsButton);
                else if (gs.zugstatus == kMovePotPaid && gs.schritt == 99)
                    uiServices.clickElement(meldungdi, kResultBoxButton);
            }
        }
    }
    // Asked again because spielstatus was set and a button may have been clicked above; with a
    // hand running there is no button to caption.
    if (handInPlay()) return;
    const std::string text = clockGlyph(n) + frag("f_weiter3");
    if (visible(spielstanddi))
        uiServices.setCaption(spielstanddi, kStandingsButton, text);
    else
        uiServices.setCaption(meldungdi, kResultBoxButton, text);
}

} // namespace

// Only codes 5, 11 and 26 read the text. Text that is no number becomes 0 through strtol, which
// code 5 ignores but code 26 treats as a turn time of 0.
void netEvent(TNetz& n, int code, const std::string& text) {
    switch (code) {
    case 1:
        if (n.phase > 1) return;
        if (netUi.refreshSeatDialog) netUi.refreshSeatDialog(true, false);
        n.play.turnTimerOn = n.play.countdownOn = false;
        // Must come before SendPlayerInfo below, which sends the voice stored here.
        setOwnVoice();
        if (netUi.lobbyJoined) netUi.lobbyJoined(); // its progress box does not wait behind the set-up
        uiServices.callDialog(netSetup.dialog);
        uiServices.setCaption(netSetup.dialog, 1, netGameTitle());
        n.SendPlayerInfo(gs.stimme[1]);
        return;
    case 2:
        if (n.phase == 1 && netUi.refreshSeatDialog) netUi.refreshSeatDialog(false, false);
        if (n.phase == 2 && spielstatus != 0) {
            applySeatVoices(n);
            if (visible(spielstanddi)) cg.ShowStandings(1);
        }
        return;
    case 3:
        n.isHost = n.isClient = false;
        if (n.phase == 1) {
            if (netUi.invisibleDialog) netUi.invisibleDialog(netSetup.dialog);
            // A relay game's set-up keeps its phase: the session tells the loss of its relay
            // server after this.
            if (!n.IsRelayMode()) n.phase = 0;
        }
        return;
    case 4:
        startNetGame(n);
        return;
    case 5: {
        const long v = std::strtol(text.c_str(), nullptr, 10);
        if (v == 1)
            n.play.countdownOn = false;
        else if (v >= 2 && v <= 60000) // a countdown outside its range is ignored
            StartCountdown(n, 1, static_cast<std::int32_t>(v));
        return;
    }
    case 7:
        if (netUi.invisibleDialog) netUi.invisibleDialog(netSetup.dialog);
        spielstatus = 0;
        pk_leaveGame();
        uiServices.setDialogVisible(helppaneldi, false);
        uiServices.setDialogVisible(tutorialpaneldi, false);
        if (netUi.showStartMenu) netUi.showStartMenu();
        return;
    case 8:
        if (netUi.lobbyWelcomed) netUi.lobbyWelcomed();
        return;
    case 11:
        // The string is checked before newDeck, so a refused one leaves the present deck as it
        // was.
        if (const std::string fault = deckStringFault(text); !fault.empty()) {
            n.Log("deck refused: " + fault);
            return;
        }
        newDeck();
        parseDeckString(spi[spiTalon], text, pk_countSeated(false));
        return;
    case 14:
        // Without a running game there is nothing to end. Otherwise the session is blocked, the
        // other human seats are marked lost, and the player is led past a message to the
        // standings.
        if (spielstatus == 0) return;
        n.blocked = true;
        markOthersDisconnected(n);
        uiServices.msgboxi(32, "", "", "", "");
        uiServices.setCaption(spielstanddi, 1, "Ende");
        uiServices.callDialog(spielstanddi);
        uiServices.clickElement(spielstanddi, kStandingsButton);
        return;
    case 25:
        turnLimitsAndName(n);
        return;
    case 26:
        turnTimeActions(n, static_cast<int>(std::strtol(text.c_str(), nullptr, 10)));
        return;
    case 27:
        pk_updateCaptions(27);
        return;
    default:
        return;
    }
}

void netPokerTick(TNetz& n) {
    countHeldLosses(n);
    if (n.phase == 1) {
        bool startGame = false;
        const int seconds = CountdownStep(n, isChef(n), startGame);
        if (startGame) startNetGame(n);
        if (netUi.showStartCountdown) netUi.showStartCountdown(seconds);
    }
    // The name edit is followed in set-up as well as in a game.
    netEvent(n, 25, "");
    if (!pk_isNetworkGame() || spielstatus == 0) return;
    // The second argument is true between hands and when local seat 1 is to act; a negative result
    // means there is nothing to announce.
    const int value = TurnTimerAnnouncement(n, !handInPlay() || gs.akspi == 1);
    if (value >= 0) netEvent(n, 26, std::to_string(value));
    if (n.play.turnTimerOn || netContinueFlag) netEvent(n, 27, "");
}

// Here a is a local seat while the session's data is found under net seat s. Seats without a human
// player keep their text.
void seatStatusMark(const TNetz& n, std::string& text, int a) {
    if (!pk_isNetworkGame() || a < 1 || a > 8) return;
    const int s = netSeat(a);
    if (s < 1 || s > 8 || !isHumanState(n.seats[s].state)) return;
    const TNetzPlay& p = n.play;
    const bool transferMarks = p.inTransfer && (netContinueFlag || (visible(spielstanddi) && gs.phase == 5));
    // With the standings open in a phase other than 5, a transfer leaves the labels alone until
    // the player has gone on.
    if (p.inTransfer && !netContinueFlag && visible(spielstanddi) && gs.phase != 5) return;
    if (transferMarks) {
        // During a transfer being bust outranks the sync state: a bust player still seated gets
        // the words, one no longer seated only the glyph.
        if (pk_isSeated(a) && pk_isBust(a))
            text = frag("f_ausgeschieden2");
        else if (!pk_isSeated(a) && pk_isBust(a))
            text = std::string(1, kGlyphOut);
        else if (a == 1)
            return;
        else if (p.seats[s].syncValue == 1)
            text = std::string(1, kGlyphReady);
        else if (uiServices.beta && uiServices.beta())
            text = std::string(1, kGlyphWaiting) + " (" + std::to_string(p.seats[s].syncValue) + ")";
        else
            text = std::string(1, kGlyphWaiting);
        return;
    }
    // Outside a transfer only the seat to act is marked, and the own seat only when its timer runs
    // by level.
    if (a != gs.akspi || (a == 1 && !p.turnTimerByLevel)) return;
    // A missing process hook counts as true, so the mark does not depend on that service being
    // set.
    if (!(chipServices.process ? chipServices.process() : true) || gs.zugstatus != kMoveApplyDecision || gs.phase != 4)
        return;
    if (p.turnTimerOn && !(p.spectator && gs.seats[1].status != 0))
        text = clockGlyph(n);
    else
        text = std::string(1, kGlyphWaiting);
}

namespace {

int lossFrameDepth = 0; // whole frames run by a seat loss, one level deep

bool closingApp() { return netUi.closing && netUi.closing(); }

// A hand dealt with every seat still in is about to be set up or being set up: from the leader's
// deal (heard in the hand-start wait, or this machine's own once its wait ended) until its betting
// begins. A seat lost meanwhile must count on every machine at the same point of the hand, after
// its set-up, or the machines set it up with different seats.
bool handBeingSetUp(const TNetz& n) {
    // In a transfer the leader is not yet setting up a hand; another machine is, once syncComplete
    // has reached 1.
    if (n.play.inTransfer) return !isChef(n) && n.play.syncComplete == 1;
    const bool dealtNotBegun = gs.phase == 0 && n.play.handReleased && spielstatus != 0;
    return (gs.phase == 1 || gs.phase == 2 || dealtNotBegun) && pk_isNetworkSession();
}

} // namespace

void countHeldLosses(TNetz& n) {
    if (lossFrameDepth > 0 || n.play.inTransfer) return;
    for (int s = 1; s <= 8; ++s) {
        if (!n.play.heldLosses[s]) continue;
        // Cleared before the call, because recordSeatLoss may hold the same loss again by setting
        // this flag; clearing it afterwards would lose the seat.
        n.play.heldLosses[s] = false;
        recordSeatLoss(n, s);
    }
}

bool recordSeatLoss(TNetz& n, int s) {
    // In relay mode a hand's set-up completes first, in whole frames (nested ones run no game
    // step, so the set-up would never end). Where whole frames cannot run (in the hand-start wait,
    // inside such frames, or at a LAN table, whose lost host's wait holds the game steps) the loss
    // is held and counted by a later tick.
    if (handBeingSetUp(n)) {
        if (!relayMode() || lossFrameDepth > 0 || n.play.inTransfer) {
            if (s >= 1 && s <= 8) n.play.heldLosses[s] = true;
            return true;
        }
        // While the depth is above 0, countHeldLosses returns at once and a further loss met
        // during set-up is held, so these frames do not nest.
        ++lossFrameDepth;
        while (handBeingSetUp(n) && !closingApp() && netUi.wholeFrame) netUi.wholeFrame();
        --lossFrameDepth;
    }
    // The own seat is not marked as lost, and numbers outside 1 to 8 would miss the seat arrays.
    if (s < 1 || s > 8 || localSeat(s) == 1) return true;
    TNetzSeat& slot = n.seats[s];
    // The cut at 34 characters leaves 20 for the name after the 14 of the prefix; the seat number
    // is added after the cut and so survives.
    n.Log(("DISCONNECTED: " + slot.name).substr(0, 34) + "(" + std::to_string(s) + ")");
    slot.state = SeatDisconnected;
    TPlaySeat& play = n.play.seats[s];
    const int local = localSeat(s);
    // A seat that has its place keeps it, and it is written to the engine again here. Losses after
    // the game's end was shown ask for no new place.
    if (play.leavePlace == 0 && !n.play.gameEndShown) play.placePending = true;
    if (play.leavePlace != 0) gs.seats[local].platz = play.leavePlace;
    slot.substitute = false;
    const int label = ipanel.statusLabels[local];
    // A label already showing the player as out is hidden instead of being changed to the lost
    // mark.
    if (caption(ipanel.dialog, label) == std::string(1, kGlyphOut)) {
        uiServices.setVisible(ipanel.dialog, label, false);
    } else {
        uiServices.setCaption(ipanel.dialog, label, std::string{kGlyphLost, ' '});
        uiServices.setVisible(ipanel.dialog, label, true);
    }
    if (visible(spielstanddi)) cg.ShowStandings(1);
    return true;
}

// Works in two passes: the first gathers the waiting seats as bits, the second writes the place.
// Seats 3 and 5 give 8 + 32 = 40, and leaverPlace sees both at once, so neither changes the
// other's result.
void placeLostSeats(TNetz& n) {
    unsigned due = 0;
    for (int s = 1; s <= 8; ++s) {
        if (n.play.seats[s].placePending && n.play.seats[s].leavePlace == 0) due |= 1u << s;
        // Cleared for seats that already have a place too, so no request is carried over to the
        // next call.
        n.play.seats[s].placePending = false;
    }
    if (due == 0) return;
    // Seats lost since the same hand start share their place.
    const int place = leaverPlace(due);
    for (int s = 1; s <= 8; ++s) {
        if (!(due >> s & 1u)) continue;
        n.play.seats[s].leavePlace = place;
        gs.seats[localSeat(s)].platz = place;
    }
    if (visible(spielstanddi)) cg.ShowStandings(1);
}

void markOthersDisconnected(TNetz& n) {
    for (int s = 1; s <= std::min(n.slotCount, 8); ++s) {
        // The own seat stays as it is, and computer or empty seats have no connection to lose.
        if (s == n.ownSeat || !isHumanState(n.seats[s].state)) continue;
        n.seats[s].state = SeatDisconnected;
        const int label = ipanel.statusLabels[localSeat(s)];
        uiServices.setCaption(ipanel.dialog, label, std::string{kGlyphLost, ' '});
        uiServices.setVisible(ipanel.dialog, label, true);
    }
}

// During the start countdown no question is asked and the answer is false. The leader's attempt to
// leave stops the countdown and tells the others; on another machine it changes nothing.
bool confirmLeaveNetGame(TNetz& n) {
    if (n.play.countdownOn) {
        if (isChef(n)) {
            n.play.countdownOn = false;
            n.SendGameStart(1);
        }
        return false;
    }
    return uiServices.msgboxi(31, "", "", "", "") == 6;
}
