// The saved chip block: byte for byte against a golden fixture, the round trip, and a damaged block.
#include "chip_fixture.h"

#include <cstring>
#include <string>

using ChipCountsBlock = ChipTest;

namespace {

std::string bytesOf(const tSavedChipCounts& block) {
    return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}

std::string fromHex(const char* hex) {
    std::string out;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

// Ten places of 16 bytes: seven i16 counts (types 0..6), then the ids of marker slots 0 and 1.
const char* kGolden =
    "0300 0000 0200 0000 0000 0000 0100 00 00" // seat 1: three 1s, two 10s (one lifted), dealer button
    "0000 0000 0000 0000 0100 0000 0100 01 00" // seat 2: a 100, the big-blind button above a placeholder
    "0000 0100 0000 0000 0000 0000 0100 01 00" // seat 3: a 5; its 10 flies to the pot, a marker flies in
    "0000 0000 0000 0000 0000 0000 0000 00 00"
    "0000 0000 0000 0000 0000 0000 0000 00 00"
    "0000 0000 0000 0000 0000 0000 0000 00 00"
    "0000 0000 0000 0000 0000 0000 0000 00 00"
    "0000 0000 0000 0000 0000 0000 0000 00 00"
    "6400 0000 0000 0700 0000 0000 0100 02 00"  // bank: a hundred 1s, seven 25s, the small-blind button
    "0400 0000 0100 0100 0000 0000 0000 00 00"; // pot: four 1s, the 10 on its way, a 25

class ChipCountsFixture : public ChipCountsBlock {
protected:
    void SetUp() override {
        ChipCountsBlock::SetUp();
        setSeats(3);
        give(1, {3, 0, 2, 0, 0});
        addChips(1, kChipTypeMarker, 1, -1); // id 0
        give(2, {0, 0, 0, 0, 1});
        chipPlaces[2].stacks[kChipTypeMarker].chips[1].value = 1;
        addChips(2, kChipTypeMarker, 1, 1); // slot 0 stays a placeholder
        give(3, {0, 1, 1, 0, 0});
        give(9, {100, 0, 0, 7, 0});
        chipPlaces[9].stacks[kChipTypeMarker].chips[0].value = 2;
        chipPlaces[9].stacks[kChipTypeMarker].chips[1].value = 1;
        addChips(9, kChipTypeMarker, 2, -1);
        give(10, {4, 0, 0, 1, 0});
        animhandler.QueueTransfer(3, 10, 10, 1, 4, 1);
        animhandler.QueueTransfer(9, 3, kMarkerAmount, 1, 4, 1);
        animhandler.Process();
        animhandler.SetHover(13, false); // seat 1's 10s are lifted by the hover
        ASSERT_EQ(animhandler.flightCount, 3);
    }
};

} // namespace

TEST_F(ChipCountsFixture, BlockMatchesTheGoldenBytes) {
    tSavedChipCounts block;
    saveChipCounts(block);
    EXPECT_EQ(bytesOf(block), fromHex(kGolden));
    EXPECT_EQ(chipPlaces[2].stacks[kChipTypeMarker].count, 1) << "the placeholder was dropped first";
}

TEST_F(ChipCountsFixture, RestoreGivesEveryChipItsPlace) {
    tSavedChipCounts block;
    saveChipCounts(block);
    restoreChipCounts(block);
    animhandler.Reset(); // the table is restored: flights of the old chips bring nothing
    EXPECT_EQ(animhandler.flightCount, 0);
    tSavedChipCounts again;
    saveChipCounts(again);
    EXPECT_EQ(bytesOf(again), bytesOf(block));
    EXPECT_EQ(placeChipValue(10), 4 + 10 + 25);
    EXPECT_EQ(chipPlaces[3].stacks[kChipTypeMarker].chips[0].value, 1);
    EXPECT_EQ(markerPlace(2), kChipPlaceBank);
}

TEST_F(ChipCountsBlock, BankWithoutMarkersInTheBlockGetsNone) {
    tSavedChipCounts block{};
    block.places[9].counts[0] = 50;
    restoreChipCounts(block);
    EXPECT_EQ(chipPlaces[9].stacks[kChipTypeMarker].count, 0);
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 50);
}

TEST_F(ChipCountsBlock, ThreeMarkersAtTheBankGetDistinctIds) {
    tSavedChipCounts block{};
    block.places[9].counts[kChipTypeMarker] = 3;
    block.places[9].marker0 = 0;
    block.places[9].marker1 = 2;
    restoreChipCounts(block);
    const tChipStack& markers = chipPlaces[9].stacks[kChipTypeMarker];
    ASSERT_EQ(markers.count, 3);
    EXPECT_EQ(markers.chips[0].value, 0);
    EXPECT_EQ(markers.chips[1].value, 2);
    EXPECT_EQ(markers.chips[2].value, 1);
}

TEST_F(ChipCountsBlock, DamagedCountsAreClamped) {
    tSavedChipCounts block{};
    block.places[4].counts[0] = -5;
    block.places[4].counts[1] = 300;
    block.places[4].counts[kChipTypeNone] = 7;
    block.places[4].counts[2] = 169;
    restoreChipCounts(block);
    EXPECT_EQ(chipPlaces[4].stacks[0].count, 0);
    EXPECT_EQ(chipPlaces[4].stacks[1].count, 169);
    EXPECT_EQ(chipPlaces[4].stacks[kChipTypeNone].count, 0);
    EXPECT_EQ(chipPlaces[4].stacks[2].count, 169);
    EXPECT_EQ(placeChipValue(4), 169 * 5 + 169 * 10);
}
