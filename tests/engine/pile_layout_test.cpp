/*
 * Checks where piles and their cards are placed on the table: the seats' hands, the deck, the
 * board, and the pose a hand takes at the showdown. The layout functions read global state such as
 * the seat count, the screen format services and the track bars, and write their poses into the
 * global piles. Each test therefore sets that state first, runs a layout and then reads the piles.
 * Poses to be compared across two layouts are copied before the second one overwrites them.
 */
#include "engine/cards/pile_layout.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PileLayoutTest : public EngineTest {
protected:
    // The base class sets up first, then the track bars go back to their defaults, since one test
    // changes them and the value would carry over. The piles get their numbers because layoutHand
    // is given a pile and no seat number.
    void SetUp() override {
        EngineTest::SetUp();
        layoutTrackBars = TLayoutTrackBars{};
        for (int p = 1; p <= kPileCount; ++p) spi[p].nr = spikopie[p].nr = p;
    }
    // Sets the global seat count before the layout, as a seat's place depends on how many seats
    // there are. The count stays set after the call.
    static TPilePose layoutOf(int seat, int seats) {
        seatCount = seats;
        layoutHand(spi[seat], 2);
        return spi[seat].layoutPose;
    }
    // Compares the poses of all slots bit by bit, with no tolerance, whether or not a slot holds a
    // card.
    static bool sameCardPoses(const TSpieler& a, const TSpieler& b) {
        for (int s = 1; s <= kPileSlots; ++s)
            if (std::memcmp(&a.slots[s].pose, &b.slots[s].pose, sizeof(TCardPose)) != 0) return false;
        return true;
    }
};

// Height and the first two angles are the same for every computer seat in the table; only x, z and
// the turn a3 depend on the seat.
void expectPose(const TPilePose& pose, float x, float z, float a3, const char* what) {
    EXPECT_NEAR(pose.x, x, 0.01) << what;
    EXPECT_NEAR(pose.y, 270, 1e-4) << what;
    EXPECT_NEAR(pose.z, z, 0.01) << what;
    EXPECT_NEAR(pose.a1, -80, 1e-4) << what;
    EXPECT_NEAR(pose.a2, -6, 1e-4) << what;
    EXPECT_NEAR(pose.a3, a3, 1e-3) << what;
}

} // namespace

TEST_F(PileLayoutTest, SeatsStandOnThePathAroundTheTable) {
    struct Case {
        int seat, seats;
        bool is169, is1610;
        float x, z, a3;
        const char* what;
    };
    // The poses depend on the seat, the seat count and the screen format. Seats 3 and 4 of 8 share
    // the angle -19.5 because they stand on the straight side, while on the arcs the angle changes
    // from seat to seat.
    const Case table[] = {
        {2, 2, false, false, 1107.778f, -1643.041f, -25.0384f, "2 seats: on the arc at u 0.385"},
        {2, 8, false, false, 16.936f, -1914.301f, 4.7009f, "8 seats: seat 2 on the far arc"},
        {3, 8, false, false, 485.844f, -1855.83f, -19.5f, "8 seats: seat 3 on the long side"},
        {4, 8, false, false, 794.493f, -1748.27f, -19.5f, "8 seats: seat 4 on the long side"},
        {5, 8, false, false, 1156.009f, -1625.183f, -28.039f, "8 seats: seat 5 on the near arc"},
        {8, 8, false, false, 1779.162f, -486.172f, -119.2308f, "8 seats: seat 8 at the end of the arc"},
        {3, 3, false, false, 1774.025f, -1009.599f, -83.8806f, "3 seats"},
        {4, 6, true, false, 1160.195f, -1623.525f, -28.3024f, "6 seats, 16:9"},
        {2, 7, false, true, -93.265f, -1940.528f, 6.3564f, "7 seats, 16:10"},
    };
    for (const Case& c : table) {
        uiServices.is169 = [&c] { return c.is169; };
        uiServices.is1610 = [&c] { return c.is1610; };
        expectPose(layoutOf(c.seat, c.seats), c.x, c.z, c.a3, c.what);
    }
    // The human's seat is not on the path but has a fixed place, so exact equality is expected.
    // The 16:10 answer of the last row is still in force here.
    TPilePose human = layoutOf(1, 5);
    EXPECT_EQ(human.x, -1057);
    EXPECT_EQ(human.z, -680);
    EXPECT_EQ(human.a3, -55);
}

