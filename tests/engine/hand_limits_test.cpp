// The limit types in play: Split Limit units and its raise cap, the Pot Limit and No Limit
// maxima; the showdown flags of the human's hand; the table after a saved game was taken over.
#include "card_text.h"
#include "engine/hand/new_hand.h"
#include "hand_flow_fixture.h"

#include <map>

namespace {

using HandLimits = HandFlowTest;

// Raises by the largest amount allowed whenever the seat may raise, else checks or calls.
TScripted raiseWhenAllowed(int seat) { return gs.seats[seat].kannerhoehen ? raiseBy(gs.maxeinsatz) : checkOrCall(); }

TEST_F(HandLimits, SplitLimitBetsInUnitsAndCapsTheRaisesOfAStreet) {
    startGame({.players = 4, .capitalLine = 3, .blindLine = 2, .limitLine = 1});
    decide = raiseWhenAllowed;
    ASSERT_TRUE(playHand());
    std::map<int, int> raises;
    for (const TAsked& a : asked) {
        const int unit = a.street <= stFlop ? 4 : 8;
        EXPECT_EQ(a.minRaise, unit) << "street " << a.street;
        EXPECT_EQ(a.maxBet, unit) << "street " << a.street;
        EXPECT_FALSE(a.mayAllIn) << "street " << a.street;
        if (a.mayRaise) ++raises[a.street];
    }
    EXPECT_EQ(raises, (std::map<int, int>{{stPreflop, 3}, {stFlop, 4}, {stTurn, 4}, {stRiver, 4}}));
    EXPECT_TRUE(boxes.empty());
}

// At the raise cap a seat that cannot cover the call may still call with all its chips: the
// cap stops raises, not a call for less.
TEST_F(HandLimits, AtTheSplitLimitCapAShortSeatMayCallAllIn) {
    startGame({.players = 4, .capitalLine = 1, .blindLine = 2, .limitLine = 1});
    ASSERT_TRUE(runToBlinds());
    for (int type = 1; type < kChipTypeCount; ++type) chipPlaces[3].stacks[type].count = 0;
    chipPlaces[3].stacks[0].count = std::min(chipPlaces[3].stacks[0].count, 9);
    const int shortStack = chips(3);
    ASSERT_GT(shortStack, 4);
    bool seen = false;
    decide = [&seen](int seat) {
        const TPokerSeat& s = gs.seats[seat];
        if (seat != 3) return raiseWhenAllowed(seat);
        if (gs.einsatz - s.impot <= placeChipValue(seat)) return checkOrCall();
        if (!s.kannerhoehen) { // the street's raises are capped
            seen = true;
            EXPECT_FALSE(s.kannmitgehen);
            EXPECT_TRUE(s.kannallin) << "a call for less than the bet";
        }
        return allIn();
    };
    ASSERT_TRUE(playHand());
    EXPECT_TRUE(seen) << "seat 3 faced a call above its " << shortStack << " chips";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HandLimits, PotLimitAndNoLimitMaxima) {
    struct Case {
        int limitLine;
        bool potLimit;
    };
    for (const Case& k : {Case{2, true}, Case{3, false}}) {
        SetUp();
        asked.clear();
        boxes.clear();
        startGame({.players = 3, .capitalLine = 3, .limitLine = k.limitLine});
        // Pot-sized raises: the Pot Limit maximum, an ordinary raise at No Limit.
        decide = [](int seat) { return gs.seats[seat].kannerhoehen ? raiseBy(gs.pot) : checkOrCall(); };
        ASSERT_TRUE(playHand());
        int raisesAccepted = 0;
        for (const TAsked& a : asked) {
            EXPECT_EQ(a.maxBet, k.potLimit ? a.pot : 1000000) << "limit " << k.limitLine;
            if (a.mayRaise) ++raisesAccepted;
        }
        EXPECT_GT(raisesAccepted, 1) << "limit " << k.limitLine;
        EXPECT_TRUE(boxes.empty()) << "limit " << k.limitLine;
        TearDown();
    }
}

TEST_F(HandLimits, ShowdownFlagsOfTheHumansHand) {
    struct Case {
        const char* what;
        TCardTyp hole1, hole2;
        bool heldNothing, holeCardCounted;
    };
    const Case cases[] = {
        {"seven-two plays no part", c(rkSeven, suClubs), c(rkTwo, suDiamonds), true, false},
        {"a Queen is something", c(rkQueen, suClubs), c(rkTwo, suDiamonds), false, false},
        {"a pair in the hand makes trips", c(rkFive, suClubs), c(rkFive, suDiamonds), false, true},
    };
    for (const Case& k : cases) {
        SetUp();
        startGame({.players = 2});
        ASSERT_TRUE(runToDeal());
        // Heads-up the big blind deals: seat 1 gets its cards first.
        rigDeck({k.hole1, k.hole2, c(rkAce, suSpades), c(rkAce, suDiamonds), c(rkKing, suClubs), c(rkQueen, suDiamonds),
                 c(rkFive, suHearts), c(rkJack, suSpades), c(rkNine, suHearts)});
        ASSERT_TRUE(playHand()) << k.what;
        EXPECT_EQ(bluffShowdown, k.heldNothing) << k.what;
        EXPECT_EQ(strongShowdown, k.holeCardCounted) << k.what;
        TearDown();
    }
}

TEST_F(HandLimits, TakenOverTableGetsTheSavedChipTransfersBack) {
    struct Case {
        int savedCount, queued;
    };
    for (const Case& k : {Case{2, 2}, Case{40, 11}}) {
        startGame({.players = 3});
        ASSERT_TRUE(runToBlinds());
        for (int i = 1; i <= 11; ++i)
            cg.chipqueue.entries[i] = tChipTransfer{kChipPlaceBank, static_cast<std::int16_t>(1 + i % 3), 5, 1, 1, 0};
        cg.chipqueue.count = k.savedCount;
        animhandler.QueueTransfer(kChipPlaceBank, 1, 7, 0, 0, 1); // what the animator held before
        pk_restoreTableAfterLoad();
        EXPECT_EQ(animhandler.queueCount, k.queued) << k.savedCount;
    }
}

} // namespace
