// tClusterer.BuildSituation: the measured betting situation of a seat.
#include "players/brain.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "platform/rounding.h"
#include "players/betting_pressure.h"
#include "players/skill_levels.h"
#include "players/win_chance.h"

#include <algorithm>
#include <string>

namespace {

// Handed to addLevelNoise for every level but pro; the pro goes through addProNoise instead.
constexpr TLevelNoise kSituationNoise{28, -17, 62, -35, 21, 11, 69, 16};

// A pro adds its aggression bonus, less late in a hand with many players.
void addProNoise(TChancePercents& c, int inHand) {
    int n = -7 + proAggressionBonus();
    // Integer division, so schritt 4 with 3 players in the hand gives 2 + 1 + 3 = 6 and n rises by
    // 2. A sum of 7 leaves n as it is.
    const int t = gs.schritt / 2 + 1 + inHand;
    if (t >= 8)
        n -= 2;
    else if (t == 6)
        n += 2;
    else if (t < 6)
        n += 4;
    // From 95 percent up neither chance is shifted.
    if (c.c1 >= 95) return;
    c.c1 = clampPercent(c.c1 + n);
    // Needs c1 shifted first: c2 is capped by the new c1, so the chance against all seated players
    // can't end above the one against those still in the hand.
    c.c2 = std::max(0, std::min(plat::roundHalfEven(c.c2 + n), static_cast<int>(c.c1)));
}

std::uint8_t chanceByte(double percent) {
    return static_cast<std::uint8_t>(std::clamp(plat::roundHalfEven(percent * 255 / 100), 0, 255));
}

// amount div BB, at most 200; a negative result shows `message` (0: none).
std::int16_t cappedBB(int amount, int bb, int message) {
    // Division truncates toward zero: 250 at a big blind of 100 counts as 2, and a shortfall
    // smaller than one big blind becomes 0 without a message. Only the top is capped, so larger
    // negative amounts stay negative.
    const int v = amount / bb;
    if (v < 0 && message != 0) msgboxi(message, std::to_string(gs.akspi));
    return static_cast<std::int16_t>(std::min(200, v));
}

std::uint8_t streetCode() {
    switch (gs.strasse) {
    case stRiver:
        return 6;
    case stTurn:
        return 4;
    case stFlop:
        return 3;
    default:
        return 0;
    }
}

std::int16_t toI16(double v) { return static_cast<std::int16_t>(std::clamp(plat::roundHalfEven(v), -32768, 32767)); }

} // namespace

void tClusterer::BuildSituation(int p, tSituation& s) {
    constexpr int kNegativeStake = 19, kNegativeOwnBet = 20, kNegativeCall = 21;
    const int bb = gs.bigblind;
    const int inHand = pk_countPlaying();
    const int seated = pk_countSeated(false);
    const double position = plat::roundHalfEven((gs.zugzahl - 1) * 100.0 / seatCount);
    const int ownBet = gs.seats[p].impot;
    const int pot = gs.pot;
    const int toCall = gs.einsatz - ownBet;
    if (toCall < 0) msgboxi(kNegativeStake, std::to_string(gs.akspi));

    const TWinChances chances = getWinChances(p, inHand, seated);
    TChancePercents c{chances.forCount1 * 100.0, chances.forCount2 * 100.0};
    const int level = computerSkillLevel(p);
    if (level == kLevelPro)
        addProNoise(c, inHand);
    else
        addLevelNoise(c, level, kSituationNoise);

    const int pressure = bettingPressure(p, toCall, position);
    const double mix = pressureMix(c.c1, c.c2, pressure);
    const double m = mix / 100;

    // Starting from a fresh record keeps old contents of a reused s out of the fields not set
    // below.
    s = tSituation{};
    s.mix = chanceByte(mix);
    s.chanceInHand = chanceByte(c.c1);
    s.chanceSeated = chanceByte(c.c2);
    s.potBB = cappedBB(pot, bb, 0);
    s.ownBetBB = cappedBB(ownBet, bb, kNegativeOwnBet);
    s.toCallBB = cappedBB(toCall, bb, kNegativeCall);
    // The added 10 marks an amount owed of zero or more: the flop is then stored as 13, the turn
    // as 14 and the river as 16.
    s.street = static_cast<std::uint8_t>(streetCode() + (toCall >= 0 ? 10 : 0));
    s.pressure = static_cast<std::uint8_t>(std::clamp(plat::roundHalfEven(pressure / 100.0 * 255), 0, 255));
    // With m 0.6, a pot of 100 and 50 to call this is 60 - 20 = 40 chips.
    s.ev = toI16(m * pot - (1 - m) * toCall);
    // With three in the hand, m 0.6 and a big blind of 20 this is 20 * (0.6 - 0.4) = 4.
    s.evMulti = toI16(bb * ((inHand - 1) * m / 2 - (1 - m)));
    s.player = static_cast<std::uint8_t>(p);

    // The seat gets the values after the level's noise, with the chance in 255ths and not in
    // percent.
    gs.seats[p].ev = s.ev;
    gs.seats[p].gewinnchance = s.mix;
}
