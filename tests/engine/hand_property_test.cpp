// Thousands of seeded random hands with random legal and illegal decisions: every hand ends,
// every seat ends with its chips less its stake plus its pay-out, the pot is empty between
// hands, no stake or win is negative, and no consistency message appears except message 18
// for the raises below the minimum that the deciders try.
#include "hand_flow_fixture.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

using HandProperty = HandFlowTest;

// The smallest stake of a seat that is all-in, 0 when none is.
int shortestAllIn() {
    int shortest = 0;
    for (int p = 1; p <= seatCount; ++p) {
        const TPokerSeat& s = gs.seats[p];
        if (s.status == ssPlaying && s.allin && (shortest == 0 || s.impot < shortest)) shortest = s.impot;
    }
    return shortest;
}

// A decider that mostly plays and now and then tries what the seat may not do. A seat that has
// put in more than the shortest all-in mostly folds, even where it could check, so that such
// seats leave stakes nobody may win.
TScripted randomDecision(int seat, std::mt19937& rng) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int shortest = shortestAllIn();
    if (shortest > 0 && gs.seats[seat].impot > shortest && pick(0, 99) < 70) return fold();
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
    decide = [&rng](int seat) { return randomDecision(seat, rng); };
    int hands = 0, tooSmall = 0, sidePots = 0, refundHands = 0;
    for (int game = 0; hands < 2500; ++game) {
        const TTableRules rules{pick(2, 8), pick(1, 3), pick(1, 3), pick(1, 3), pick(1, 7)};
        envparam.dealMode = pick(1, 2);
        startGame(rules);
        const int capital = gs.startkapital * rules.players;
        for (int hand = 0; hand < 40; ++hand, ++hands) {
            std::vector<int> before(static_cast<std::size_t>(seatCount) + 1);
            for (int p = 1; p <= seatCount; ++p) before[p] = hand == 0 ? gs.startkapital : placeChipValue(p);
            ASSERT_TRUE(playHand()) << "game " << game << " hand " << hand;
            ASSERT_EQ(tableMoney(), capital) << "game " << game << " hand " << hand;
            ASSERT_EQ(placeChipValue(kChipPlacePot), 0) << "game " << game << " hand " << hand;
            std::int32_t stakes = 0;
            bool refund = false;
            for (int p = 1; p <= seatCount; ++p) {
                const TPokerSeat& s = gs.seats[p];
                ASSERT_GE(s.impot, 0) << "seat " << p;
                ASSERT_GE(s.gewinn, 0) << "seat " << p;
                ASSERT_EQ(placeChipValue(p), before[p] - s.impot + s.gewinn)
                    << "game " << game << " hand " << hand << " seat " << p;
                stakes += s.impot;
                refund = refund || (s.status == ssFolded && s.gewinn > 0);
            }
            refundHands += refund;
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
    EXPECT_GT(refundHands, 0);
    std::printf("%d hands, %d with a stake back to a folded seat\n", hands, refundHands);
}

} // namespace
