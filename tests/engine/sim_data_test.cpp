// The generated tournament histograms data/sim.txt of the data folder.
#include "engine/game_object.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kUsedSlots = 3; // No Limit, Split Limit, Pot Limit

TEST(SimData, EveryLimitTypeHasASaneHistogram) {
    const auto bytes = plat::readFile(KESTROVA_GAME_DATA "/sim.txt");
    ASSERT_TRUE(bytes) << "make the data folder first (target data)";
    // 2688 bytes are 16 slots of 42 four-byte counters. The size has to be checked before the
    // memcpy, which copies as many bytes as the file holds onto histimage.
    ASSERT_EQ(bytes->size(), 2688u);
    TPokerSimulator sim;
    std::memcpy(&sim.histimage, bytes->data(), bytes->size());
    for (int m = 0; m < kUsedSlots; ++m) {
        const TSimHistogram& h = sim.histimage[m];
        EXPECT_GE(h[41], 2000) << "samples of slot " << m;
        int sum = 0, gains = 0, losses = 0;
        for (int i = 0; i <= 40; ++i) {
            EXPECT_GE(h[i], 0);
            sum += h[i];
        }
        for (int i : {17, 18, 19, 37, 38, 39, 40}) EXPECT_EQ(h[i], 0) << "bin " << i << " is never filled";
        for (int i = 1; i <= 16; ++i) gains += h[i];
        for (int i = 21; i <= 36; ++i) losses += h[i];
        // Of the 41 share bins, seven stay empty, so 34 can carry a rounding error of at most a
        // half each. That is 17 in total, within the 21 allowed.
        EXPECT_NEAR(sum, 1000, 21) << "per-mille shares, each rounded, of slot " << m;
        EXPECT_GT(h[0], 300) << "most seats fold without a change";
        EXPECT_GT(gains, 50);
        EXPECT_GT(losses, 50);
    }
    for (int m = kUsedSlots; m <= 15; ++m)
        for (int i = 0; i <= 41; ++i) EXPECT_EQ(sim.histimage[m][i], 0) << "slot " << m;

    // The file as the game reads it drives the simulated tables.
    ASSERT_TRUE(sim.LoadFile(KESTROVA_GAME_DATA "/sim.txt"));
    createGameObject();
    gs.bigblind = 4;
    // DrawChipChange draws from livehist, not from histimage, so the No Limit slot is put there by
    // hand.
    sim.livehist = sim.histimage[0];
    int changed = 0;
    for (int i = 0; i < 2000; ++i) changed += sim.DrawChipChange() != 0;
    EXPECT_GT(changed, 0);
    // The bound is 280 changes in 2000 draws. The zero in bin 0 holds over 300 of the 1000 shares,
    // and a draw that hits it changes nothing.
    EXPECT_LT(changed, 2000 * 0.14);
}

} // namespace
