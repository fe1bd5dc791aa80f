// The chip pass without OpenGL: which chips each layer draws at each level of detail, in which
// form, where flying and fading chips are, and their grey.
#include "chip_fixture.h"

#include "scene/chip_drawing.h"

#include <cmath>
#include <vector>

namespace {

// lowest switches reducedEffects on as well, so a look never has the lowest effects without the
// reduced ones.
TChipLook look(int layer, int detail3d = 5, bool reduced = false, bool lowest = false) {
    TChipLook l;
    l.layer = layer;
    l.detail3d = detail3d;
    l.reducedEffects = reduced || lowest;
    l.lowestEffects = lowest;
    l.reflection = 99;
    l.refWeg = 99;
    return l;
}

// The list reflects the global chipPlaces and animhandler at the moment of the call, so a test
// that changes a count, a pose or a flight's progress has to collect again.
std::vector<TChipDraw> collect(const TChipLook& l) {
    std::vector<TChipDraw> out;
    collectChips(l, out);
    return out;
}

// The draws of one stack, by the chip's height order (their work poses).
std::vector<TChipDraw> drawsAt(const std::vector<TChipDraw>& all, int place) {
    // The type is not looked at, so the order only describes one stack while the test fills a
    // single stack at that place.
    std::vector<TChipDraw> out;
    for (const TChipDraw& d : all)
        if (d.place == place) out.push_back(d);
    return out;
}

} // namespace

// Each test fills the global stacks, sets a flight's progress by hand instead of running a clock,
// and compares the draws that collect returns.
class ChipPass : public ChipTest {
protected:
    // The animator splits the queued amount and starts its chips.
    static void startFlights() {
        // The loop ends at the first flight or after three calls, so it can end without a flight;
        // callers assert flightCount afterwards. It does nothing while an earlier flight is still
        // counted.
        for (int i = 0; i < 3 && animhandler.flightCount == 0; ++i) animhandler.Process();
    }

    void SetUp() override {
        ChipTest::SetUp();
        // Only the counts go to zero, after the base has set up the table, because the tests
        // compare exact numbers of draws and a chip left from the base would shift them.
        for (int place = 1; place <= kChipPlaceCount; ++place)
            for (tChipStack& s : chipPlaces[place].stacks) s.count = 0;
    }
};

