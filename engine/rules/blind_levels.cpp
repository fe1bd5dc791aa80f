// Blind levels between hands and the end of a game.
#include "engine/hand/table_money.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"

TLimit pk_limitType() {
    if (gs.potlimit) return liPotLimit;
    if (gs.splitlimit) return liSplitLimit;
    return liNoLimit;
}

namespace {

// The rise at level a (hands played div interval) for a start blind B.
std::int32_t raisedBlind(std::int32_t b, std::int32_t level, std::int32_t start) {
    if (level <= 2) return 2 * b;
    if (level <= 4) return b + 2 * start;
    if (level <= 6) return b + 4 * start;
    if (level <= 8) return b + 8 * start;
    if (level <= 10) return b + 16 * start;
    return b + 32 * start;
}

bool someoneCoversTwoBlinds(std::int32_t b) {
    for (int p = 1; p <= seatCount; ++p)
        if (gs.seats[p].status == ssPlaying && seatChips(p) >= 2 * b) return true;
    return false;
}

// Placing points of the autoplay statistics by place (below 2: the winner).
std::int32_t placingPoints(std::int32_t place) {
    if (seatCount == 8) {
        switch (place) {
        case 5:
            return 1;
        case 4:
            return 2;
        case 3:
            return 3;
        case 2:
            return 5;
        default:
            return place < 2 ? 8 : 0;
        }
    }
    switch (place) {
    case 3:
        return 1;
    case 2:
        return 2;
    default:
        return place < 2 ? 4 : 0;
    }
}

} // namespace

std::int32_t pk_nextBigBlind() {
    const std::int32_t hands = gs.spielnr, interval = gs.blindintervall, b = gs.bigblind;
    // A damaged interval never rises (and never divides by zero).
    if (interval <= 0 || hands % interval != 0) return b;
    if (!someoneCoversTwoBlinds(b)) return b;
    return raisedBlind(b, hands / interval, gs.grundblind);
}

namespace {

// At most one seat of the table is left with chips, and in a tournament no other table plays.
bool fieldDecided() {
    int bust = 0;
    for (int p = 1; p <= seatCount; ++p)
        if (pk_isBust(p)) ++bust;
    if (seatCount - bust > 1) return false;
    return !(pk_isTournament() && poksim.ActiveTables() > 1);
}

} // namespace

bool pk_gameOver() {
    const bool humanOut = seatChips(1) < gs.bigblind && !uiServices.debugFlag(dsFastMode);
    return humanOut || fieldDecided();
}

bool pk_nextBlindLevel() {
    gs.bigblind = gs.kleineinheit = pk_nextBigBlind();
    gs.grosseeinheit = pk_limitType() == liSplitLimit ? 2 * gs.bigblind : gs.bigblind;
    if (!fieldDecided()) return pk_gameOver();
    if (uiServices.debugFlag(dsFastMode)) pk_recordEliminations(false);
    for (int p = 1; p <= seatCount; ++p) pokc.AddPoints(p, placingPoints(gs.seats[p].platz));
    return true;
}

std::int32_t pk_countSolventAtNextBlind() {
    std::int32_t n = pk_isNetworkSession() ? pk_countSeatedB(true) : pk_countSeated(true);
    const std::int32_t next = pk_nextBigBlind();
    for (int p = 2; p <= seatCount; ++p)
        if (pk_isSeated(p) && seatChips(p) < next) --n;
    return n;
}
