// Changing chips with the bank: when stacks need it, one place per call, and a pot that cannot pay.
#include "chip_fixture.h"

using ChipExchange = ChipTest;

TEST_F(ChipExchange, WhenAStackNeedsChanging) {
    struct Row {
        int place;
        std::array<int, 5> chips;
        int status;
        bool needs;
    };
    const Row rows[] = {
        {10, {85, 0, 0, 0, 0}, 1, true},
        {10, {84, 3, 0, 0, 0}, 1, false},
        {10, {0, 0, 0, 0, 90}, 1, false},
        {2, {29, 5, 0, 0, 0}, 1, true},
        {2, {28, 5, 0, 0, 0}, 1, false},
        {2, {3, 6, 0, 0, 0}, 1, true},
        {2, {0, 0, 6, 0, 0}, 1, true},
        {2, {5, 5, 5, 5, 30}, 1, false},
        {2, {29, 5, 0, 0, 0}, 0, false},
        {2, {7, 0, 0, 0, 0}, 1, false},
        // Short stacks the seat's own chips pay only in part: as many as they pay.
        {2, {2, 0, 0, 1, 0}, 1, true},
        {2, {25, 4, 0, 1, 0}, 1, true},
    };
    for (const Row& r : rows) {
        // SetUp runs again by hand because a single test body covers all rows: it empties the
        // places and sets the seats back to playing, so one row's chips cannot tip the next. It
        // must precede the status, which it would overwrite.
        SetUp();
        gs.seats[2].status = r.status;
        give(r.place, r.chips);
        EXPECT_EQ(animhandler.NeedsExchange(), r.needs) << "row " << (&r - rows);
    }
}

// Seat 2 trades 15 ones for a 5 and a 10 and stays at 115 while seat 3 waits. By the second call
// seat 2's 25 ones need no change, so one 5 of seat 3 becomes five 1s, still 92 in all.
TEST_F(ChipExchange, OnePlacePerCallAndNoMoneyMoves) {
    give(2, {40, 5, 5, 0, 0});
    give(3, {2, 6, 6, 0, 0});
    const int seat2 = placeChipValue(2), seat3 = placeChipValue(3);
    animhandler.ExchangeStacks();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(lying(2), (std::array<int, 5>{25, 6, 6, 0, 0})) << "15 ones for a 10 and a 5";
    EXPECT_EQ(lying(3), (std::array<int, 5>{2, 6, 6, 0, 0})) << "served by the next call";
    animhandler.ExchangeStacks();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(lying(3), (std::array<int, 5>{7, 5, 6, 0, 0})) << "a 5 changed into 1s";
    EXPECT_EQ(placeChipValue(2), seat2);
    EXPECT_EQ(placeChipValue(3), seat3);
    EXPECT_FALSE(animhandler.NeedsExchange());
}

TEST_F(ChipExchange, ShortStacksAreToppedUpAsFarAsThePlacesChipsPay) {
    // Ten 5s and ten 10s would cost 150 more than the seat's 27: it takes what its 25 pays for,
    // and the exchanges come to an end.
    give(4, {2, 0, 0, 1, 0});
    gs.seats[4].status = 1;
    int rounds = 0;
    // The cap of 5 ends the loop even if the exchanges never settle, which would then show as 5
    // rounds instead of 2. In sum the 25 becomes four 5s and five 1s.
    for (; animhandler.NeedsExchange() && rounds < 5; ++rounds) {
        animhandler.ExchangeStacks();
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(placeChipValue(4), 27);
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(lying(4), (std::array<int, 5>{7, 4, 0, 0, 0}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChipExchange, BankStacksAreCutDuringBetting) {
    give(9, {150, 150, 0, 0, 150});
    gs.phase = 4;
    gs.schritt = 0;
    animhandler.ExchangeStacks();
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 150) << "not before the betting";
    gs.schritt = 3;
    animhandler.ExchangeStacks();
    // No frame runs between the call and these checks, so the cut has to happen inside the call
    // itself, not through flights.
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 120);
    EXPECT_EQ(chipPlaces[9].stacks[1].count, 120);
    EXPECT_EQ(chipPlaces[9].stacks[4].count, 150) << "100s are kept";
}

TEST_F(ChipExchange, PotChangesItsLargestChip) {
    give(10, {1, 0, 0, 0, 1});
    animhandler.ExchangeAtPot();
    ASSERT_TRUE(runUntilIdle());
    // The 100 goes out in rounds of one chip of each smaller type that still fits: twice 25+10+5+1
    // makes 82, 10+5+1 makes 98, two 1s finish it. The 1 already lying there brings the ones to 6.
    EXPECT_EQ(lying(10), (std::array<int, 5>{6, 3, 3, 2, 0}));
    EXPECT_EQ(placeChipValue(10), 101);

    SetUp();
    give(10, {0, 0, 0, 1, 0});
    animhandler.ExchangeAtPot();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(lying(10), (std::array<int, 5>{5, 2, 1, 0, 0})) << "rounds of 10, 5, 1: then 5, 1, then 1s";
}

TEST_F(ChipExchange, PotOfOnlyOnesOrNothingIsLeftAlone) {
    for (int ones : {0, 7}) {
        SetUp();
        give(10, {ones, 0, 0, 0, 0});
        animhandler.ExchangeAtPot();
        // Read before a frame runs, since Process could already have emptied the queue.
        EXPECT_EQ(animhandler.queueCount, 0);
        EXPECT_TRUE(runUntilIdle());
        EXPECT_EQ(placeChipValue(10), ones);
        EXPECT_TRUE(messages.empty());
    }
}
