// decideBet: the pre-flop decision corrected, or after the flop the brain's label turned into
// a raise size, with the rules as fallback; then the rules common to all streets.
#include "players/bet_decision.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/texts/percent_text.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/brain.h"
#include "players/decision_log.h"
#include "players/preflop_decision.h"
#include "players/rule_decision.h"
#include "players/skill_levels.h"

#include <algorithm>
#include <string>

namespace {

bool chance(double q) { return plat::randomReal() < q; }

// The measured situation and what the decision reads of it.
struct Measured {
    tSituation situation{};
    double m = 0; // mixed chance, percent
    double h = 0; // chance against the players in the hand, percent
    int mixByte = 0, inHandByte = 0, seatedByte = 0;
    int ev = 0; // chips
};

Measured measure(int p) {
    Measured s;
    clusterer->BuildSituation(p, s.situation);
    const tSituation& t = s.situation;
    s.m = t.mix / 2.55;
    s.h = t.chanceInHand / 2.55;
    s.mixByte = t.mix;
    s.inHandByte = t.chanceInHand;
    s.seatedByte = t.chanceSeated;
    s.ev = t.ev;
    return s;
}

bool afterFlop() { return gs.strasse == stFlop || gs.strasse == stTurn || gs.strasse == stRiver; }

void callInsteadOfFold(int p, tBetDecision& d) {
    if (d.action == baFold && canAfford(p, 0)) d = {baCall, 0, 0};
}

// [SECTION] Before the flop

void decidePreflopBet(int p, tBetDecision& d, const Measured& s) {
    const int bb = gs.bigblind;
    if (gs.erhoehungen > 0 && d.action == baFold && canAfford(p, 0) &&
        ((s.ev >= 1 && s.m >= 48) || (s.ev >= bb && s.m >= 38) || (s.ev >= 2 * bb && s.m >= 28)))
        d = {baCall, 0, 0};
}

// [SECTION] After the flop: the brain's label

// How eager the seat is to raise: by street and expected value, less after many raises.
double aggressionFactor(int ev) {
    const int bb = gs.bigblind;
    double f = 0;
    if (ev >= -bb) f = gs.strasse == stFlop ? 0.6 : gs.strasse == stTurn ? 0.75 : 1.0;
    if (ev <= -bb)
        f *= 0.35;
    else if (ev <= -(bb / 2))
        f *= 0.5;
    else if (ev < 0)
        f *= 0.6;
    else if (ev >= bb)
        f *= 1.15;
    if (ev < bb / 2) f *= 0.85;
    if (!gs.splitlimit) {
        const int r = gs.erhoehungen;
        f -= r >= 7 ? 0.44 : r == 6 ? 0.32 : r == 5 ? 0.2 : r == 4 ? 0.12 : r == 3 ? 0.06 : 0;
    }
    return f;
}

int raiseBoost(int label, const Measured& s, double f) {
    struct Line {
        double m, mWithH, h, probability;
        int base, spread;
    };
    static constexpr Line kLines[] = {{68, 62, 76, 0.7, 8, 21},
                                      {63, 56, 72, 0.6, 4, 21},
                                      {58, 50, 65, 0.52, 2, 21},
                                      {40, 32, 58, 0.46, 1, 13},
                                      {28, 22, 50, 0.36, 1, 9}};
    for (const Line& l : kLines) {
        if (!(s.m >= l.m || (s.m >= l.mWithH && s.h >= l.h))) continue;
        if (chance(l.probability * f)) label += l.base + plat::random(l.spread);
        return label;
    }
    return label;
}

// The raw chance bytes are compared with these thresholds as the rule gives them.
int streetBoost(int label, const Measured& s) {
    const double g = gs.strasse == stFlop ? 0.75 : gs.strasse == stRiver ? 1.25 : 1.0;
    if (s.mixByte < 43 || s.inHandByte < 53 || label < 1) return label;
    const double q = (gs.bigblind > 200 ? 0.2 : 0.3) * g;
    if (chance(q)) return label * 2;
    if (chance(q)) return label + 1 + plat::random(6);
    if (chance(q)) return label + plat::random(5);
    return label;
}

void decideFromLabel(int p, int label, const Measured& s, tBetDecision& d) {
    const int level = computerSkillLevel(p);
    label = raiseBoost(label, s, aggressionFactor(s.ev));
    label = streetBoost(label, s);
    if (!canAfford(p, 0) && (label >= -1 || s.ev >= 0)) label = kLabelAllIn;
    if (level == kLevelBeginner && label >= 1 && chance(0.4)) label = kLabelCall;

    if (label == kLabelAllIn) {
        d = {baAllIn, 0, 0};
        return;
    }
    const int v = std::max(minRaiseBB(), label);
    if (label >= 0 && canAfford(p, gs.bigblind * v))
        d = {baRaise, buBigBlinds, v};
    else if (label == kLabelCall && canAfford(p, 0))
        d = {baCall, 0, 0};
    else if (gs.seats[p].impot == gs.einsatz)
        d = {baCall, 0, 0};
    else
        d = {baFold, 0, 0};
}

// Chips left after the decision; too few to matter push the seat all-in.
int restAfter(int p, const tBetDecision& d) {
    const int chips = chipServices.placeChipValue(p);
    if (d.action == baFold || d.action == baAllIn) return chips;
    if (d.isRaise()) return chips - amountToCall(p) - raiseInChips(d);
    return chips - amountToCall(p);
}

void decidePostflopBet(int p, tBetDecision& d, const Measured& s) {
    appendDecisionLog("Nr" + std::to_string(p) + " - E:" + percentText(s.ev, 1000, 2) +
                      ", Win:" + percentText(s.mixByte * 10, 1000, 2));
    int label = clusterer->Lookup(s.situation);
    // A beginner mostly halves the raise it remembers.
    if (label > 1 && computerSkillLevel(p) == kLevelBeginner && chance(0.8))
        label = label == kLabelAllIn ? 4 + plat::random(8) : plat::roundHalfEven(label * 0.5);
    if (label == kLabelNoAnswer)
        decideByRules(p, d);
    else
        decideFromLabel(p, label, s, d);
    if ((d.isRaise() || d.isCallOrCheck() || d.action == baFold) && restAfter(p, d) < gs.bigblind) d = {baAllIn, 0, 0};
}

// [SECTION] The rules common to all streets

void commonRules(int p, tBetDecision& d, const Measured& s) {
    const int bb = gs.bigblind;
    TPokerSeat& seat = gs.seats[p];
    if (pk_othersAllIn(p) && d.isRaise()) d = {baCall, 0, 0};

    if (afterFlop()) {
        // The raw in-hand byte is compared with these thresholds as the rule gives them.
        const double x = 3.0 * pk_countOthersWhoRaised(p) - 4 + gs.erhoehungen;
        struct Guard {
            bool holds;
            double m, mWithByte;
            int byte;
        };
        const Guard guards[] = {{true, 44, 36, 49},
                                {s.ev >= -10 * bb, 40, 32, 46},
                                {s.ev >= -4 * bb, 36, 30, 43},
                                {s.ev >= -2 * bb, 22, 18, 36},
                                {s.ev >= -bb, 18, 15, 28},
                                {s.ev >= 0, 11, 8, 25}};
        for (const Guard& g : guards)
            if (g.holds && (s.m >= x + g.m || (s.m >= x + g.mWithByte && s.inHandByte >= g.byte))) {
                callInsteadOfFold(p, d);
                break;
            }
        if (s.mixByte / 255.0 * 100 >= 70 || s.seatedByte / 255.0 * 100 >= 60) callInsteadOfFold(p, d);
    }

    if (d.isRaise() || d.action == baAllIn) {
        if (d.isRaise() && d.unit == buBigBlinds) d = {baRaise, buChips, d.amount * bb};
        if (d.action == baAllIn && !seat.kannallin)
            d = seat.kannerhoehen ? tBetDecision{baRaise, buChips, gs.maxeinsatz} : tBetDecision{baCall, 0, 0};
        if (d.isRaise()) d.amount = std::min(d.amount, gs.maxeinsatz);
        if (gs.splitlimit && d.isRaise() && !seat.kannerhoehen) d = {baCall, 0, 0};
    }

    const int toCallBB = s.situation.toCallBB;
    if (s.ev <= bb && toCallBB * bb + seat.impot >= gs.startkapital / 4.0 && toCallBB >= 3 &&
        (d.isRaise() || d.isCallOrCheck()) && !(s.m > 48 && s.h > 68))
        d = {baFold, 0, 0};

    // The last chips go in when too few would be left; in the hand before a blind rise also
    // with less than two big blinds (an interval of 0, from a damaged save, means never).
    const int rest = restAfter(p, d);
    const bool blindsRiseNext = gs.blindintervall > 0 && (gs.spielnr + 1) % gs.blindintervall == 0;
    if (seat.kannallin && ((rest > 0 && rest < bb) || (rest > 0 && rest < 2 * bb && blindsRiseNext)))
        d = {baAllIn, 0, 0};
}

} // namespace

void decideBet(int p, tBetDecision& d) {
    if (gs.strasse == stPreflop) {
        decidePreflop(p, d);
        const Measured s = measure(p);
        decidePreflopBet(p, d, s);
        commonRules(p, d, s);
        return;
    }
    const Measured s = measure(p);
    decidePostflopBet(p, d, s);
    commonRules(p, d, s);
}
