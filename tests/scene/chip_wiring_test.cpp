// The engine's chip service slots reach the chip world and the animator once installed.
#include "chip_fixture.h"
#include "scene/chip_wiring.h"

using ChipWiring = ChipTest;

TEST_F(ChipWiring, EngineSlotsReachTheScene) {
    installChipServices();
    chipServices.addChips(3, 4, 2, -1);
    EXPECT_EQ(chipServices.placeChipValue(3), 200);
    EXPECT_EQ(chipServices.stackCount(3, 4), 2);
    EXPECT_TRUE(chipServices.queueTransfer(3, 10, 100, 0, 1, 1));
    // A queued transfer advances only while the clock, the animator and the compaction are driven
    // together, and process() turns true once the table is idle. The bound of 5000 steps makes a
    // transfer that never ends fail the checks below instead of hanging the run.
    for (int i = 0; i < 5000 && !chipServices.process(); ++i) {
        plat::advanceManualClock(20);
        animhandler.Tick();
        compactChipStacks();
    }
    EXPECT_EQ(chipServices.placeChipValue(10), 100);
    tSavedChipCounts block;
    chipServices.saveChipCounts(block);
    EXPECT_EQ(block.places[10].counts[4], 1);
    chipServices.cutStack(3, 4, 0);
    EXPECT_EQ(chipServices.stackCount(3, 4), 0);
    installNullServices();
    EXPECT_TRUE(chipServices.process()) << "the null services are an idle, empty table";
}
