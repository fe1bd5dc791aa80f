/*
 * Picks a seat's playing strength and keeps a running measure of how hard seat 1 pushes pots.
 * updateTableAggression shifts the latest hand into a history and weighs it into gs.aggression.
 * proAggressionBonus reads that value and turns it into percentage points, scaled by who is still
 * playing.
 */
#include "players/skill_levels.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "platform/rounding.h"
#include "players/players_host.h"

#include <algorithm>

int computerSkillLevel(int seat) {
    if (seat == 1) return kLevelPro;
    if (pk_isNetworkGame()) return playersHost.networkSeatLevel(seat);
    if (pk_isTournament()) return gs.turnierwahl[4];
    return gs.stufe[seat].level;
}

namespace {

// Low aggression earns a small bonus only after enough hands: aggression 20 gives 1 from spielnr
// 6, 2 from 4 and 3 from 2, but before that falls through to the table's 5.
int baseBonus(int aggression, int hands) {
    if (aggression <= 20 && hands >= 6) return 1;
    if (aggression <= 60 && hands >= 4) return 2;
    if (aggression <= 90 && hands >= 2) return 3;
    struct Step {
        int upTo, bonus;
    };
    static constexpr Step kSteps[] = {{150, 5},  {200, 7},  {250, 9},  {300, 11}, {400, 13},
                                      {500, 14}, {600, 15}, {700, 16}, {800, 17}};
    for (const Step& s : kSteps)
        if (aggression <= s.upTo) return s.bonus;
    return 18;
}

int scaled(int b, double factor) { return plat::roundHalfEven(b * factor); }

} // namespace

int proAggressionBonus() {
    // Each scaling rounds before the next: 18 with four opponents gives 11, then 3 if seat 1 is
    // not playing.
    int b = baseBonus(gs.aggression, gs.spielnr);

    int opponentsInHand = 0;
    for (int p = 2; p <= seatCount; ++p)
        if (pk_isSeated(p) && pk_isPlaying(p)) ++opponentsInHand;
    if (opponentsInHand >= 4)
        b = scaled(b, 0.6);
    else if (opponentsInHand == 3)
        b = scaled(b, 0.8);
    else if (opponentsInHand == 2)
        b = scaled(b, 0.9);

    if (!pk_isPlaying(1)) b = scaled(b, 0.3);

    const int seated = pk_countSeated(false);
    if (seated == 2)
        b = scaled(b, 0.6);
    else if (seated == 3)
        b = scaled(b, 0.8);
    return b;
}

namespace {

// Did the human push the pot in this hand: won it uncalled with a pot worth taking, or went all-in.
bool humanPushed() {
    const bool tookPotAlone =
        pk_countPlaying() == 1 && pk_isPlaying(1) && (gs.pot >= 5 * gs.bigblind || gs.pot >= gs.startkapital);
    return tookPotAlone || gs.seats[1].allin != 0;
}

// Recent hands weigh more, and more so once many hands count.
double recentWeight(int handsCounted) {
    if (handsCounted >= 24) return 1.8;
    if (handsCounted >= 18) return 1.6;
    if (handsCounted >= 12) return 1.4;
    if (handsCounted >= 7) return 1.2;
    return 1.0;
}

} // namespace

void updateTableAggression() {
    auto& history = gs.aggressionHistory;
    // Runs from the oldest entry down so that no value is overwritten before it is copied; slot 0
    // is then free for this hand.
    for (int k = 30; k >= 1; --k) history[k] = history[k - 1];
    history[0] = humanPushed() ? 100 : 0;

    const int n = std::min(30, gs.spielnr + 1);
    const double d = recentWeight(n);
    double s = 0;
    for (int k = 0; k < n; ++k) {
        const double h = history[k];
        if (k <= 3)
            s += h / 50 * d;
        else if (k <= 6)
            s += h / 75 * d;
        else if (k <= seatCount + 5)
            s += h / 100;
        else if (k <= 2 * seatCount + 10)
            s += h / 150;
        else
            s += h / 300;
    }
    const int m = std::min(n, 20);
    // With seatCount 6 and two hands, a push in the newest alone makes s = 100 / 50 = 2, then 2 /
    // 2 * 6 * 100 = 600. A single hand is too little to judge and yields 180.
    gs.aggression = m >= 2 ? plat::roundHalfEven(s / m * seatCount * 100) : 180;
}
