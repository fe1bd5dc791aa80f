// Poses of places, stack columns and chips: the positions the Part gives, turned towards the seats.
#include "chip_fixture.h"

using ChipPose = ChipTest;

namespace {
// The meaning of index follows kind, as the calls below show: the place itself for 0, a chip
// ordinal for 1, a slot in the stack for 2. With compute false the stored pose can come back
// instead of a fresh one, so each test picks that flag on purpose.
tChipPose pose(int kind, int index, int place, bool compute, int column, bool is100 = false) {
    tChipPose p;
    chipPose(kind, index, place, compute, column, is100, p);
    return p;
}
} // namespace

TEST_F(ChipPose, PlacePoses) {
    spi[1].layoutPose.x = 600;
    spi[1].layoutPose.z = 200;
    spi[3].layoutPose.x = 700;
    spi[3].layoutPose.z = 300;
    initPlaceChips(1, true, 4);
    initPlaceChips(3, true, 4);
    struct Row {
        int place;
        bool wide169, wide1610;
        float x, y;
    };
    const Row rows[] = {
        {9, false, false, -530, -460},     {10, false, false, -260, 570}, {1, false, false, 160, -580},
        {1, true, false, 107.2f, -534.4f}, {1, false, true, 116, -542},   {3, false, false, 190.08f, -657.6f},
    };
    for (const Row& r : rows) {
        // The init capture copies the flag, so the service keeps no reference to a row. Both flags
        // are set for each row, or a wide row would carry over into the next.
        uiServices.is169 = [w = r.wide169] { return w; };
        uiServices.is1610 = [w = r.wide1610] { return w; };
        const tChipPose p = pose(0, r.place, r.place, true, 0);
        EXPECT_NEAR(p.x, r.x, 1e-3) << "place " << r.place;
        EXPECT_NEAR(p.y, r.y, 1e-3) << "place " << r.place;
    }
    EXPECT_EQ(pose(0, 3, 3, false, 0).x, chipPlaces[3].pose.x) << "without compute the stored pose";
}

TEST_F(ChipPose, ColumnZeroOfEachStack) {
    setSeats(6);
    struct Row {
        int ordinal, place;
        bool cent, wide;
        float x, y;
    };
    // Place 7 has the plain layout. The pot, place 10, scales it by 1.8 (-108 * 1.8 = -194.4), the
    // bank, place 9, shifts it by 25 and 120 (-63 + 25 = -38, 45 + 120 = 165), and seat 2 turns it
    // by -50 degrees. With chipsatz set, ordinal 5 stands a tenth farther out in x: 72 * 1.1 =
    // 79.2.
    const Row rows[] = {
        {1, 7, false, false, -63, 45},
        {2, 7, false, false, 27, 45},
        {3, 7, false, false, -108, -45},
        {4, 7, false, false, -18, -45},
        {5, 7, false, false, 72, -45},
        {5, 7, true, false, 79.2f, -45},
        {1, 9, false, false, -38, 165},
        {5, 9, false, false, 97, 75},
        {3, 10, false, false, -194.4f, -81},
        {5, 10, true, false, 142.56f, -81},
        {1, 2, false, false, -6.024f, 77.186f},
        {5, 2, false, false, 11.809f, -84.081f},
        {10, 9, false, false, 50, -105},
        {10, 9, false, true, 300, -5},
        {10, 10, false, false, -25, -160},
        {10, 7, false, false, -25, -160},
        {10, 4, false, false, -138.637f, -83.695f},
        {10, 1, false, false, 339.882f, -171.697f},
        {10, 1, false, true, 429.873f, -278.944f},
    };
    for (const Row& r : rows) {
        gs.chipsatz = r.cent;
        uiServices.is169 = [w = r.wide] { return w; };
        const tChipPose p = pose(1, r.ordinal, r.place, false, 0);
        EXPECT_NEAR(p.x, r.x, 1e-3) << "ordinal " << r.ordinal << " at " << r.place;
        EXPECT_NEAR(p.y, r.y, 1e-3) << "ordinal " << r.ordinal << " at " << r.place;
    }
}

