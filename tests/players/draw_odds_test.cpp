/*
 * Compares the chances of drawing outs from the unseen cards with fractions worked out by hand,
 * and the functions with each other. atLeastChance, itself held to such fractions, serves as the
 * yardstick for drawChance, and the plain functions for the weighted ones at weight 1.
 */
#include "players/draw_odds.h"

#include "case_names.h"

#include <gtest/gtest.h>

namespace {

struct AtLeastCase {
    double a;
    // Cards left, draws, and the hits needed among them; `a` counts the outs.
    int n, d, k;
    double expected; // worked out by hand
};

class AtLeastChanceTest : public ::testing::TestWithParam<AtLeastCase> {};

TEST_P(AtLeastChanceTest, MatchesTheHypergeometricTail) {
    const AtLeastCase& c = GetParam();
    EXPECT_NEAR(atLeastChance(c.a, c.n, c.d, c.k), c.expected, 1e-9);
}

// One hit is 1 minus the chance that every draw misses. Two given cards in four draws have 6 pairs
// of places at 2/45 * 1/44 each, hence the 12.
INSTANTIATE_TEST_SUITE_P(Cases, AtLeastChanceTest,
                         ::testing::Values(AtLeastCase{4, 47, 2, 1,
                                                       1 - 43.0 / 47 * 42 / 46}, // a set of four on the flop
                                           AtLeastCase{4, 47, 2, 2, 4.0 / 47 * 3 / 46},
                                           AtLeastCase{9, 47, 2, 1, 1 - 38.0 / 47 * 37 / 46}, // flush draw
                                           AtLeastCase{3, 46, 1, 1, 3.0 / 46},
                                           AtLeastCase{2, 45, 4, 2, 1.0 / 45 / 44 * 12}, // both of two cards in four
                                           AtLeastCase{4, 47, 1, 2, 0},                  // fewer draws than needed
                                           AtLeastCase{4, 47, 0, 0, 1}),
                         [](const auto& info) {
                             // These cases have no `what`, so their numbers make the name, such as
                             // 4_of_47_in_2_draws_at_least_1. Two cases with the same four numbers
                             // would clash.
                             const AtLeastCase& c = info.param;
                             return caseName(std::to_string(static_cast<int>(c.a)) + " of " + std::to_string(c.n) +
                                             " in " + std::to_string(c.d) + " draws at least " + std::to_string(c.k));
                         });

TEST(DrawChance, AtLeastOneOfTheOuts) {
    EXPECT_NEAR(drawChance(9, 47, 2), 1 - 38.0 / 47 * 37 / 46, 1e-12);
    EXPECT_NEAR(drawChance(9, 46, 1), 9.0 / 46, 1e-12);
    EXPECT_EQ(drawChance(9, 46, 0), 0);
    EXPECT_EQ(drawChance(9, 46, -1), 0);
    for (int d = 1; d <= 5; ++d) EXPECT_NEAR(drawChance(4, 47, d), atLeastChance(4, 47, d, 1), 1e-12) << d;
}

TEST(DrawChance, TwoRanks) {
    EXPECT_NEAR(drawChanceTwoRanks(3, 47, 2, 2), 3.0 / 47 * 2 / 46, 1e-12);
    // With more than two draws the result is the mean of this product and the product of the two
    // single chances.
    const double product = 3.0 / 47 * 2 / 46;
    EXPECT_NEAR(drawChanceTwoRanks(3, 47, 4, 2), (product + drawChance(3, 47, 4) * drawChance(2, 46, 3)) / 2, 1e-12);
    EXPECT_EQ(drawChanceTwoRanks(3, 47, 1, 2), 0);
}

TEST(WeightedDrawChance, WeighsTheFirstTwoDrawsOnly) {
    for (int d = 1; d <= 5; ++d) {
        EXPECT_NEAR(atLeastChanceWeighted(4, 47, d, 1, 1.0), atLeastChance(4, 47, d, 1), 1e-12);
        EXPECT_NEAR(drawChanceWeighted(4, 47, d, 1.0), drawChance(4, 47, d), 1e-12);
    }
    EXPECT_NEAR(drawChanceWeighted(4, 47, 1, 1.5), 6.0 / 47, 1e-12);
    // Weight 1.5 turns 4 outs into 6, and a hit takes one whole out away, leaving 5.
    EXPECT_NEAR(atLeastChanceWeighted(4, 47, 2, 2, 1.5), 6.0 / 47 * 5 / 46, 1e-12);
    // The third and later draws see the plain outs.
    EXPECT_NEAR(drawChanceWeighted(4, 47, 3, 1.5), 1 - (41.0 / 47) * (40.0 / 46) * (41.0 / 45), 1e-12);
    EXPECT_NEAR(drawChanceTwoRanksWeighted(3, 47, 2, 2, 1.2), (3 * 1.2 / 47) * (1.2 * 2 / 46), 1e-12);
}

// One out at weight 0.5 would leave 0.5 - 1 = -0.5 after a hit, a negative factor that must not
// reach the result.
TEST(WeightedDrawChance, NeverBelowZero) {
    // Half an out cannot be drawn twice.
    EXPECT_EQ(atLeastChanceWeighted(1, 47, 2, 2, 0.5), 0);
    EXPECT_GE(atLeastChanceWeighted(1, 47, 5, 1, 0.5), 0);
}

} // namespace
