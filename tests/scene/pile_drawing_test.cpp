// The walk over the piles: which card surfaces each pass draws, in which order, with which pick
// names and poses, as drawCard would receive them.
#include "card_table_fixture.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "scene/pile_drawing.h"

#include <cmath>
#include <vector>

namespace {

// The pick name is a global that changes while the walk runs, so it has to be copied at the moment
// of the draw; read afterwards, it would give one value for the whole list.
struct Drawn {
    TCardDraw card;
    int pickName;
};

class PileDrawing : public CardTableTest {
protected:
    // Runs one pass and records its draws in call order. The pass is 0 for the normal picture, 2
    // for the shadow casters and 3 for the mirror. renderPassKind keeps the value after the call
    // and the walk can change poses in the slots, so the order of two walks in one test matters.
    std::vector<Drawn> walk(std::uint8_t pass) {
        renderPassKind = pass;
        std::vector<Drawn> out;
        drawPilesWith([&out](const TCardDraw& d) { out.push_back({d, currentPickName}); });
        return out;
    }
    static int countOf(const std::vector<Drawn>& drawn, int pile) {
        int n = 0;
        for (const Drawn& d : drawn) n += d.card.pile == pile;
        return n;
    }
};

} // namespace

TEST_F(PileDrawing, ReducedEffectsThinTheRestingDeck) {
    seatTable(0);
    // The counts below are worked out from a full deck, so any other size ends the test here.
    ASSERT_EQ(spi[spiTalon].anz, 52);
    EXPECT_EQ(countOf(walk(0), spiTalon), 52);
    EXPECT_EQ(countOf(walk(3), spiTalon), 52);
    form->appoptions.nohighfx = 1;
    const std::vector<Drawn> normal = walk(0);
    // Slot 1, the 26 even slots from 2 to 52 and slot 51 make 1 + 26 + 1 = 28, which keeps both
    // ends of the deck drawn.
    EXPECT_EQ(countOf(normal, spiTalon), 28); // slot 1, the even slots and 51
    for (const Drawn& d : normal) EXPECT_EQ(d.card.surface, 1);
    const std::vector<Drawn> mirror = walk(3);
    ASSERT_EQ(countOf(mirror, spiTalon), 14); // slots 1, 4, 8 ... 52
    for (const Drawn& d : mirror) {
        EXPECT_TRUE(d.card.slot == 1 || d.card.slot % 4 == 0) << d.card.slot;
        EXPECT_EQ(d.card.surface, 0);
        EXPECT_EQ(d.card.texture, kBlank); // the mirror never shows a resting card's picture
    }
}

TEST_F(PileDrawing, PickNamesAreThoseThePickDecodes) {
    // Three deals bring pile 12 to slot 3, which the rows below ask for; one deal puts one card
    // there.
    dealToBoard();
    dealToBoard();
    dealToBoard();
    // Piles 13 and 16 get a card by hand. It is a copy of a dealt one, because a slot without a
    // valid rank is skipped and nameOf would then answer -1.
    spi[13].anz = 1;
    spi[13].slots[1].card = spi[1].slots[1].card;
    spi[16].anz = 1;
    spi[16].slots[1].card = spi[1].slots[1].card;
    std::vector<Drawn> drawn = walk(0);
    // A card can be drawn twice, once for each surface, and the first draw decides. The answer -1
    // keeps a card that was not drawn apart from one drawn with the name 0, as in piles 2, 4 and
    // 16.
    auto nameOf = [&drawn](int pile, int slot) {
        for (const Drawn& d : drawn)
            if (d.card.pile == pile && d.card.slot == slot) return d.pickName;
        return -1;
    };
    struct Row {
        int pile, slot, name;
    } rows[] = {{1, 2, 102}, {2, 1, 0}, {4, 2, 0}, {11, 5, 2205}, {12, 3, 2403}, {13, 1, 2601}, {16, 1, 0}};
    for (Row r : rows) EXPECT_EQ(nameOf(r.pile, r.slot), r.name) << r.pile << "/" << r.slot;
}

// A pile's names reach 199 slots; a card from slot 200 on takes the name of slot 1.
TEST(CardPickNames, ATablePileFromSlotTwoHundredOnNamesSlotOne) {
    // The names of piles 11, 12 and 13 are 2200, 2400 and 2600 plus the slot. Slot 199 of pile 11
    // gives 2399; without the limit, slot 201 would give 2401, which is slot 1 of pile 12. Pile 1
    // counts from 100, so its slot 150 is 250.
    struct Row {
        int pile, slot, name;
    } rows[] = {{11, 199, 2399}, {11, 200, 2201}, {12, 250, 2401}, {13, 200, 2601}, {13, 1, 2601}, {1, 150, 250}};
    for (Row r : rows) EXPECT_EQ(cardPickName(r.pile, r.slot), r.name) << r.pile << "/" << r.slot;
}

