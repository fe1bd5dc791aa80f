// Whole hands through pk_step: the first hand and later hands, folds, all-ins and run-outs.
#include "hand_flow_fixture.h"

using HandFlow = HandFlowTest;

TEST_F(HandFlow, FirstHandHandsOutTheStartCapitalBeforeTheBlinds) {
    startGame({.players = 4, .capitalLine = 1, .blindLine = 2});
    EXPECT_EQ(gs.phase, 0);
    ASSERT_TRUE(runUntil([] { return gs.phase == 1 && gs.schritt == -1; }));
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(chips(p), 100) << p;
    ASSERT_TRUE(runUntil([] { return gs.phase == 1 && gs.schritt == 0; }));
    ASSERT_TRUE(runUntil([] { return gs.phase == 4; }));
    EXPECT_EQ(chips(gs.sb), 98);
    EXPECT_EQ(chips(gs.bb), 96);
    EXPECT_EQ(chips(kChipPlacePot), 6);
    EXPECT_EQ(gs.pot, 6);
    ASSERT_TRUE(playHand());
    EXPECT_EQ(tableMoney(), 400);
    EXPECT_EQ(gs.spielnr, 1);
    EXPECT_TRUE(boxIds().empty());
}
