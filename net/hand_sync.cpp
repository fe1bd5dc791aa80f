/*
 * Holds the machines of a network table at the start of a hand until the human seats are ready for
 * that same hand. transferSync runs the wait; states that arrive during its nested frames go
 * through receiveSyncState into n.play.seats. The leader decides in updateSyncMarks, then deals
 * and sends the deck and a go flag, which ends the wait on the other machines. The digests carried
 * by the same messages let the host compare the tables later.
 */
#include "net/hand_sync.h"

#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_events.h"
#include "net/net_ui.h"
#include "net/seat_rotation.h"
#include "net/table_strings.h"
#include "net/turn_timer.h"
#include "platform/ticks.h"

#include <charconv>

namespace {

// A seat outside the table (none chosen yet) writes 0 on every machine.
int netSeatOrZero(int local) { return local >= 1 && local <= seatCount ? netSeat(local) : 0; }

bool closing() { return netUi.closing && netUi.closing(); }

bool waitPending(const TNetz& n) { return n.PendingWaitKind() != 0; }

const char* flag(bool b) { return b ? "T" : "F"; }

std::string transferOutLine(const TNetz& n) {
    std::string line = ">out - TRANSFER syncs:" + std::to_string(n.play.syncComplete) +
                       ", recon:" + flag(waitPending(n)) + ", clos:" + flag(closing()) +
                       ", pknet:" + flag(pk_isNetworkGame()) + ", syncs:";
    for (int s = 1; s <= 8; ++s) line += std::to_string(n.play.seats[s].syncValue) + ".";
    line += ".pplives: ";
    for (int s = 1; s <= 8; ++s) line += std::string(s > 1 ? "," : "") + (pk_isSeated(s) ? "1" : "0");
    line += ".spielerraus: ";
    for (int s = 1; s <= 8; ++s) line += std::string(s > 1 ? "," : "") + (pk_isBust(s) ? "1" : "0");
    return line;
}

// The hand of this machine's own digest, -1 when it has none.
std::int64_t ownDigestHand(const TNetz& n) {
    return n.ownSeat >= 1 && n.ownSeat <= 8 ? digestHand(n.play.seats[n.ownSeat].digest) : -1;
}

} // namespace

// Seats are written in net numbering and chips in net seat order, because local numbering differs
// between machines and equal tables must give equal strings. Hand 12 with net seats 3, 1, 3, 2 and
// chips 1500 and 980 in the first two seats begins "12_3132_1500.980.".
std::string buildStateDigest() {
    std::string d = std::to_string(gs.spielnr) + "_";
    for (int seat : {gs.akspi, gs.d, gs.bb, gs.sb}) d += std::to_string(netSeatOrZero(seat));
    d += "_";
    for (int i = 1; i <= seatCount; ++i) d += std::to_string(chipServices.placeChipValue(localSeat(i))) + ".";
    return d;
}

// The whole part before the first "_" must be a number: "12_3132_" gives 12, while "_3132", "12"
// and "12x_" all give -1.
std::int64_t digestHand(const std::string& digest) {
    const std::size_t end = digest.find('_');
    if (end == std::string::npos || end == 0) return -1;
    std::int64_t hand = -1;
    const auto [ptr, ec] = std::from_chars(digest.data(), digest.data() + end, hand);
    return ec == std::errc{} && ptr == digest.data() + end ? hand : -1;
}

bool isChef(const TNetz& n) { return n.IsChef(); }

int chefSeat(const TNetz& n) { return n.ChefSeat(); }

void resetSyncMarks(TNetz& n) {
    for (int s = 1; s <= 8; ++s) n.play.seats[s].syncValue = -1;
}