TEST_F(PileLayoutTest, CardsFanOutInTheirHand) {
    seatCount = 4;
    spi[1].anz = spi[3].anz = 2;
    layoutHand(spi[1], 2);
    layoutHand(spi[3], 2);
    const TCardPose& h1 = spi[1].slots[1].pose;
    // The human's two cards lie 50 apart with the first on the left. In the open tutorial layout
    // below they are 30 apart and the first is on the right, at 186 against 156.
    const TCardPose& h2 = spi[1].slots[2].pose;
    EXPECT_NEAR(h1.x, 146, 1e-4);
    EXPECT_NEAR(h2.x, 196, 1e-4);
    EXPECT_NEAR(h1.y, -230.6, 1e-4);
    EXPECT_NEAR(h2.z, -66.48, 1e-4);
    EXPECT_EQ(h1.a1, 140);
    EXPECT_EQ(h1.bend2, -14);

    const TCardPose& o1 = spi[3].slots[1].pose;
    EXPECT_NEAR(o1.x, -35, 1e-4);
    EXPECT_NEAR(o1.y, -4.38153, 1e-4);
    EXPECT_NEAR(o1.z, -2, 1e-4);
    EXPECT_NEAR(o1.a2, 2.296, 1e-4);
    EXPECT_NEAR(o1.a3, 4, 1e-4);
    EXPECT_NEAR(o1.bend1, 0.7, 1e-6);
    EXPECT_EQ(cardDetailSwitch, 1);

    gs.tutorial = 1;
    gs.offenekarten = 1; // open cards in the tutorial lie straight
    layoutHand(spi[1], 2);
    EXPECT_NEAR(spi[1].slots[1].pose.x, 186, 1e-4);
    EXPECT_NEAR(spi[1].slots[2].pose.x, 156, 1e-4);
}

TEST_F(PileLayoutTest, ShowdownPoseIsTheHandMovedLeftAndTurned) {
    seatCount = 6;
    TPilePose layout = layoutOf(3, 6);
    TPilePose showdown;
    getSeatHandPose(3, showdown);
    EXPECT_FLOAT_EQ(showdown.x, layout.x - 30);
    EXPECT_FLOAT_EQ(showdown.z, layout.z);
    // This is the mean of the hand's own angle and -55, the angle of the human's hand: a hand at
    // -19.5 would turn to -37.25.
    EXPECT_FLOAT_EQ(showdown.a3, layout.a3 * 0.5f - 27.5f);
}

TEST_F(PileLayoutTest, DeckLooksTheSameForEverySeedWhileTheBoardIsRandom) {
    seatCount = 3;
    plat::randomize(1);
    initTableLayout(true);
    // These are copies, because the second layout writes into the same piles.
    TSpieler deck = spi[spiTalon], board = spi[spiTisch];
    plat::randomize(2);
    initTableLayout(true);
    EXPECT_TRUE(sameCardPoses(deck, spi[spiTalon]));
    EXPECT_FALSE(sameCardPoses(board, spi[spiTisch]));
    EXPECT_EQ(spi[spiTalon].slots[10].pose.z, 20);
    EXPECT_EQ(spi[spiTalon].slots[10].pose.a1, 180);
}

TEST_F(PileLayoutTest, BoardPlacesAndTheirJitter) {
    seatCount = 2;
    for (bool wide : {false, true}) {
        uiServices.is1610 = [wide] { return wide; };
        const float k = wide ? 1.06f : 1.0f;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            plat::randomize(seed);
            initTableLayout(true);
            const TSpieler& board = spi[spiTisch];
            // The card places are 194 apart. The wide format stretches them by 1.06 before the
            // shift of 120 is taken off, so the first card moves from -478 to -499.48.
            const float xs[5] = {-358 * k - 120, -164 * k - 120, 30 * k - 120, 224 * k - 120, 418 * k - 120};
            // Only x is fixed. Height and angle vary with the seed, so twenty seeds are checked
            // against the range of each place, which is 5 high for the first three cards and 11
            // for the last two.
            const float lowest[5] = {65, 60, 65, 54, 54}, highest[5] = {70, 65, 70, 65, 65};
            for (int s = 1; s <= 5; ++s) {
                const TCardPose& c = board.slots[s].pose;
                EXPECT_FLOAT_EQ(c.x, xs[s - 1]) << s;
                EXPECT_GE(c.y, lowest[s - 1]) << s;
                EXPECT_LE(c.y, highest[s - 1]) << s;
                EXPECT_GE(c.a3, -2);
                EXPECT_LE(c.a3, 1);
                EXPECT_GE(c.z, -97);
            }
        }
    }
    EXPECT_EQ(spi[16].layoutPose.x, spi[spiTisch].layoutPose.x);
}

