/*
 * Moves the poker hand on by one step per call, choosing the step from gs.phase and, within the
 * betting streets, from gs.zugstatus. The step functions change these fields and gs.schritt, which
 * is how one call tells the next where to go on. A due chip exchange uses up a streets call by
 * itself. Storing the result can start the next hand before the call returns.
 */
#include "engine/hand/hand_flow.h"

#include "engine/game_object.h"
#include "engine/hand/hand_steps.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/table_captions.h"

#include <limits>

namespace {

constexpr std::size_t kTraceKept = 100;

// The trace is cut before the mark is added: at 102 characters the oldest 2 go, and ",low" then
// makes it 104.
void traceExchange(const char* mark) {
    if (exchangeTrace.size() > kTraceKept) exchangeTrace.erase(0, exchangeTrace.size() - kTraceKept);
    exchangeTrace += mark;
}

// kPhaseStreets: the streets. An exchange of chip stacks with the bank comes first.
bool stepStreets() {
    if (pk_isNetworkSession()) pk_logHandState("from");
    pk_dropMarkerPlaceholders();
    if (gs.seats[gs.akspi].impot < 0) msgboxi(msgNegativeStake, std::to_string(gs.akspi));
    // Returning here leaves the move state untouched, so a later call takes up the same move.
    if (chipServices.needsExchange()) {
        chipServices.exchangeStacks();
        traceExchange(",low");
        return true;
    }
    traceExchange(",no");
    switch (gs.zugstatus) {
    case kMovePotPaid:
        if (gs.schritt != 99) break;
        if (pk_isNetworkSession()) pk_logHandState("to");
        // This runs TCG::ShowResult, which sets kPhaseHandOver, so the same hand is not stored
        // again by the next step.
        if (!gs.tutorial) pk_storeResult();
        break;
    case kMoveAskNextSeat:
        pk_stepRequestDecision();
        break;
    case kMoveApplyDecision:
        pk_stepApplyDecision();
        break;
    case kMoveNextStreet:
        pk_stepStreet();
        break;
    default:
        break;
    }
    return false;
}

} // namespace

void pk_logHandState(const std::string& arrow) {
    netServices.log("----------------" + arrow + ">" + std::to_string(gs.schritt) +
                    "> akspi:" + std::to_string(gs.akspi) + ", d,sb,bb:" + std::to_string(gs.d) + "," +
                    std::to_string(gs.sb) + "," + std::to_string(gs.bb));
}

bool pk_step() {
    if (!pk_isNetworkGame()) netContinueFlag = 0;
    // Tested before the increment, because signed overflow is undefined behaviour.
    if (gs.handschritte == std::numeric_limits<std::int32_t>::max()) throw plat::ERangeError("hand steps overflow");
    ++gs.handschritte;
    if (pk_isNetworkGame()) netServices.checkNetGameEnd();
    pk_addDebugTrail("abc[" + std::to_string(gs.schritt) + "]");

    bool exchanged = false;
    switch (gs.phase) {
    case kPhaseNewHand:
        pk_stepResetHand();
        break;
    case kPhaseStartCapital:
        pk_stepStartCapital();
        break;
    case kPhaseSetUpHand:
        pk_stepSetUpHand();
        break;
    case kPhaseStreets:
        exchanged = stepStreets();
        break;
    // kPhaseHandOver lands here: the step is counted, but the hand does not move.
    default:
        break;
    }
    pk_updateCaptions(0);
    return exchanged;
}
