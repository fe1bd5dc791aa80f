// The generated pre-flop table data/pfp.txt of the data folder.
#include "players/preflop_table.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PfpDataTest : public ::testing::Test {
protected:
    TPreflopTable table{};
    void SetUp() override {
        const auto bytes = plat::readFile(KESTROVA_GAME_DATA "/pfp.txt");
        ASSERT_TRUE(bytes) << "make the data folder first (target data)";
        ASSERT_EQ(bytes->size(), 2028u);
        std::memcpy(table.values.data(), bytes->data(), bytes->size());
    }
    double chance(int i1, int i2, int suited, int slot) const { return table.at(i1, i2, suited, slot) / 255.0; }
};

// Exact heads-up chances not to be beaten (a tie counts as not beaten) from tools/pfp_exact,
// which enumerates every board and opponent hand with an evaluator of its own.
struct ExactCell {
    int i1, i2, suited;
    double exact;
};

TEST_F(PfpDataTest, HeadsUpCellsAreWithinOne255thOfTheExactValue) {
    const ExactCell cells[] = {
        {13, 13, 0, 0.854755}, // AA
        {12, 12, 0, 0.826740}, // KK
        {6, 1, 0, 0.374570},   // 72 offsuit
        {13, 12, 1, 0.678697}, // AK suited
        {2, 1, 0, 0.353670},   // 32 offsuit
        {9, 8, 1, 0.556782},   // T9 suited
        {1, 1, 0, 0.512829},   // 22
    };
    for (const ExactCell& c : cells)
        EXPECT_NEAR(chance(c.i1, c.i2, c.suited, 0), c.exact, 1 / 255.0) << c.i1 << "," << c.i2;
}

TEST_F(PfpDataTest, BothCardOrdersAndTheImpossibleSuitedPairsReadTheSame) {
    for (int i1 = 1; i1 <= 13; ++i1)
        for (int i2 = 1; i2 <= 13; ++i2)
            for (int slot = 0; slot < 6; ++slot) {
                for (int suited = 0; suited <= 1; ++suited)
                    EXPECT_EQ(table.at(i1, i2, suited, slot), table.at(i2, i1, suited, slot));
                if (i1 == i2) {
                    EXPECT_EQ(table.at(i1, i1, 1, slot), table.at(i1, i1, 0, slot));
                }
            }
}

TEST_F(PfpDataTest, MonotoneWherePokerSaysSo) {
    for (int slot = 0; slot < 6; ++slot) {
        for (int i = 1; i < 13; ++i)
            EXPECT_GE(table.at(i + 1, i + 1, 0, slot), table.at(i, i, 0, slot)) << "pair " << i;
        for (int i1 = 1; i1 <= 13; ++i1)
            for (int i2 = 1; i2 <= 13; ++i2) {
                if (i1 != i2) {
                    EXPECT_GE(table.at(i1, i2, 1, slot), table.at(i1, i2, 0, slot)) << i1 << "," << i2;
                }
                EXPECT_LE(table.at(i1, i2, 0, slot), table.at(13, 13, 0, slot)); // nothing beats aces
                if (slot > 0) {
                    EXPECT_LE(table.at(i1, i2, 0, slot), table.at(i1, i2, 0, slot - 1)); // more players, less chance
                }
            }
    }
}

} // namespace