void sendSync(TNetz& n, bool go) {
    const TNetzPlay& p = n.play;
    // Cut to whole seconds: half of a 30000 ms turn left is sent as 15. Without a running turn
    // timer it is 0.
    const std::int32_t secondsLeft =
        p.turnTimerOn ? static_cast<std::int32_t>(TurnTimeFraction(n) * p.turnMs / 1000) : 0;
    if (n.send_msg(buildSync(n.sender(), p.ownSync, go, secondsLeft, p.ownDigest)) && p.ownSync == 1)
        n.play.lastReadySent = plat::ticks();
}

// Runs on the leader for each state received and on every machine once per wait cycle. Seats
// without a human are passed over, so they never hold up the start. The own seat takes its mark
// from ownSync; any other needs mark 1 and a digest of the same hand.
void updateSyncMarks(TNetz& n) {
    TNetzPlay& p = n.play;
    bool allReady = true;
    const std::int64_t ownHand = ownDigestHand(n);
    for (int s = 1; s <= 8; ++s) {
        if (!isHumanState(n.seats[s].state)) continue;
        TPlaySeat& seat = p.seats[s];
        if (s == n.ownSeat) {
            seat.syncValue = p.ownSync;
            allReady = allReady && p.ownSync == 1;
            continue;
        }
        // A mark of 1 sent for hand 11 must not start hand 12, so the hand counters are compared
        // as well as the mark.
        const bool sameHand = digestHand(seat.digest) == ownHand;
        if (seat.syncValue == 1 && !sameHand) {
            const int local = localSeat(s);
            // The literals are split after \xdc because a hex escape takes in every hex digit that
            // follows, and the "be" of the next word would count as such.
            n.Log(pk_isSeated(local) && !pk_isBust(local) ? "\xdc"
                                                            "berschneidung erster Art verhindert."
                                                          : "\xdc"
                                                            "berschneidung zweiter Art verhindert.");
        }
        allReady = allReady && seat.syncValue == 1 && sameHand;
    }
    if (isChef(n) && allReady && !waitPending(n)) p.syncComplete = 1;
}

void receiveSyncState(TNetz& n, const TNetzMsg& m) {
    const int s = m.int1;
    if (s < 1 || s > 8) return;
    TPlaySeat& seat = n.play.seats[s];
    // The sender's seat number also selects its bytes: seat 3 has its mark in byte 11 and its go
    // flag in byte 20.
    seat.syncValue = static_cast<std::int8_t>(msgByte(m, 8 + s));
    seat.goFlag = msgByte(m, 17 + s) != 0;
    seat.digest = m.text.str().substr(0, kDigestChars);
    if (isChef(n)) {
        updateSyncMarks(n);
        return;
    }
    const TNetzPlay& p = n.play;
    // Only the leader's go flag releases a waiting machine, and only while both sides stand at 1.
    // Setting dealHeard keeps this machine from dealing a second time should it become leader
    // before its wait ends.
    if (s == chefSeat(n) && p.ownSync == 1 && seat.syncValue == p.ownSync && seat.goFlag) {
        n.play.syncComplete = 1;
        n.play.dealHeard = true;
        placeLostSeats(n);
    }
}

