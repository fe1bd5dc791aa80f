// The game tick: once per frame of the main loop, the seat to act decides when it is not the
// local human, speech bubbles time out, and one hand step runs unless something still moves,
// speaks or waits. Every delay compares the tick counter with a stored tick in unsigned 32-bit
// arithmetic, so the counter may wrap.
#include "engine/game_object.h"
#include "engine/hand/hand_flow.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kLearningOff = 0;
constexpr int kLearningReadOnly = 4;
constexpr int kTimeUp = 100;
constexpr std::size_t kSnapshotBytes = 18;

std::uint32_t since(std::int32_t tick) { return plat::ticks() - static_cast<std::uint32_t>(tick); }

void pilesToImages() {
    for (int p = 1; p <= kPileCount; ++p) {
        pileToImage(cg.spibild[p], spi[p]);
        saveOrder(spi[p]);
    }
}

void imagesToPiles() {
    for (int p = 1; p <= kPileCount; ++p) imageToPile(cg.spibild[p], spi[p]);
}

bool learning() {
    const int mode = playerServices.learningMode();
    return mode > kLearningOff && mode != kLearningReadOnly;
}

void takeSituationSnapshot() {
    pilesToImages();
    tSituation measured{};
    playerServices.buildSituation(gs.akspi, measured);
    std::memcpy(&situationSnapshot, &measured, kSnapshotBytes);
}

// A queued input of the seat to act, when that seat is played on another machine.
bool applyNetworkInput(bool network) {
    if (!network) return false;
    const std::uint8_t who = cg.spibild[gs.akspi].computer;
    // Seat 1 is this machine's own, also while the autoplay plays it as a computer seat. A machine
    // that leads the table holds an input at a computer seat's turn only when the machine that led
    // before moved it and was lost: every other machine takes that move, so this one does too.
    const bool remoteComputer =
        who == scComputer && (!netServices.isChef() || netServices.hasGameInput()) && gs.akspi != 1;
    const bool remoteHuman = who == scRemoteHuman && gs.akspi != 1;
    if (!(remoteComputer || remoteHuman) || !netServices.hasGameInput()) return false;
    // A lost seat takes only an input its own machine sent before it was lost. One from another
    // machine is a later seat's, which its machine sent once it had folded the lost seat as every
    // machine does: taken here it would stand for the lost seat's decision on this machine alone.
    if (remoteHuman && netServices.isDisconnectedSeat(gs.akspi, false) && netServices.nextInputSeat() != gs.akspi)
        return false;
    TGameInput input;
    if (!netServices.popGameInput(input)) return false;
    cg.SubmitDecision(static_cast<std::uint8_t>(decodeActionKind(input.kind)), input.a, input.b, 0);
    return true;
}

// A disconnected seat is folded on every machine without sending; the human whose time ran
// out is folded here and the fold is sent.
void foldAbsentOrLate() {
    if (netServices.isDisconnectedSeat(gs.akspi, false) && netServices.pendingWaitKind() == 0) {
        cg.SubmitDecision(kDecisionButton, 0, gs.knopfcode[1], 1);
        return;
    }
    if (gs.akspi == 1 && netServices.turnTimerAnnouncement(false) == kTimeUp && !netServices.isWaitPending()) {
        if (uiServices.debugFlag(dsTestMode))
            playerServices.computerPlayerMove();
        else
            cg.SubmitDecision(kDecisionButton, 0, gs.knopfcode[1], 0);
    }
}

void decide() {
    const bool network = pk_isNetworkGame();
    if (network && !netServices.turnTimerRunning() && gs.akspi == 1) netServices.startTurnTimer(0);
    if (learning() && situationSnapshot.player == 0) takeSituationSnapshot();
    const bool taken = applyNetworkInput(network);
    if (!taken && network) foldAbsentOrLate();
    // A time-out's move may run nested frames in which this machine took the lead: the seat has
    // decided then, and a second move would reach the others as its next decision.
    const bool stillToDecide = gs.wartet == 2;
    if (!taken && stillToDecide && cg.spibild[gs.akspi].computer == scComputer && (!network || netServices.isChef())) {
        // The computer player may change card codes while it evaluates; the images undo that.
        pilesToImages();
        playerServices.computerPlayerMove();
        imagesToPiles();
    }
}

// A bubble ends when its time is up and its speaker is silent, or at once in the fast mode.
void ageBubbles() {
    TBlasen& b = gs.blasen;
    const bool fast = uiServices.debugFlag(dsFastMode);
    std::uint8_t last = 0;
    for (int i = 0; i <= 10; ++i) {
        if (b.state[i] != 3) continue;
        const TSprechblase& bubble = b.bubble[i];
        const bool timeUp = since(bubble.start) > static_cast<std::uint32_t>(bubble.duration);
        if (fast || (timeUp && soundServices.speechBusyAndDequeue(i) == 0)) {
            b.state[i] = 0;
            if (bubble.dialog > 0 && bubble.element > 0) uiServices.setVisible(bubble.dialog, bubble.element, false);
        }
    }
    for (int i = 0; i <= 10; ++i)
        if (b.state[i] != 0) last = b.state[i];
    b.anyShowing = last;
}

void measureElapsed() {
    const std::uint32_t elapsed = since(gs.schrittzeit);
    if (pk_fastAfterFold())
        gs.vergangen = static_cast<std::int32_t>(std::nearbyint(elapsed * pk_speedFactor()));
    else
        gs.vergangen = static_cast<std::int32_t>(elapsed);
}

// The ten waits, in this order; the chip animator is asked only once the first three passed.
bool handWaits() {
    if (spielstatus == 2) return true;
    if (uiServices.frozen()) return true;
    if (gs.sprichtnoch) return true;
    if (!chipServices.process()) return true;
    if (gs.tutorial && appServices.tutPollStep()) return true;
    if (gs.wartet != 0) return true;
    if (gs.blasen.anyShowing) return true;
    if (gs.ablagewartet != 0) return true;
    if (pk_isNetworkGame() && netServices.isWaitPending()) return true;
    return netServices.blocked();
}

} // namespace

void TCG::GameTick() {
    if (gs.vergangen >= envparam.stepDelay && gs.wartet == 2 && !gs.tutorial) decide();
    soundServices.speechBusyAndDequeue(0);
    ageBubbles();
    measureElapsed();
    gs.sprichtnoch = soundServices.speechBusyAndDequeue(0) != 0;
    if (handWaits()) return;
    gs.schrittzeit = static_cast<std::int32_t>(plat::ticks());
    pk_step();
    if (gs.akspi == 1) pickzelle = 0;
}