TEST_F(ChipPass, TheMirrorAtReducedDetailDrawsGroupsOfThree) {
    struct Case {
        int chips, draws, groups;
    };
    // Draws are the whole groups plus the chips left over: 11 chips give 3 groups and 2 single
    // chips, so 5 draws, while 12 give 4 groups and nothing else.
    const Case cases[] = {{10, 4, 3}, {11, 5, 3}, {12, 4, 4}, {1, 1, 0}, {2, 2, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        // The cases share one stack and addChips adds to it, so without the reset the second case
        // would hold 21 chips instead of 11.
        chipPlaces[1].stacks[0].count = 0;
        addChips(1, 0, c.chips, -1);
        const std::vector<TChipDraw> draws = collect(look(kChipLayerMirror, 5, true));
        int groups = 0;
        // In this look columnTop is set for a group and not for a leftover chip, so summing the
        // flags counts the groups.
        for (const TChipDraw& d : draws) groups += d.body.columnTop;
        EXPECT_EQ(static_cast<int>(draws.size()), c.draws) << c.chips << " chips";
        EXPECT_EQ(groups, c.groups) << c.chips << " chips";
        EXPECT_EQ(collect(look(kChipLayerMirror, 5)).size(), static_cast<std::size_t>(c.chips))
            << "full effect detail draws every chip";
    }
}

TEST_F(ChipPass, MirroredGroupsHighInTheirColumnAreLeftOut) {
    addChips(1, 0, 40, -1); // one column of 66: groups start at 0, 3, ..., 36
    TChipLook l = look(kChipLayerMirror, 5, true);
    l.refWeg = 1000; // the whole stack shows in the mirror
    const std::vector<TChipDraw> draws = collect(l);
    // Forty chips make 13 groups and one chip over. The groups starting at 27, 30, 33 and 36 drop
    // out, which leaves 9, and the height limit does not remove the single chip at 39.
    int groups = 0;
    for (const TChipDraw& d : draws) groups += d.body.columnTop;
    EXPECT_EQ(groups, 9) << "groups at 0..24 (27 lies above 25)";
    EXPECT_EQ(draws.size(), 10u) << "and the top chip alone";
}

TEST_F(ChipPass, LowDetailDrawsEachColumnAsItsTop) {
    addChips(1, 0, 70, -1);             // columns of 66 at a seat: tops at 65 and 69
    addChips(kChipPlacePot, 1, 40, -1); // columns of 33 at the pot: tops at 32 and 39
    for (const TChipLook& l :
         {look(kChipLayerNormal, 2), look(kChipLayerNormal, 5, false, true), look(kChipLayerPick)}) {
        const std::vector<TChipDraw> draws = collect(l);
        const std::vector<TChipDraw> seat = drawsAt(draws, 1), pot = drawsAt(draws, kChipPlacePot);
        ASSERT_EQ(seat.size(), 2u) << "layer " << l.layer;
        ASSERT_EQ(pot.size(), 2u) << "layer " << l.layer;
        // columnPosition counts from 0 within the chip's own column, not within the stack: chip 69
        // at the seat is 69 - 66 = 3, and chip 39 at the pot is 39 - 33 = 6.
        EXPECT_EQ(seat[0].body.columnPosition, 65);
        EXPECT_EQ(seat[1].body.columnPosition, 3);
        EXPECT_EQ(pot[0].body.columnPosition, 32);
        EXPECT_EQ(pot[1].body.columnPosition, 6);
        for (const TChipDraw& d : draws) {
            EXPECT_TRUE(d.body.columnTop);
            // The pick layer also returns just the column tops, but only the normal layer marks
            // them as standing for the whole column.
            EXPECT_EQ(d.wholeColumn, l.layer == kChipLayerNormal);
        }
    }
    EXPECT_EQ(collect(look(kChipLayerNormal, 3)).size(), 110u) << "full detail draws every chip";
}

TEST_F(ChipPass, ReducedEffectsCoverInnerChipsAndTheirShadows) {
    addChips(2, 3, 5, -1);
    const std::vector<TChipDraw> normal = collect(look(kChipLayerNormal, 3, true));
    ASSERT_EQ(normal.size(), 5u);
    // Covered chips are still drawn in the normal layer; only the top one, at index 4, is
    // uncovered.
    for (std::size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(normal[i].body.covered, i < 4) << i;
    const std::vector<TChipDraw> shadow = collect(look(kChipLayerShadow, 3, true));
    ASSERT_EQ(shadow.size(), 1u) << "covered chips cast no shadow";
    EXPECT_TRUE(shadow[0].body.columnTop);
    EXPECT_EQ(shadow[0].body.columnPosition, 4);
    EXPECT_EQ(collect(look(kChipLayerShadow, 3)).size(), 5u) << "every chip's volume at full detail";
}

TEST_F(ChipPass, PickNamesNameTheStacksOfTheOwnSeatAndTheBank) {
    addChips(1, 3, 2, -1);
    addChips(kChipPlaceBank, 0, 2, -1);
    addChips(kChipPlacePot, 4, 2, -1);
    addChips(3, 2, 2, -1);
    std::vector<int> names;
    for (const TChipDraw& d : collect(look(kChipLayerPick))) {
        names.push_back(d.pickName);
        EXPECT_EQ(d.body.segments, chipSegments(3, 5, d.place, seatCount, false));
    }
    // A name is 10 for the own seat or 20 for the bank, plus the type, plus 1: type 3 at seat 1
    // gives 14 and type 0 at the bank 21. The pot and the other seats get 0. Two chips in a stack
    // still give one entry.
    EXPECT_EQ(names, (std::vector<int>{21, 0, 14, 0})) << "bank, pot, seats in the pass's order";
}

TEST_F(ChipPass, FlyingChipsArcAboveTheirWayAndMarkersTurnOnce) {
    give(1, {0, 0, 0, 1, 0});
    ASSERT_TRUE(animhandler.QueueTransfer(1, kChipPlacePot, 25, 0, 1, 1));
    startFlights();
    ASSERT_EQ(animhandler.flightCount, 1);
    // f refers to the live flight record, so writing its progress moves the chip for the next
    // collect.
    tChipFlight& f = animhandler.flights[0];
    const std::vector<TChipDraw> start = collect(look(kChipLayerNormal));
    f.progress = 1;
    const std::vector<TChipDraw> end = collect(look(kChipLayerNormal));
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    const tChipPose a = start[0].work, b = end[0].work;
    // A chip's height on the table is its pose in the stack plus the place's height plus the
    // column's offset, and only that offset is scaled by tableScale.
    EXPECT_NEAR(a.z,
                chipPlaces[1].stacks[3].chips[0].pose.z + chipPlaces[1].pose.z +
                    chipPlaces[1].stacks[3].colPose[0].z * envparam.tableScale,
                1e-3);
    struct Case {
        float t, lift;
    };
    constexpr double pi = 3.14159265358979;
    // The lift is a parabola, 400 * t * (1 - t), plus a sine share of up to 150. At 0.1 that is 36
    // + 150 * sin(45 degrees), about 142; at 0.5 it is 100 + 150 = 250; 0.9 mirrors 0.1.
    const Case cases[] = {{0.1f, static_cast<float>(400 * 0.1 * 0.9 + 150 * std::sin(2.5 * pi * 0.1))},
                          {0.5f, 400 * 0.25f + 150},
                          {0.9f, static_cast<float>(400 * 0.9 * 0.1 + 150 * std::sin(2.5 * pi * 0.1))}};
    for (const Case& c : cases) {
        f.progress = c.t;
        const TChipDraw d = collect(look(kChipLayerNormal))[0];
        EXPECT_NEAR(d.work.x, (1 - c.t) * a.x + c.t * b.x, 1e-2) << c.t;
        EXPECT_NEAR(d.work.z, (1 - c.t) * a.z + c.t * b.z + c.lift, 1e-2) << c.t;
    }

    // The first flight has to be gone before the marker is queued, because startFlights returns at
    // once while flightCount is above 0.
    animhandler.Reset();
    compactChipStacks();
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker); // the markers and the bank's chips
    const int dealer = markerPlace(0);
    ASSERT_GT(dealer, 0);
    ASSERT_TRUE(animhandler.QueueTransfer(dealer, 3, kMarkerAmount, 1, 4, 1));
    startFlights();
    ASSERT_EQ(animhandler.flightCount, 1);
    animhandler.flights[0].progress = 0.25f;
    const TChipDraw* flying = nullptr; // the highest marker is the one in the air
    // The draws need a named vector, since flying points into it and is read after the loop.
    const std::vector<TChipDraw> draws = collect(look(kChipLayerNormal));
    for (const TChipDraw& d : draws)
        if (d.body.tiles == 3 && (!flying || d.work.z > flying->work.z)) flying = &d;
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->work.z, 150);
    // A whole turn is -360 degrees, so progress 0.25 gives -90.
    EXPECT_NEAR(flying->work.ry, -90, 1e-3) << "a quarter of the way, a quarter turn";
}

