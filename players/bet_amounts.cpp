/*
 * Turns the chip counts of the shared game state into the amounts a betting decision needs, and a
 * grade into an action. A grade tries its own raise first, then the smaller ones, before it
 * settles for a call or a fold.
 */
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "players/bet_decision.h"

#include <algorithm>

int amountToCall(int player) { return gs.einsatz - gs.seats[player].impot; }

bool canAfford(int player, int extra) { return chipServices.placeChipValue(player) >= amountToCall(player) + extra; }

// With a big blind of 20, a minimum raise of 50 gives 49 / 20 + 1 = 3.
int minRaiseBB() { return (gs.minerhoehung - 1) / gs.bigblind + 1; }

int raiseInChips(const tBetDecision& d) {
    if (!d.isRaise()) return 0;
    if (d.unit == buChips) return d.amount;
    if (d.unit == buBigBlinds) return d.amount * gs.bigblind;
    return 0;
}

void applyGrade(int p, int grade, bool capped, tBetDecision& d) {
    d = tBetDecision{};
    if (grade >= 6) {
        d.action = baAllIn;
        return;
    }
    struct Step {
        int grade, size, cap;
    };
    static constexpr Step kSteps[] = {{5, 10, 20}, {4, 4, 8}, {3, 2, 4}, {2, 1, 2}};
    const int minimum = minRaiseBB();
    for (const Step& s : kSteps) {
        const int size = std::max(minimum, s.size);
        // Capped and with a minimum of 5, grade 4 (cap 8) can raise 5 big blinds, while grade 3
        // (cap 4) is left with a call at best.
        if (grade >= s.grade && (!capped || minimum <= s.cap) && canAfford(p, gs.bigblind * size)) {
            d = {baRaise, buBigBlinds, size};
            return;
        }
    }
    if ((grade >= 1 && canAfford(p, 0)) || gs.seats[p].impot == gs.einsatz) {
        d.action = baCall;
        return;
    }
    d.action = baFold;
}