TEST_F(ChipPose, ColumnsOneAndTwoAreStoredWhenComputed) {
    setSeats(6);
    tChipPose p;
    // Column 0 is asked for, but the checks read columns 1 and 2 of the same stack: a computing
    // call has to leave those in colPose as well.
    chipPoseByType(1, 0, 10, true, 0, p);
    const tChipStack& pot = chipPlaces[10].stacks[0];
    EXPECT_NEAR(pot.colPose[1].x, -208.4f, 1e-3);
    EXPECT_NEAR(pot.colPose[1].y, 57, 1e-3);
    EXPECT_NEAR(pot.colPose[2].x, -171.4f, 1e-3);
    EXPECT_NEAR(pot.colPose[2].y, 137, 1e-3);

    chipPoseByType(1, 4, 1, true, 0, p); // seat 1, in play: turned by -40 degrees
    const tChipStack& hundreds = chipPlaces[1].stacks[4];
    // Before the turn the two columns lie at (-1, 157) and (-101, 162). For the first, x = -1 *
    // cos 40 + 157 * sin 40 = 100.152.
    EXPECT_NEAR(hundreds.colPose[1].x, 100.152f, 1e-3);
    EXPECT_NEAR(hundreds.colPose[1].y, 120.912f, 1e-3);
    EXPECT_NEAR(hundreds.colPose[2].x, 26.761f, 1e-3);
    EXPECT_NEAR(hundreds.colPose[2].y, 189.021f, 1e-3);
    // Ordinal 5 is type 4, so this reads back the stack filled by the call above.
    const tChipPose stored = pose(1, 5, 1, false, 2);
    EXPECT_EQ(stored.x, hundreds.colPose[2].x) << "without compute columns 1 and 2 are the stored ones";
}

TEST_F(ChipPose, HeightOfAChipInItsColumn) {
    envparam.tableScale = 0.85f;
    struct Row {
        int slot, place, column;
        bool is100, cent;
        float z;
    };
    // Height counts the chips below in the same column, not in the stack. Slot 76 in column 1 of a
    // seat is 76 - 66 = 10 chips up, and slot 43 is 43 - 33 = 10 up in the pot or with is100. Ten
    // chips of 8.19264 give 81.9264, ten coins of 5.24841 give 52.4841. Column 3 of the bank
    // starts 3.5 chips higher: 13.5 * 8.19264 = 110.60064.
    const Row rows[] = {
        {10, 2, 0, false, false, 81.9264f}, {76, 2, 1, false, false, 81.9264f}, {43, 10, 1, false, false, 81.9264f},
        {43, 2, 1, true, false, 81.9264f},  {10, 2, 0, false, true, 52.4841f},  {10, 9, 3, false, false, 110.60064f},
        {1, 2, 4, false, true, 5.24841f},   {66, 2, 1, false, false, 0},        {33, 10, 1, false, false, 0},
    };
    for (const Row& r : rows) {
        gs.chipsatz = r.cent;
        EXPECT_NEAR(pose(2, r.slot, r.place, false, r.column, r.is100).z, r.z, 1e-3) << "slot " << r.slot;
    }
}

