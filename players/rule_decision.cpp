/*
 * Turns a seat's win chance into a grade and hands it to applyGrade. decideByRules blends two
 * chances, counted over different groups of players, with the betting pressure into one
 * percentage. A threshold table, separate for the turn, gives the grade, which random steps then
 * shift before it is capped and logged.
 */
#include "players/rule_decision.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/percent_text.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/betting_pressure.h"
#include "players/decision_log.h"
#include "players/win_chance.h"

#include <algorithm>
#include <string>

namespace {

struct Step {
    double atLeast;
    int grade;
};

// The steps must run from the highest threshold down, since the first one reached decides; below
// the last the grade is 0.
int gradeBy(const Step (&steps)[6], double mix) {
    for (const Step& s : steps)
        if (mix >= s.atLeast) return s.grade;
    return 0;
}

bool chance(double q) { return plat::randomReal() < q; }

// The flop and river shake-up of a grade above 1: less on a weak flop, more under pressure.
int shake(int g, double mix, int pressure) {
    if (g <= 1) return g;
    if (gs.strasse == stFlop) {
        // At mix 95 this draw resets the grade to 1 in 43% of cases; the next can then take it to
        // 0.
        if (100 * plat::randomReal() > 0.6 * mix) g = 1;
        if (100 * plat::randomReal() > 0.7 * mix) g -= 1;
    }
    int steps = 0;
    if (pressure >= 70 && mix >= 60)
        steps = 3;
    else if (pressure >= 50 && mix >= 40)
        steps = 2;
    else if (pressure >= 30 && mix >= 20)
        steps = 1;
    // Each addition has its own 80% draw, so steps = 3 can add up to 3 + 2 + 1 = 6; the caller
    // caps the result.
    for (int add = steps; add >= 1; --add)
        if (plat::randomReal() > 0.2) g += add;
    return g;
}

int turnShake(int g) {
    if (g > 1) {
        if (chance(0.12)) g -= 1;
        if (plat::randomReal() > 0.1)
            g += 2;
        else if (plat::randomReal() > 0.2)
            g += 1;
    }
    if (g <= 1 && plat::randomReal() > 0.1) g += 1;
    return g;
}

} // namespace

int ruleGrade(double mix) {
    static constexpr Step kSteps[6] = {{95, 6}, {90, 5}, {80, 4}, {72, 3}, {65, 2}, {50, 1}};
    return gradeBy(kSteps, mix);
}

int turnGrade(double mix) {
    // A mix of 85 gives 5 here but 4 in ruleGrade.
    static constexpr Step kSteps[6] = {{90, 6}, {84, 5}, {75, 4}, {68, 3}, {60, 2}, {50, 1}};
    return gradeBy(kSteps, mix);
}

void decideByRules(int p, tBetDecision& d) {
    const double c1 = getWinChance(p, pk_countPlaying()) * 100.0;
    const double c2 = getWinChance(p, pk_countSeated(false)) * 100.0;
    const int toCall = amountToCall(p);
    const double position = plat::roundHalfEven(gs.zugzahl * 100.0 / seatCount);
    const int pressure = bettingPressure(p, toCall, position);
    const double mix = pressureMix(c1, c2, pressure);

    int g;
    if (gs.strasse == stTurn) {
        g = turnShake(turnGrade(mix));
    } else {
        g = ruleGrade(mix);
        if (pk_countOthersWhoRaised(0) == 0) {
            if (mix >= 30 && toCall <= gs.bigblind) g = 1;
            if (mix >= 40 && toCall <= 2 * gs.bigblind) g = 1;
        }
        g = shake(g, mix, pressure);
        if (g > 1 && chance(0.1)) g -= 1;
        // Overrides the steps before it, so a grade of 0 also becomes 1 in 30% of cases.
        if (chance(0.3)) g = 1;
    }
    // turnShake can lift a 6 to 8, and shake can go higher still.
    g = std::min(g, 6);

    appendDecisionLog("Nr" + std::to_string(p) + " - G:" + std::to_string(g) +
                      ", Win:" + percentText(plat::roundHalfEven(mix * 10), 1000, 2));
    applyGrade(p, g, false, d);
}
