// Thousands of seeded random hands with random legal and illegal decisions: every hand ends,
// no chip is lost or made, no stake or win is negative, and no consistency message appears
// except message 18 for the raises below the minimum that the deciders try.
#include "hand_flow_fixture.h"

#include <random>

namespace {

using HandProperty = HandFlowTest;

// A decider that mostly plays and now and then tries what the seat may not do.
TScripted randomDecision(std::mt19937& rng) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int r = pick(0, 99);
    if (r < 8) return fold();
    if (r < 45) return checkOrCall();
    if (r < 60) return raiseBy(gs.minerhoehung * pick(1, 3));
    if (r < 68) return raiseBy(pick(1, 400)); // may be below the minimum, beyond the limit or the chips
    if (r < 76) return allIn();
    if (r < 82) return {paCheck};
    if (r < 88) return {paCall};
    if (r < 94) return {pick(0, 120), pick(-50, 50)};
    return raiseBy(-pick(0, 40));
}

int seatsStillPlaying() {
    int n = 0;
    for (int p = 1; p <= seatCount; ++p)
        if (gs.seats[p].status != ssEmpty && placeChipValue(p) >= gs.bigblind) ++n;
    return n;
}

TEST_F(HandProperty, RandomHandsEndWithEveryChipAccountedFor) {
    frameMs = 300;
    std::mt19937 rng(20261215);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    decide = [&rng](int) { return randomDecision(rng); };
    int hands = 0, tooSmall = 0, sidePots = 0;
    for (int game = 0; hands < 2500; ++game) {
        const TTableRules rules{pick(2, 8), pick(1, 3), pick(1, 3), pick(1, 3), pick(1, 7)};
        envparam.dealMode = pick(1, 2);
        startGame(rules);
        const int capital = gs.startkapital * rules.players;
        for (int hand = 0; hand < 40; ++hand, ++hands) {
            ASSERT_TRUE(playHand()) << "game " << game << " hand " << hand;
            ASSERT_EQ(tableMoney(), capital) << "game " << game << " hand " << hand;
            ASSERT_EQ(placeChipValue(kChipPlacePot), 0) << "game " << game << " hand " << hand;
            std::int32_t stakes = 0;
            for (int p = 1; p <= seatCount; ++p) {
                const TPokerSeat& s = gs.seats[p];
                ASSERT_GE(s.impot, 0) << "seat " << p;
                ASSERT_GE(s.gewinn, 0) << "seat " << p;
                stakes += s.impot;
            }
            ASSERT_EQ(stakes, gs.pot) << "game " << game << " hand " << hand;
            for (const TShownBox& b : boxes) {
                ASSERT_EQ(b.id, msgRaiseTooSmall) << "game " << game << " hand " << hand;
                ++tooSmall;
            }
            for (int p = 1; p <= seatCount; ++p)
                if (gs.seats[p].gewinnrunde > 1) ++sidePots;
            boxes.clear();
            if (seatsStillPlaying() < 2 || placeChipValue(1) < gs.bigblind) break;
            nextHand();
        }
    }
    // The deciders did reach what the test is about.
    EXPECT_GT(tooSmall, 0);
    EXPECT_GT(sidePots, 0);
}

} // namespace
