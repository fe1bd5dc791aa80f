/*
 * Checks how two hole cards and a player count become a strength: both ranks are renumbered 1 to
 * 13, one byte of the global preflopTable is read, divided by 255 and scaled by factors for table
 * size and ranks. The tests put their own bytes into that shared table, so the fixture zeroes it
 * before and after each test. The last tests fill it from a file in a data folder.
 */
#include "players/preflop_table.h"

#include "platform/files.h"
#include "table_fixture.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class PreflopTableTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        preflopTable = {};
    }
    void TearDown() override {
        preflopTable = {};
        TableTest::TearDown();
    }
};

// A card's own rank number does not follow poker order: card() numbers a 7 as 1 and a 2 as 9,
// which become index 6 and 1 here. Index 0 stands for a number that is no poker rank.
TEST_F(PreflopTableTest, RankIndexRunsFromTwoToAce) {
    const char* order = "23456789TJQKA";
    for (int i = 1; i <= 13; ++i) {
        const std::string c = std::string(1, order[i - 1]) + "c";
        EXPECT_EQ(preflopRankIndex(card(c).rank), i) << c;
    }
    EXPECT_EQ(preflopRankIndex(0), 0);
    EXPECT_EQ(preflopRankIndex(14), 0);
}

// A rank pair owns 12 bytes (suited or not, six slots), so the aces start at (12 x 13 + 12) x 12 =
// 2016. Byte 220 gives about 0.958; 240 would give 1.046 and is cut to 1.
TEST_F(PreflopTableTest, PocketAcesHeadsUpReadOffset2016AndAreCapped) {
    preflopTable.values[2016] = 220;
    EXPECT_NEAR(preflopStrength(card("Ac"), card("Ad"), 2), 220 / 255.0 * 1.054 * 1.054, 1e-9);
    preflopTable.values[2016] = 240;
    EXPECT_EQ(preflopStrength(card("Ac"), card("Ad"), 2), 1.0);
}

struct StrengthCase {
    const char* first;
    const char* second;
    int players;
    // In these cases 0 for one player, players - 2 from three to five, and 4 shared by six, seven
    // and eight.
    int slot;
    double factor; // table size and the two rank factors
};

class PreflopStrengthTest : public PreflopTableTest, public ::testing::WithParamInterface<StrengthCase> {};

// For 7s 4s at 8 players, at(6, 3, 1, 4) holds 100 and the result is about 0.320. The other cells
// are zero, so reading a wrong one gives 0 and fails.
TEST_P(PreflopStrengthTest, ReadsTheSlotAndScalesIt) {
    const StrengthCase& c = GetParam();
    const TCardTyp a = card(c.first), b = card(c.second);
    const int suited = a.suit == b.suit ? 1 : 0;
    preflopTable.at(preflopRankIndex(a.rank), preflopRankIndex(b.rank), suited, c.slot) = 100;
    EXPECT_NEAR(preflopStrength(a, b, c.players), 100 / 255.0 * c.factor, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreflopStrengthTest,
                         ::testing::Values(StrengthCase{"7s", "4s", 8, 4, 0.85 * 0.99 * 0.97},
                                           StrengthCase{"7s", "4s", 7, 4, 0.93 * 0.99 * 0.97},
                                           StrengthCase{"Kh", "Qd", 3, 1, 1.038 * 1.024},
                                           StrengthCase{"2h", "Jc", 6, 4, 0.96 * 1.011},
                                           StrengthCase{"9h", "Tc", 1, 0, 1.0}, // below two: heads-up
                                           StrengthCase{"5h", "6c", 5, 3, 0.98 * 0.98}),
                         [](const auto& info) {
                             const StrengthCase& c = info.param;
                             return caseName(std::string(c.first) + c.second + " at " + std::to_string(c.players));
                         });

// The cards are not sorted before the lookup: the first one given is the first index, so the two
// mirrored cells must hold equal values if the order is not to matter.
TEST_F(PreflopTableTest, TheCardOrderPicksTheCell) {
    preflopTable.at(13, 12, 0, 0) = 200;
    preflopTable.at(12, 13, 0, 0) = 100;
    EXPECT_GT(preflopStrength(card("Ac"), card("Kd"), 2), preflopStrength(card("Kd"), card("Ac"), 2));
}

TEST_F(PreflopTableTest, ARankOutsideThePokerRanksIsHopeless) {
    preflopTable.values.fill(200);
    EXPECT_EQ(preflopStrength(makeCard(14, 1), card("Ac"), 2), 0);
    EXPECT_EQ(preflopStrength(makeCard(0, 0), card("Ac"), 2), 0);
}

class PreflopFileTest : public PreflopTableTest {
protected:
    const std::filesystem::path folder = uniqueFolder("kestrova_pfp_test");
    void SetUp() override {
        PreflopTableTest::SetUp();
        std::filesystem::create_directories(folder / "data");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        PreflopTableTest::TearDown();
    }
    void write(std::size_t size) {
        ASSERT_TRUE(plat::writeFileSafely((folder / "data" / "pfp.txt").string(), std::string(size, '\x07')));
    }
};

TEST_F(PreflopFileTest, ReadsOneRecord) {
    write(2028);
    EXPECT_TRUE(loadPreflopTable(folder.string()));
    EXPECT_EQ(preflopTable.values[0], 7);
    EXPECT_EQ(preflopTable.values[2027], 7);
}

// The first load finds no file, the second one a byte short of the 2028-byte record. Both must
// fail before anything is copied, so the 3s remain.
TEST_F(PreflopFileTest, AMissingOrShortFileLeavesTheTable) {
    preflopTable.values.fill(3);
    EXPECT_FALSE(loadPreflopTable(folder.string()));
    write(2027);
    EXPECT_FALSE(loadPreflopTable(folder.string()));
    EXPECT_EQ(preflopTable.values[0], 3);
}

} // namespace
