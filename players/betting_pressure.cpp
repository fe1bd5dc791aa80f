/*
 * Scores a seat's betting situation as one number, blends two chances by it, and blurs such
 * chances to suit a skill level. Low numbers mean heavy pressure: pressureMix then leans on c2,
 * with high ones on c1.
 */
#include "players/betting_pressure.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/skill_levels.h"

#include <algorithm>

int bettingPressure(int seat, int toCall, double position) {
    const int bb = gs.bigblind;
    int raisesByOthers = 0;
    for (int p = 1; p <= seatCount; ++p)
        if (p != seat && pk_isPlaying(p)) raisesByOthers += gs.seats[p].erhoehungen;
    const int ownBet = gs.seats[seat].impot;
    const int chips = chipServices.placeChipValue(seat);

    // The caps of the five deductions add up to 100, so the result can't fall below 0.
    int pressure = 100;
    pressure -= std::min(30, 5 * pk_countOthersWhoRaised(0) + 3 * raisesByOthers);
    pressure -= std::min(20, gs.pot / bb);
    pressure -= std::min(20, std::max(0, 2 * (toCall - ownBet)) + 2 * (toCall / bb));
    // The 0.01 keeps the divisor above zero for a seat with no chips left.
    pressure -= std::min(20, plat::roundHalfEven(20.0 * toCall / (chips + 0.01)));
    pressure -= std::min(10, plat::roundHalfEven(10 - position / 10));
    return pressure;
}

double pressureMix(double c1, double c2, int pressure) {
    if (pressure <= 10) return c2 - 0.05;
    if (pressure <= 20) return c2;
    if (pressure >= 80) return c1;
    // Pressure 50 gives w = 0.5, an even blend; w reaches 0 at 20 and 1 at 80, where the fixed
    // cases take over.
    const double w = (pressure - 20) / 60.0;
    return c1 * w + c2 * (1 - w);
}

int clampPercent(double x) { return std::max(0, std::min(100, plat::roundHalfEven(x))); }

void addLevelNoise(TChancePercents& c, int level, const TLevelNoise& noise) {
    int n;
    if (level == kLevelBeginner) {
        n = plat::randomReal() < 0.6 ? plat::random(noise.beginnerSpan) + noise.beginnerShift : 0;
        if (c.c1 < noise.lowBelow) n += noise.lowAdd;
        if (c.c1 > noise.highAbove) n -= noise.highSub;
    } else {
        n = plat::random(noise.normalSpan) + noise.normalShift;
    }
    // Both chances move by the same n, though c1 alone decides a beginner's lean.
    c.c1 = clampPercent(c.c1 + n);
    c.c2 = clampPercent(c.c2 + n);
}