TEST_F(ChipPass, AFadingChipLeavesItsSourceAndAppearsAtItsDestination) {
    give(kChipPlacePot, {0, 0, 0, 0, 1});
    // This flight is written by hand, so both sides of the link must agree: the record in
    // flights[0], and the chip's flying state with flight index 0.
    animhandler.flightCount = 1;
    tChipFlight& f = animhandler.flights[0];
    f = {kChipPlacePot, kChipPlaceBank, 0, 0, 4, 4, fkFade, 1, 0.25f};
    tChip& chip = chipPlaces[kChipPlacePot].stacks[4].chips[0];
    chip.state = csFlying;
    chip.flight = 0;
    const std::vector<TChipDraw> draws = collect(look(kChipLayerNormal));
    ASSERT_EQ(draws.size(), 2u);
    const float zs = draws[0].work.z, zd = draws[1].work.z;
    // The source comes first in the list, the destination second. At progress 0.25 a source at
    // height 200 would have alpha 1 - 1.5 * 0.25 = 0.625, and a destination at that height 3 *
    // 0.25 = 0.75.
    EXPECT_NEAR(draws[0].alpha, std::max(1 - (zs / 400 + 1) * 0.25f, 0.0f), 1e-5);
    if (zd > 0) {
        EXPECT_NEAR(draws[1].alpha, std::min((400 / zd + 1) * 0.25f, 1.0f), 1e-5);
    } else {
        EXPECT_EQ(draws[1].alpha, 1.0f) << "at height 0 it shows at once";
    }
    EXPECT_TRUE(draws[0].blended);
    // A higher source fades out faster.
    chipPlaces[kChipPlacePot].pose.z += 200;
    EXPECT_LT(collect(look(kChipLayerNormal))[0].alpha, draws[0].alpha);
    // The pot goes back to its old height so that the following checks start from the same poses.
    chipPlaces[kChipPlacePot].pose.z -= 200;
    // Halfway the source is less than 0.6 opaque: the shadow pass leaves it out.
    f.progress = 0.5f;
    ASSERT_EQ(collect(look(kChipLayerNormal)).size(), 2u);
    // At progress 0.5 a source at height 0 or above has an alpha of at most 0.5, so only the
    // destination is left here.
    const std::vector<TChipDraw> shadows = collect(look(kChipLayerShadow));
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0].alpha, 1.0f);
    // At its start a chip fading in at height 0 shows at once.
    f.progress = 0;
    tChipStack& bank = chipPlaces[kChipPlaceBank].stacks[4];
    // This is the destination chip's height on the table, built from the same three parts as any
    // resting chip's; lowering the bank by it puts the chip at exactly 0. There the fade-in
    // formula would divide by zero, and at progress 0 multiply the result by 0, hence the expected
    // alpha of 1.
    const float ground = chipRestPose(kChipPlaceBank, 4, 0, 100).z + chipPlaces[kChipPlaceBank].pose.z +
                         bank.colPose[0].z * envparam.tableScale;
    chipPlaces[kChipPlaceBank].pose.z -= ground;
    const std::vector<TChipDraw> atStart = collect(look(kChipLayerNormal));
    ASSERT_EQ(atStart.size(), 2u);
    EXPECT_EQ(atStart[1].work.z, 0.0f);
    EXPECT_EQ(atStart[1].alpha, 1.0f);
}