TEST_F(ChipPose, OffsetsAndSpinComeFromTheJitter) {
    const tChipPose bottom = pose(2, 0, 3, false, 0);
    EXPECT_EQ(bottom.x, 0);
    EXPECT_EQ(bottom.y, 0);
    // The spin stays from -78 up to, but not including, -51 degrees, since the jitter is below 1.
    // Here the jitter is 44/77, which gives about -62.57. Its first argument is twice the slot: 0
    // here, 14 for slot 7.
    EXPECT_NEAR(bottom.rz, 27 * chipJitter(0, 3, 0) - 78, 1e-4);
    const tChipPose seventh = pose(2, 7, 3, false, 0);
    EXPECT_NEAR(seventh.x, 10.8 * chipJitter(1, 3, 0) - 5.4, 1e-4);
    EXPECT_NEAR(seventh.y, 10.8 * chipJitter(6, 3, 0) - 3.6, 1e-4);
    EXPECT_NEAR(seventh.rz, 27 * chipJitter(14, 3, 0) - 78, 1e-4);

    lowestEffects = true;
    for (int slot : {0, 7, 40}) {
        const tChipPose flat = pose(2, slot, 3, false, 0);
        EXPECT_EQ(flat.x, 0);
        EXPECT_EQ(flat.y, 0);
        EXPECT_EQ(flat.rz, 0);
    }
}

TEST_F(ChipPose, CoinsDifferInThickness) {
    gs.chipsatz = true;
    // Slot 10 rests on ten coins of its own type, so the ratio of two heights is the ratio of the
    // thicknesses.
    const float hundred = chipRestPose(4, 4, 10, 0).z;
    const float factors[] = {0.759f, 0.877f, 0.973f, 1.082f};
    for (int t = 0; t <= 3; ++t) EXPECT_NEAR(chipRestPose(4, t, 10, 0).z, hundred * factors[t], 1e-3) << "type " << t;
}

TEST_F(ChipPose, HeadsUpTheBigBlindMarkerStandsBeside) {
    setSeats(2);
    const tChipPose beside = pose(2, 1, 2, false, 4);
    const tChipPose first = pose(2, 0, 2, false, 4);
    // The last argument is the marker's value, 1 for the big blind. With two seats it takes the
    // pose of slot 1 although its index is 0, and the dealer takes slot 0 although its index is 1.
    // With three seats the index decides again.
    EXPECT_EQ(chipRestPose(2, kChipTypeMarker, 0, 1).z, beside.z);
    EXPECT_EQ(chipRestPose(2, kChipTypeMarker, 0, 1).rz, beside.rz);
    EXPECT_EQ(chipRestPose(2, kChipTypeMarker, 1, 0).rz, first.rz);
    setSeats(3);
    EXPECT_EQ(chipRestPose(2, kChipTypeMarker, 0, 1).rz, first.rz);
}

TEST_F(ChipPose, LayoutFollowsTheSettings) {
    give(2, {20, 0, 0, 0, 0});
    chipPlaces[2].stacks[0].chips[19].state = csFlying;
    const float before = chipPlaces[2].stacks[0].chips[19].pose.z;
    envparam.tableScale = 0.96f;
    refreshChipPoses();
    EXPECT_EQ(chipPlaces[2].stacks[0].chips[19].pose.z, before) << "a flying chip keeps its pose";
    EXPECT_NEAR(chipPlaces[2].stacks[0].chips[18].pose.z, chipRestPose(2, 0, 18, 0).z, 1e-5);
    lowestEffects = true;
    // Unlike refreshChipPoses, this lays out the flying chip too, so slot 19 now gets the new
    // scale and loses its jitter.
    layoutAllChips();
    EXPECT_EQ(chipPlaces[2].stacks[0].chips[19].pose.x, 0);
    EXPECT_NEAR(chipPlaces[2].stacks[0].chips[19].pose.z, before * 0.96f / 0.85f, 1e-3);
}

TEST(ChipPoseLerp, FieldByField) {
    const tChipPose base{1, 2, 3, 4, 5, 6}, delta{10, 20, 30, 40, 50, 60};
    tChipPose out;
    // The second pose is a difference, not an end point: x = 1 + 0.5 * 10 = 6, where blending
    // between two end points would give 5.5.
    lerpPose(base, delta, out, 0.5f);
    EXPECT_EQ(out.x, 6);
    EXPECT_EQ(out.ry, 30);
    EXPECT_EQ(out.rz, 36);
}
