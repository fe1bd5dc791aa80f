/*
 * Turns two blurred chances into a grade and hands it to applyGrade, which fills the decision.
 * preflopFirstGrade settles on fold, call or all-in by fixed thresholds; randomRaiseGrade may then
 * replace that grade by chance, and keeps it when no test succeeds. The noise has to come first,
 * since both steps judge the blurred chances.
 */
#include "players/preflop_decision.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/betting_pressure.h"
#include "players/skill_levels.h"
#include "players/win_chance.h"

#include <algorithm>

double preflopOffset(int level) {
    if (level == kLevelPro) return 0.08;
    if (level == kLevelBeginner) return -0.08;
    return 0;
}

double preflopTempo(int level) { return level == kLevelBeginner ? 0.45 : 1.1; }

int preflopFirstGrade(const TPreflopView& v) {
    const double mix = (v.c1 + v.c2) / 2;
    // Scales the thresholds of an unraised pot only: 22 becomes 23.76 for a pro and 20.24 for a
    // beginner, so the pro plays fewer hands.
    const double k = 1 + preflopOffset(v.level);
    if (v.raisedPot) {
        // With c2 below 48, a c1 under 45 folds at once, while 45 to just under 50 folds only when
        // more than one big blind is owed. A c2 of 48 or more never folds here.
        if (v.c2 < 48 && v.c1 < 50 && (v.c1 < 45 || v.toCall > v.bigBlind)) return 0;
        // Going all-in needs a call that would take all the seat's chips anyway; a c1 of 50 to 59
        // is enough only against a single all-in player.
        const bool pushBack = v.allInPot && v.toCall >= v.chips && (v.c1 >= 60 || (v.c1 >= 50 && v.allInCount == 1));
        return pushBack ? 6 : 1;
    }
    // The tests run from late to early position, and each later return asks for a stronger hand.
    if (v.position >= 70 || v.inHand <= 2) return mix >= 22 * k ? 1 : 0;
    // A posted small blind lowers the threshold from 29 to 19, before scaling by k.
    if (v.position >= 50 || v.inHand <= 3) return v.c1 >= 29 * k || (v.postedSmallBlind && v.c1 >= 19 * k) ? 1 : 0;
    return mix >= 32 * k || v.c1 >= 42 * k ? 1 : 0;
}

namespace {

constexpr TLevelNoise kPreflopNoise{18, -10, 56, -30, 20, 9, 70, 14};

void addPreflopNoise(TChancePercents& c, int level) {
    if (level != kLevelPro) {
        addLevelNoise(c, level, kPreflopNoise);
        return;
    }
    const int b = proAggressionBonus();
    c.c1 = clampPercent(c.c1 - 6 + b);
    // Uses the c1 just shifted, so c2 can't end above it.
    c.c2 = std::max(0, std::min(plat::roundHalfEven(c.c2 - 8 + b), static_cast<int>(c.c1)));
}

// One band of strength: mix >= a + X, or mix >= b + X with c1 >= c + X; then the first of its
// random tests that succeeds sets the grade.
struct Band {
    double a, b, c;
};
struct Test {
    double probability; // times the band's tempo
    int grade;
};

constexpr Band kBands[5] = {{75, 70, 80}, {70, 64, 75}, {60, 53, 65}, {48, 43, 56}, {40, 35, 52}};
constexpr Test kTableA[5][4] = {{{0.15, 6}, {0.21, 4}, {0.32, 3}, {0.43, 2}},
                                {{0.05, 6}, {0.2, 4}, {0.3, 3}, {0.4, 2}},
                                {{0.1, 4}, {0.2, 3}, {0.3, 2}, {0, 0}},
                                {{0.1, 4}, {0.15, 3}, {0.3, 2}, {0, 0}},
                                {{0.1, 3}, {0.2, 2}, {0, 0}, {0, 0}}};
constexpr Test kTableB[5][4] = {{{0.15, 4}, {0.21, 2}, {0.32, 2}, {0.43, 1}},
                                {{0.05, 4}, {0.2, 3}, {0.3, 2}, {0.4, 1}},
                                {{0.1, 5}, {0.2, 4}, {0.3, 3}, {0, 0}},
                                {{0.18, 6}, {0.2, 5}, {0.3, 4}, {0, 0}},
                                {{0.1, 5}, {0.2, 4}, {0, 0}, {0, 0}}};
// Table B's tempo of the lower bands by raises in the hand: two or more, one.
constexpr double kTableBTempo[5][2] = {{0, 0}, {0, 0}, {0.2, 0.5}, {0.1, 0.3}, {0, 0.2}};

int randomRaiseGrade(int g, double mix, double c1, double t, int raises, int othersWhoRaised) {
    // Other raisers move every threshold: none gives -2, one gives 1, two give 4, so the top
    // band's 75 becomes 73, 76 or 79.
    const double x = 3.0 * othersWhoRaised - 2;
    // Table B is certain while nobody has raised; after a raise table A is taken about 70 percent
    // of the time.
    const bool tableA = gs.erhoehungen > 0 && plat::randomReal() <= 0.7;
    for (int band = 0; band < 5; ++band) {
        const Band& b = kBands[band];
        if (!(mix >= b.a + x || (mix >= b.b + x && c1 >= b.c + x))) continue;
        double tempo = t;
        // Only bands 2 to 4 are slowed, so the zeros in the first two rows are never read. In band
        // 4 two raises give tempo 0, which rules out a random grade.
        if (!tableA && band >= 2 && raises > 0) tempo = kTableBTempo[band][raises >= 2 ? 0 : 1];
        // Each test draws a new number, so a later one counts only after the earlier ones failed.
        // In table A's top band at tempo 1.1, grade 6 has 0.165 and grade 4 has 0.835 * 0.231,
        // about 0.19.
        for (const Test& test : tableA ? kTableA[band] : kTableB[band])
            if (test.grade != 0 && plat::randomReal() < test.probability * tempo) return test.grade;
        // The strongest matching band is the only one tried; weaker ones get no second chance.
        return g;
    }
    return g;
}

} // namespace

void decidePreflop(int p, tBetDecision& d) {
    const int inHand = pk_countPlaying();
    const TWinChances chances = getWinChances(p, inHand, pk_countSeated(false));
    TChancePercents c{chances.forCount1 * 100.0, chances.forCount2 * 100.0};
    const int level = computerSkillLevel(p);
    addPreflopNoise(c, level);

    TPreflopView v;
    v.c1 = c.c1;
    v.c2 = c.c2;
    v.level = level;
    v.raisedPot = gs.erhoehungen > 0 || gs.allin;
    v.allInPot = gs.allin != 0;
    v.toCall = amountToCall(p);
    v.bigBlind = gs.bigblind;
    v.chips = chipServices.placeChipValue(p);
    v.allInCount = pk_countAllIn();
    v.position = plat::roundHalfEven(gs.zugzahl * 100.0 / seatCount);
    v.inHand = inHand;
    v.postedSmallBlind = gs.seats[p].sbmarke != 0;

    int g = preflopFirstGrade(v);
    g = randomRaiseGrade(g, (c.c1 + c.c2) / 2, c.c1, preflopTempo(level), gs.erhoehungen, pk_countOthersWhoRaised(p));
    g = std::min(g, 6);
    // Comes after the random raise, so it can also turn a first grade of 6 into a call.
    if (level == kLevelBeginner && g >= 2 && plat::randomReal() < 0.3) g = 1;
    applyGrade(p, g, true, d);
}
