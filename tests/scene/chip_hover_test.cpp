// The hovered stack of seat 1 or the bank is lifted, lowered, and a click asks for change.
#include "chip_fixture.h"

using ChipHover = ChipTest;

namespace {
// Unlike the fixture's frame(), this calls neither Process nor compactChipStacks, so only flights
// already started move on. The time is rounded up to a multiple of 20 ms.
void tickFor(int ms) {
    for (int t = 0; t < ms; t += 20) {
        plat::advanceManualClock(20);
        animhandler.Tick();
    }
}
} // namespace

TEST_F(ChipHover, LiftHoverAndLower) {
    give(1, {0, 4, 0, 0, 0});
    animhandler.SetHover(12, false); // seat 1, ordinal 2: the 5s
    ASSERT_EQ(animhandler.flightCount, 1);
    const tChipFlight& f = animhandler.flights[0];
    EXPECT_EQ(f.kind, fkLift);
    // Four 5s fill slots 0 to 3, so the lifted chip is the top one. It keeps its slot while
    // raised; only its state changes.
    EXPECT_EQ(f.fromSlot, 3);
    EXPECT_EQ(f.speed, 50);
    EXPECT_EQ(chipPlaces[1].stacks[1].chips[3].state, csFlying);
    tickFor(1000);
    EXPECT_EQ(animhandler.flights[0].kind, fkHover);
    animhandler.SetHover(0, false);
    EXPECT_EQ(animhandler.flights[0].kind, fkLower);
    tickFor(1000);
    EXPECT_EQ(animhandler.flightCount, 0);
    EXPECT_EQ(chipPlaces[1].stacks[1].chips[3].state, csInStack);
    EXPECT_EQ(chipPlaces[1].stacks[1].chips[3].flight, -1);
}

TEST_F(ChipHover, LoweringMidwayReversesSmoothly) {
    give(9, {3, 0, 0, 0, 0});
    animhandler.SetHover(21, false);
    plat::advanceManualClock(20);
    animhandler.Tick();
    const float up = animhandler.flights[0].progress;
    ASSERT_GT(up, 0);
    ASSERT_LT(up, 1);
    animhandler.SetHover(0, false);
    // Lowering counts its progress from the top down, so a chip 0.3 of the way up starts at 0.7.
    // Starting at 0 would make it jump to full height first.
    EXPECT_FLOAT_EQ(animhandler.flights[0].progress, 1 - up);
}

TEST_F(ChipHover, OnlyStacksOfSeatOneAndTheBankAndNoLeavingChip) {
    give(2, {3, 0, 0, 0, 0});
    animhandler.SetHover(31, false);
    animhandler.SetHover(15, false); // seat 1 has no 100s
    EXPECT_EQ(animhandler.flightCount, 0);
    give(1, {2, 0, 0, 0, 0});
    animhandler.QueueTransfer(1, 10, 1, 1, 4, 1);
    animhandler.Process();
    // Process has already sent one of the two 1s to the pot. Hovering the same stack must neither
    // turn that flight into a lift nor add one for the chip still lying.
    animhandler.SetHover(11, false);
    ASSERT_EQ(animhandler.flightCount, 1);
    EXPECT_EQ(animhandler.flights[0].kind, fkMove) << "a chip that is really leaving is left alone";
}

TEST_F(ChipHover, ClickAsksForChangeAndHoldsTheNextProcess) {
    give(1, {0, 0, 3, 0, 0});
    give(2, {1, 0, 0, 0, 0});
    animhandler.SetHover(13, true); // silent: no lift
    EXPECT_EQ(animhandler.flightCount, 0);
    animhandler.ClickStack();
    EXPECT_EQ((std::array<int, 3>{gs.restyp, gs.res_i, gs.res_ii}), (std::array<int, 3>{6, 1, 3}));
    EXPECT_TRUE(animhandler.busy);
    animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
    animhandler.Process();
    EXPECT_EQ(animhandler.flightCount, 0) << "a busy animator starts nothing";
    // The click costs exactly one Process call: that call clears the flag and leaves the transfer
    // queued, and the next one starts the flight.
    EXPECT_FALSE(animhandler.busy);
    animhandler.Process();
    EXPECT_EQ(animhandler.flightCount, 1);
    animhandler.SetHover(0, true);
    gs.restyp = 0;
    animhandler.ClickStack();
    EXPECT_EQ(gs.restyp, 0) << "nothing hovered, nothing asked";
}