TEST_F(ChipPass, GreyByTheEnvironmentsGrayWithoutDivisionByZero) {
    tChip chip{};
    chip.type = 2;
    chip.place = 1;
    chip.index = 0; // jitter (0, 1, 13): 73/77
    chip.brightness = 0.9f;
    // base is 0.97 * 0.9 = 0.873, the 0.1 being what the brightness lacks to 1.
    const float j = 73.0f / 77, base = (1 - 0.3f * 0.1f) * 0.9f;
    struct Case {
        int gray;
        float grey;
    };
    // Gray 0 and below leave base unchanged. Gray 1 would give 0.873 * 14.7, about 12.8, and is
    // capped at 1; gray 99 gives 0.873 * 0.841, about 0.735. The jitter factor is applied after
    // the cap, so the result can exceed 1.
    const Case cases[] = {{0, base}, {-9, base}, {1, 1.0f}, {99, base * (14.0f / 99 + 0.7f)}};
    for (const Case& c : cases) {
        TChipLook l = look(kChipLayerNormal);
        l.gray = c.gray;
        float mirror;
        EXPECT_NEAR(chipGrey(chip, l, 0, mirror), c.grey * (0.85f + 0.25f * j), 1e-5) << "gray " << c.gray;
        l.blight = 2;
        EXPECT_NEAR(chipGrey(chip, l, 0, mirror), c.grey * (0.75f + 0.22f * j), 1e-5) << "gray " << c.gray;
    }
    TChipLook mirrorLook = look(kChipLayerMirror);
    mirrorLook.refWeg = 0;
    // chipGrey returns the mirror's share through m; starting at -1, a value it failed to write
    // would not pass as 0.5.
    float m = -1;
    const float g = chipGrey(chip, mirrorLook, 1.2f, m);
    EXPECT_FALSE(std::isnan(g));
    EXPECT_NEAR(m, 0.5f, 1e-5) << "ref_weg 0 counts as 1";
    mirrorLook.refWeg = 10;
    chipGrey(chip, mirrorLook, 48, m);
    EXPECT_EQ(m, 0.0f) << "high above the mirror nothing shows";
}

TEST_F(ChipPass, StrangeFlightsAndEmptyTablesDrawWithoutFaults) {
    EXPECT_TRUE(collect(look(kChipLayerNormal)).empty());
    give(1, {1, 0, 0, 0, 0});
    animhandler.flightCount = 1;
    animhandler.flights[0] = {1, kChipPlacePot, 0, 200, 0, 0, fkMove, 1, 0.5f};
    chipPlaces[1].stacks[0].chips[0].state = csFlying;
    chipPlaces[1].stacks[0].chips[0].flight = 0;
    const std::vector<TChipDraw> draws = collect(look(kChipLayerNormal));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(std::isfinite(draws[0].work.z));
    // Shrinking the table to one seat during the flight must not drop the chip that is in the air.
    setSeats(1);
    EXPECT_EQ(collect(look(kChipLayerNormal)).size(), 1u);
}