// A new round empties the board in both cases, but the deck only when this side is not the network
// host.
TEST_F(PileLayoutTest, NewRoundEmptiesTheTablePilesButANetworkDeckKeepsItsCards) {
    seatCount = 2;
    spi[1].anz = 2;
    for (bool network : {false, true}) {
        netServices.isHost = [network] { return network; };
        spi[spiTalon].anz = 48;
        spi[spiTisch].anz = 5;
        initTableLayout(true);
        EXPECT_EQ(spi[spiTalon].anz, network ? 48 : 0);
        EXPECT_EQ(spi[spiTisch].anz, 0);
    }
    // The same deck without a network keeps its 48 cards here, because the argument says that no
    // new round begins. The hand of seat 1 must also arrive in the copy piles, with its card count
    // and poses.
    spi[spiTalon].anz = 48;
    netServices.isHost = [] { return false; };
    initTableLayout(false);
    EXPECT_EQ(spi[spiTalon].anz, 48);
    EXPECT_EQ(spikopie[1].anz, 2);
    EXPECT_TRUE(sameCardPoses(spi[1], spikopie[1]));
    EXPECT_EQ(tablePileCount, 6);
}

TEST_F(PileLayoutTest, TrackBarsMoveTheDeck) {
    seatCount = 2;
    int reorders = 0;
    // Counts the calls of the service: one table layout must ask for the seat order exactly once.
    netServices.fillReverseSeatOrder = [&reorders] { ++reorders; };
    layoutTrackBars.varz = 60;
    initTableLayout(false);
    EXPECT_EQ(spi[spiTalon].layoutPose.y, 294);
    EXPECT_EQ(spi[15].layoutPose.a1, -89);
    EXPECT_EQ(reorders, 1);
}

// Three seats cover the three cases: the human's hand, a hand still in play and a folded one. Only
// the second may move, and only once the step has reached the showdown.
TEST_F(PileLayoutTest, RelayoutHandsGivesTheShowdownPoseOnlyToTheShownHands) {
    seatCount = cg.spieleranz = 3;
    for (int p = 1; p <= 3; ++p) {
        spi[p].anz = 2;
        gs.seats[p].status = ssPlaying;
        gs.seats[p].imspiel = 1;
    }
    gs.seats[3].status = ssFolded;
    gs.seats[3].imspiel = 0;
    initTableLayout(false);
    // The empty first element lets the seat number serve as the index.
    const TPilePose layout[] = {{}, spi[1].layoutPose, spi[2].layoutPose, spi[3].layoutPose};
    TPilePose showdown;
    getSeatHandPose(2, showdown);
    // Compares x and a3 only, the two values by which the showdown pose differs from the normal
    // one.
    auto expectAt = [](int seat, const TPilePose& pose, const char* what) {
        EXPECT_EQ(spi[seat].layoutPose.x, pose.x) << what << ", seat " << seat;
        EXPECT_EQ(spi[seat].layoutPose.a3, pose.a3) << what << ", seat " << seat;
    };
    gs.schritt = 5; // the turn is being bet: no hand is shown
    cg.RelayoutHands();
    for (int p = 1; p <= 3; ++p) expectAt(p, layout[p], "before the showdown");
    gs.schritt = 10;
    cg.RelayoutHands();
    expectAt(1, layout[1], "the human's own hand");
    expectAt(2, showdown, "a hand shown at the showdown");
    EXPECT_EQ(spi[2].currentPose.x, showdown.x) << "drawn there at once";
    expectAt(3, layout[3], "a folded hand");
}