TEST_F(PileDrawing, PileFourteenAndEmptySlotsAreNeverDrawn) {
    spi[spiLastBoardCard].anz = 1;
    // The copied card has a valid rank, so it is the pile and not an empty slot that keeps it out
    // of the walk.
    spi[spiLastBoardCard].slots[1].card = spi[spiTalon].slots[3].card;
    // Ranks 0, 100 and 200 all count as an empty slot, although anz still includes these slots.
    spi[spiTalon].slots[5].card.rank = 0;
    spi[spiTalon].slots[9].card.rank = 100;
    spi[2].slots[2].card.rank = 200;
    for (std::uint8_t pass : {0, 2, 3})
        for (const Drawn& d : walk(pass)) {
            EXPECT_NE(d.card.pile, spiLastBoardCard);
            EXPECT_FALSE(d.card.pile == spiTalon && (d.card.slot == 5 || d.card.slot == 9));
            EXPECT_FALSE(d.card.pile == 2 && d.card.slot == 2);
        }
}

TEST_F(PileDrawing, TablePilesFirstAndTheMirrorInTwoSweeps) {
    seatTable(2);
    dealToBoard();
    // Two cards in the deck keep the expected sequences short enough to write out in full; the
    // deck is pile 11 in them.
    spi[spiTalon].anz = 2;
    auto sequence = [](const std::vector<Drawn>& drawn) {
        // Each entry holds pile, slot and surface, where surface 0 is the face and 1 the back.
        std::vector<std::array<int, 3>> out;
        for (const Drawn& d : drawn) out.push_back({d.card.pile, d.card.slot, d.card.surface});
        return out;
    };
    using S = std::vector<std::array<int, 3>>;
    // The human's cards show both surfaces; the opponent's its backs.
    EXPECT_EQ(
        sequence(walk(0)),
        (S{{12, 1, 0}, {11, 1, 1}, {11, 2, 1}, {1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}));
    // Sweep 0 the backs from the top slot down, sweep 1 the faces upwards; the human's hand
    // shows both surfaces in every sweep and pass, running down in the mirror.
    EXPECT_EQ(sequence(walk(3)), (S{{12, 1, 1},
                                    {1, 2, 0},
                                    {1, 2, 1},
                                    {1, 1, 0},
                                    {1, 1, 1},
                                    {2, 1, 1},
                                    {2, 2, 1},
                                    {11, 1, 0},
                                    {11, 2, 0},
                                    {1, 2, 0},
                                    {1, 2, 1},
                                    {1, 1, 0},
                                    {1, 1, 1}}));
    // The other shadow casters are faces only.
    EXPECT_EQ(
        sequence(walk(2)),
        (S{{12, 1, 0}, {11, 1, 0}, {11, 2, 0}, {1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {2, 1, 0}, {2, 2, 0}}));
}

TEST_F(PileDrawing, TheBackLiesOnAWholeNumberX) {
    // A half goes to the even number: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
    // give 3 for the first.
    spi[spiTalon].slots[1].pose.x = 2.5f;
    spi[spiTalon].slots[2].pose.x = 3.5f;
    spi[1].slots[1].pose.x = 140.7f;
    for (const Drawn& d : walk(0)) {
        if (d.card.pile == spiTalon && d.card.slot == 1) {
            EXPECT_EQ(d.card.x, 2.0f);
        }
        if (d.card.pile == spiTalon && d.card.slot == 2) {
            EXPECT_EQ(d.card.x, 4.0f);
        }
        // The own card is drawn with both surfaces. The back moves to 141 while the face keeps
        // 140.7, so the check has to tell them apart.
        if (d.card.pile == 1 && d.card.slot == 1) {
            EXPECT_EQ(d.card.x, d.card.surface ? 141.0f : 140.7f);
        }
    }
}

TEST_F(PileDrawing, BoardLiesFlatBelowDetailThree) {
    dealToBoard();
    // This has to be a reference, since the walk writes into the slot itself and the checks read
    // the result there.
    TCardSlot& card = spi[spiTisch].slots[1];
    card.pose.bend2 = 3;
    card.pose.z = -90;
    form->appoptions.detail3d = 3;
    walk(0);
    EXPECT_EQ(card.pose.bend2, 3);
    form->appoptions.detail3d = 2;
    walk(3);
    EXPECT_EQ(card.pose.bend2, 3); // only the normal pass flattens
    const std::vector<Drawn> drawn = walk(0);
    EXPECT_EQ(cardDetailSwitch, 0);
    // The flattening is stored in the slot and not just in the draw: bend2 goes from 3 to 0 and z
    // from -90 to -97.
    EXPECT_EQ(card.pose.bend2, 0);
    EXPECT_EQ(card.pose.z, -97);
    // The board is the first pile walked, so the front draw is its slot 1.
    EXPECT_EQ(drawn.front().card.bend, 0);
}

TEST_F(PileDrawing, AfterContinueANetworkGameShowsOnlyTheDeckAndTheOwnHand) {
    dealToBoard();
    netServices.isHost = [] { return true; };
    netContinueFlag = 1;
    for (std::uint8_t pass : {0, 2, 3}) {
        const std::vector<Drawn> drawn = walk(pass);
        for (const Drawn& d : drawn) EXPECT_TRUE(d.card.pile == spiTalon || d.card.pile == 1) << d.card.pile;
        // The loop above would also pass on an empty list; these two counts make sure that the
        // hand and the deck are really drawn.
        EXPECT_GT(countOf(drawn, 1), 0);
        EXPECT_GT(countOf(drawn, spiTalon), 0);
    }
    // The game is still a network host here, so the board's return shows that the flag is what hid
    // it.
    netContinueFlag = 0;
    EXPECT_GT(countOf(walk(0), spiTisch), 0);
}

// Without a fan, slot 1 has offsets of its own, while slots 2 and 5 share one set. In a fan, slot
// 2 lies midway between slots 1 and 3: y is (370 + 330) / 2 = 350, z is (-40 - 55) / 2 = -47.5 and
// angleZ is (-30 + 0) / 2 = -15.
TEST_F(PileDrawing, TurnedUpOffsets) {
    struct Row {
        int slot;
        bool fan;
        TTurnUpOffset o;
    } rows[] = {
        {1, false, {-5, 370, -40, 7.4f, 0.5f, -150, -8, -20}},   {2, false, {5, 330, -55, 7.2f, 0.4f, -150, 0, 10}},
        {5, false, {5, 330, -55, 7.2f, 0.4f, -150, 0, 10}},      {1, true, {-5, 370, -40, 7.4f, 0.5f, -150, -8, -30}},
        {2, true, {0, 350, -47.5f, 7.3f, 0.45f, -150, -4, -15}}, {3, true, {5, 330, -55, 7.2f, 0.4f, -150, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << (r.fan ? " fan" : ""));
        const TTurnUpOffset o = turnUpOffset(r.slot, 1, r.fan);
        EXPECT_FLOAT_EQ(o.x, r.o.x);
        EXPECT_FLOAT_EQ(o.y, r.o.y);
        EXPECT_FLOAT_EQ(o.z, r.o.z);
        EXPECT_FLOAT_EQ(o.bend, r.o.bend);
        EXPECT_FLOAT_EQ(o.taper, r.o.taper);
        EXPECT_FLOAT_EQ(o.angleX, r.o.angleX);
        EXPECT_FLOAT_EQ(o.angleY, r.o.angleY);
        EXPECT_FLOAT_EQ(o.angleZ, r.o.angleZ);
    }
    // Half-way through the slide every offset is halved, z rises by 60 A (1 - A) and the taper
    // is replaced, not scaled.
    const TTurnUpOffset half = turnUpOffset(2, 0.5f, false);
    EXPECT_FLOAT_EQ(half.y, 165);
    // With A at 0.5 the rise is 60 * 0.5 * 0.5 = 15, so z is -12.5. The rise is zero at A = 0 and
    // A = 1, so it leaves both ends of the slide where they are.
    EXPECT_FLOAT_EQ(half.z, -27.5f + 15);
    EXPECT_FLOAT_EQ(half.taper, 0.4f);
}

TEST_F(PileDrawing, ASlidingHandTurnsUpTowardsTheViewer) {
    TSpieler& hand = spi[3];
    hand.slide.sliding = 1;
    hand.slide.progress = 0.5f;
    const TCardPose pose = hand.slots[2].pose;
    const TTurnUpOffset o = turnUpOffset(2, 0.5f, false);
    // Without this flag the test would pass if the card were not drawn at all.
    bool seen = false;
    for (const Drawn& d : walk(0)) {
        if (d.card.pile != 3 || d.card.slot != 2) continue;
        seen = true;
        EXPECT_FLOAT_EQ(d.card.y, pose.y + o.y);
        EXPECT_FLOAT_EQ(d.card.z, pose.z + o.z);
        EXPECT_FLOAT_EQ(d.card.angleX, pose.a1 + o.angleX);
        EXPECT_FLOAT_EQ(d.card.bend, pose.bend2 + o.bend);
        // Taper and the bend across are set outright, while the values above are added to the
        // slot's own pose.
        EXPECT_FLOAT_EQ(d.card.taper, 0.4f);
        EXPECT_EQ(d.card.bendAcross, 0);
    }
    EXPECT_TRUE(seen);
    // A hand that neither slides nor lies open keeps its slot's pose.
    hand.slide.sliding = 0;
    for (const Drawn& d : walk(0))
        if (d.card.pile == 3 && d.card.slot == 2) {
            EXPECT_FLOAT_EQ(d.card.y, pose.y);
        }
}

TEST_F(PileDrawing, DeveloperSwitchFiveHidesEveryCard) {
    form->appoptions.debugflags[dsNoCards] = 1;
    EXPECT_TRUE(walk(0).empty());
}