void transferSync(TNetz& n, int kind) {
    n.Log(">in - TRANSFER.");
    if (kind != 1) return;
    TNetzPlay& p = n.play;
    const std::uint32_t cycle = gs.internetspiel ? 450 : 280;
    p.syncComplete = 0;
    p.dealHeard = false;
    // A seat may have told its readiness for this hand before this machine's wait began (the
    // leader is often the last to finish a hand): that mark stays, so the leader need not wait
    // for its resend five cycles on. Marks of an earlier hand go, as they never count.
    const std::int64_t ownHand = ownDigestHand(n);
    for (int s = 1; s <= 8; ++s)
        if (s == n.ownSeat || digestHand(p.seats[s].digest) != ownHand) p.seats[s].syncValue = -1;
    p.inTransfer = true;
    p.handReleased = false;
    auto goesOn = [] { return !closing() && pk_isNetworkGame(); };
    for (int c = 1; (c == 1 || p.syncComplete != 1 || waitPending(n)) && goesOn(); ++c) {
        const std::uint32_t start = plat::ticks();
        // A bust or empty local seat 1 has nothing left to confirm, so this machine reports ready
        // at once and does not hold up the others.
        if (pk_isBust(1) || !pk_isSeated(1)) p.ownSync = 1;
        // Sent in cycles 1, 5, 10 and so on, so a machine that missed the first state still hears
        // a later one.
        if (c == 1 || c % 5 == 0) sendSync(n, false);
        updateSyncMarks(n);
        // The frames let messages in, and one of them may set syncComplete, which ends the cycle
        // early. The unsigned tick difference stays right when the counter wraps.
        while (plat::ticks() - start < cycle && p.syncComplete != 1 && goesOn() && netUi.nestedFrame)
            netUi.nestedFrame();
        if (!netUi.nestedFrame) break; // nothing can arrive without frames
    }
    p.inTransfer = false;
    // The next hand starts: the board and the other seats' cards, hidden since "Weiter", show again.
    netContinueFlag = 0;
    n.Log(transferOutLine(n));
    if (pk_isNetworkGame()) {
        p.handReleased = true;
        // A machine that took the lead in this wait (the leader was lost) after the lost leader's
        // deal had arrived deals nothing: the others have that deal too.
        if (isChef(n) && !p.dealHeard) {
            // The order matters: lost seats are settled before the seated players are counted for
            // the deck, and the deck is sent before the go flag. ownSync must still be 1 in that
            // last message, since the receivers compare it with their own.
            placeLostSeats(n);
            newDeck();
            n.send_msg(buildDeck(n.sender(), spiTalon, buildRotatedDeckString(spi[spiTalon], pk_countSeated(false))));
            sendSync(n, true);
        } else {
            // Cleared before sending, so that the others see this machine as no longer ready.
            p.ownSync = 0;
            p.syncComplete = 0;
            sendSync(n, false);
        }
    }
    p.ownSync = 0;
    p.syncComplete = 0;
}

// Works only on the host and from hand 1 on. It compares the digests last stored for the client
// seats with its own; a single differing one blocks the whole table, and the message shows their
// number and all the digests.
void compareChecksums(TNetz& n) {
    if (gs.spielnr < 1 || n.ownSeat < 1 || n.ownSeat > 8 || n.seats[n.ownSeat].state != SeatHost) return;
    const std::string& own = n.play.seats[n.ownSeat].digest;
    std::string report = "Eigene: " + own + "\r";
    int differing = 0;
    for (int i = 1; i <= seatCount; ++i) {
        if (i == n.ownSeat || n.seats[i].state != SeatClient) continue;
        report += n.seats[i].name + ": " + n.play.seats[i].digest + "\r";
        differing += n.play.seats[i].digest != own;
    }
    if (!pk_isNetworkGame() || closing() || differing == 0) return;
    n.Log("CHECKSUM-ERROR!!!");
    n.send_msg(buildBlock(n.sender()));
    // Set before the message box is called, so the block already holds while the box is up.
    n.blocked = true;
    uiServices.msgboxi(30, std::to_string(differing), report, "", "");
}

void receiveBlock(TNetz& n) {
    n.Log("_BLOCKMSG");
    n.blocked = true;
    uiServices.msgboxi(29, "", "", "", "");
}

void checkNetGameEnd(TNetz& n, bool end) {
    end = end || pk_countSeated(false) <= 1;
    if (!end || n.play.gameEndShown) return;
    placeLostSeats(n);
    // Set before the dialog is called, so that another call arriving while it is open returns at
    // once and does not show the standings twice.
    n.play.gameEndShown = true;
    cg.ShowStandings(0);
    uiServices.setCaption(spielstanddi, kStandingsButton, "Ende");
    uiServices.callDialog(spielstanddi);
    gs.phase = kPhaseHandOver;
    gs.schritt = 0;
    gs.zugstatus = kMovePotPaid;
}
