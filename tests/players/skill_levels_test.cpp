/*
 * Checks where a seat's skill level comes from and how the human's recent play drives the bonus of
 * the pro level. After a hand, updateTableAggression pushes a 0 or 100 for the human in seat 1
 * into a history, newest first, and condenses it into gs.aggression. proAggressionBonus then turns
 * that figure and the hand number into a base bonus and scales it by the seats at the table and in
 * the hand. The tests set these globals directly or play hands in sequence.
 */
#include "players/skill_levels.h"

#include "case_names.h"
#include "platform/rounding.h"
#include "table_fixture.h"

namespace {

class SkillLevelTest : public TableTest {};

TEST_F(SkillLevelTest, SeatOneMeasuresLikeAPro) {
    table(4, 200, kLevelBeginner);
    EXPECT_EQ(computerSkillLevel(1), kLevelPro);
    EXPECT_EQ(computerSkillLevel(2), kLevelBeginner);
}

// The sources are tried with the network first, then the tournament, then the seat's own level.
// Each step leaves the earlier settings in place, so it also proves which source wins.
TEST_F(SkillLevelTest, TheSourceFollowsTheGameKind) {
    table(4, 200, kLevelNormal);
    gs.stufe[3].level = kLevelPro;
    EXPECT_EQ(computerSkillLevel(3), kLevelPro);

    gs.turnier = 1;
    // The tournament choice for seat p is stored at p + 1, so entry 4 belongs to seat 3.
    gs.turnierwahl[4] = kLevelBeginner;
    EXPECT_EQ(computerSkillLevel(3), kLevelBeginner);

    netServices.isHost = [] { return true; };
    playersHost.networkSeatLevel = [](int seat) { return seat == 3 ? kLevelPro : kLevelNormal; };
    EXPECT_EQ(computerSkillLevel(3), kLevelPro);
    EXPECT_EQ(computerSkillLevel(2), kLevelNormal);
    // Seat 1 stays a pro even though the network callback would answer normal for it.
    EXPECT_EQ(computerSkillLevel(1), kLevelPro);
}

struct BonusCase {
    int aggression, hands, expected;
};

class BaseBonusTest : public SkillLevelTest, public ::testing::WithParamInterface<BonusCase> {};

// Heads-up against one computer seat with both in the hand: seated 2 scales by 0.6.
TEST_P(BaseBonusTest, ScalesWithTheAggression) {
    table(5);
    for (int p = 3; p <= 5; ++p) gs.seats[p].status = ssFolded; // one computer seat plays: no scaling
    const BonusCase& c = GetParam();
    gs.aggression = c.aggression;
    gs.spielnr = c.hands;
    EXPECT_EQ(proAggressionBonus(), c.expected);
}

// The hand number matters while the aggression is low: at 0 the bonus falls from 5 in hand 1 to 1
// in hand 6. The upper steps include their limit: 800 still gives 17, 801 gives 18.
INSTANTIATE_TEST_SUITE_P(Cases, BaseBonusTest,
                         ::testing::Values(BonusCase{0, 6, 1}, BonusCase{0, 5, 2}, BonusCase{0, 3, 3},
                                           BonusCase{0, 1, 5}, BonusCase{60, 4, 2}, BonusCase{90, 2, 3},
                                           BonusCase{150, 9, 5}, BonusCase{180, 0, 7}, BonusCase{250, 9, 9},
                                           BonusCase{300, 9, 11}, BonusCase{400, 9, 13}, BonusCase{500, 9, 14},
                                           BonusCase{600, 9, 15}, BonusCase{700, 9, 16}, BonusCase{800, 9, 17},
                                           BonusCase{801, 9, 18}),
                         [](const auto& info) {
                             return caseName("aggression " + std::to_string(info.param.aggression) + " hand " +
                                             std::to_string(info.param.hands));
                         });

// table() resets the seats but not the aggression or the hand number, so both values set here
// survive it.
TEST_F(SkillLevelTest, BonusShrinksWithOpponentsAndAFoldedHuman) {
    gs.aggression = 2000; // base 18
    gs.spielnr = 10;
    table(2);
    EXPECT_EQ(proAggressionBonus(), 11); // Round(18 x 0.6): two seated, one computer seat in the hand

    table(6);
    gs.aggression = 140; // base 5
    // Seats 2 to 4 stay in the hand; three computer seats give the factor 0.8, and the folded
    // human the further 0.3.
    for (int p = 5; p <= 6; ++p) gs.seats[p].status = ssFolded;
    gs.seats[1].status = ssFolded;
    EXPECT_EQ(proAggressionBonus(), 1); // Round(Round(5 x 0.8) x 0.3), six seated

    gs.seats[1].status = ssPlaying;
    for (int p = 5; p <= 6; ++p) gs.seats[p].status = ssPlaying;
    EXPECT_EQ(proAggressionBonus(), 3); // five computer seats in the hand: Round(5 x 0.6)
}

class AggressionTest : public SkillLevelTest {
protected:
    // Plays `hands` hands in which the human pushes (all-in) or not.
    void play(int hands, bool pushes) {
        // The hand is rated before the number moves on, so the first update still sees the number
        // of the hand just played.
        for (int h = 0; h < hands; ++h) {
            gs.seats[1].allin = pushes ? 1 : 0;
            updateTableAggression();
            ++gs.spielnr;
        }
    }
};

TEST_F(AggressionTest, TheFirstHandGives180WhateverItWas) {
    table(4);
    play(1, true);
    EXPECT_EQ(gs.aggression, 180);
    EXPECT_EQ(gs.aggressionHistory[0], 100);
}

TEST_F(AggressionTest, AHumanWhoNeverPushesReachesZeroAndTheBonusSettles) {
    table(2);
    gs.seats[2].status = ssFolded; // no scaling by computer seats in the hand
    play(1, false);
    EXPECT_EQ(gs.aggression, 180);
    play(1, false);
    EXPECT_EQ(gs.aggression, 0);
    // After the 0.6 for two seats and rounding, these become 2, 2, 1, 1, 1, 1.
    const int expected[] = {3, 3, 2, 2, 1, 1}; // hands 2..7, before the seat-count scaling
    for (int k = 0; k < 6; ++k) {
        gs.spielnr = 2 + k;
        gs.seats[1].status = ssPlaying;
        EXPECT_EQ(proAggressionBonus(), plat::roundHalfEven(expected[k] * 0.6)) << gs.spielnr;
    }
}

TEST_F(AggressionTest, AHumanWhoAlwaysPushesPassesAThousand) {
    table(6);
    play(30, true);
    EXPECT_GT(gs.aggression, 1000);
    // The 0.6 comes from five computer seats in the hand here, not from a table of two: 10.8
    // rounds to 11.
    EXPECT_EQ(proAggressionBonus(), plat::roundHalfEven(18 * 0.6));
}

// With both rivals folded the human takes the pot without being all-in. The limit is 5 x 2 = 10
// chips, and reaching it is enough. The second update also shows the earlier 0 moving to position
// 1.
TEST_F(AggressionTest, AnUncalledPotCountsWhenItIsWorthTaking) {
    table(3);
    gs.spielnr = 5;
    gs.seats[2].status = gs.seats[3].status = ssFolded;
    gs.pot = 9; // below 5 big blinds and the start capital
    updateTableAggression();
    EXPECT_EQ(gs.aggressionHistory[0], 0);
    gs.pot = 10;
    updateTableAggression();
    EXPECT_EQ(gs.aggressionHistory[0], 100);
    EXPECT_EQ(gs.aggressionHistory[1], 0);
}

TEST_F(AggressionTest, OldHandsWeighByTheSeatCount) {
    // At two seats, hand 7 back weighs 1/100, hands 8..14 1/150, older 1/300 (n = 30, d = 1.8).
    table(2);
    // Only one entry is nonzero at a time, so the result shows the weight of its position alone:
    // 10 at position 7, then 7 at 14 and 3 at 15.
    for (int k = 0; k <= 30; ++k) gs.aggressionHistory[k] = 0;
    gs.spielnr = 40;
    gs.aggressionHistory[6] = 100; // moves to position 7
    updateTableAggression();
    EXPECT_EQ(gs.aggression, plat::roundHalfEven(1.0 / 20 * 2 * 100));
    // The old entry must go, or it would move to position 8 and add its own share.
    gs.aggressionHistory[7] = 0;
    gs.aggressionHistory[13] = 100; // moves to 14
    updateTableAggression();
    EXPECT_EQ(gs.aggression, plat::roundHalfEven(100.0 / 150 / 20 * 2 * 100));
    updateTableAggression(); // the same hand moves to 15

    EXPECT_EQ(gs.aggression, plat::roundHalfEven(100.0 / 300 / 20 * 2 * 100));
}

} // namespace
