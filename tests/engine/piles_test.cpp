/*
 * Checks the operations on card piles: shuffling, saving and restoring an order, finding,
 * inserting, sorting and reading slots. The tests fill an entry of spi, run an operation and look
 * at what travels with a card and what stays with its slot. Card and cardId move together when
 * cards are inserted or sorted, while poses and tags stay put. Slots and tags count from 1, but
 * the vectors from cardsOf count from 0.
 */
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "pile_fixtures.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <set>

class PilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp resets the engine's globals, so the card order is chosen after it.
        pokerCardOrder();
    }
};

TEST_F(PilesTest, ShuffledDeckHoldsEveryCardOnceTaggedWithItsFormerSlot) {
    fillFullDeck();
    const std::vector<TCardTyp> before = cardsOf(spi[spiTalon]);
    shufflePile(spi[spiTalon]);
    const TSpieler& deck = spi[spiTalon];
    ASSERT_EQ(deck.anz, 52);
    std::set<int> tags;
    for (int i = 1; i <= 52; ++i) {
        const TCardEntry& e = deck.slots[i].card;
        ASSERT_GE(e.tag, 1);
        ASSERT_LE(e.tag, 52);
        // Tag 7 means the card came from slot 7, which is before[6].
        EXPECT_EQ(e.card(), before[e.tag - 1]);
        tags.insert(e.tag);
    }
    EXPECT_EQ(tags.size(), 52u);
    // The fixed seed set in EngineTest::SetUp makes this result repeatable.
    EXPECT_NE(cardsOf(deck), before);
}

TEST_F(PilesTest, RestoreAfterSaveKeepsCardsAndPosesAndTagsPositions) {
    fillPile(spi[3], 3, {makeCard(rkAce, suClubs), makeCard(rkTwo, suHearts), makeCard(rkTen, suSpades)});
    // This stale tag must become 2 on restoring, while the pose in the same slot survives.
    spi[3].slots[2].card.tag = 40;
    spi[3].slots[2].pose.x = 7.0f;
    saveOrder(spi[3]);
    EXPECT_EQ(spi[3].order.anz, 3);
    EXPECT_EQ(spi[3].nrCopy, 3);
    restoreOrder(spi[3]);
    EXPECT_EQ(cardsOf(spi[3]),
              (std::vector{makeCard(rkAce, suClubs), makeCard(rkTwo, suHearts), makeCard(rkTen, suSpades)}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(spi[3].slots[i].card.tag, i);
    EXPECT_EQ(spi[3].slots[2].pose.x, 7.0f);
}

TEST_F(PilesTest, FindSlotMatchesCardAndIdAndFallsBackToTheCount) {
    // Two equal kings make the card alone ambiguous; id 102 has to pick slot 2 over slot 1.
    fillPile(spi[2], 2, {makeCard(rkKing, suHearts), makeCard(rkKing, suHearts), makeCard(rkTwo, suClubs)});
    spi[2].slots[1].cardId = 101;
    spi[2].slots[2].cardId = 102;
    TCardSlot wanted{};
    wanted.card = makeEntry(makeCard(rkKing, suHearts));
    wanted.cardId = 102;
    EXPECT_EQ(findSlot(wanted, spi[2]), 2);
    // Id 999 fits neither king, and the result 3 is a slot holding another card, so a caller must
    // look at that slot to tell a miss from a match.
    wanted.cardId = 999;
    EXPECT_EQ(findSlot(wanted, spi[2]), 3); // not there: anz
    EXPECT_EQ(findSlot(spi[2].slots[1], spi[2]), 1);
    EXPECT_EQ(findSlot(wanted, spi[5]), 0); // empty pile
}

TEST_F(PilesTest, InsertMovesOnlyTheCardIdentity) {
    TCardSlot card{};
    card.card = {rkQueen, suDiamonds, 5};
    card.cardId = 77;
    insertCard(spi[4], card, true);
    EXPECT_EQ(spi[4].anz, 1);
    EXPECT_EQ(spi[4].slots[1].card.card(), makeCard(rkQueen, suDiamonds));
    EXPECT_EQ(spi[4].slots[1].cardId, 77);
    EXPECT_EQ(spi[4].slots[1].card.tag, 0); // tags are not moved

    card.card = {rkTwo, suClubs, 6};
    card.cardId = 78;
    // True inserts at the front: the queen and id 77 shift to slot 2, but this pose stays on slot
    // 1.
    spi[4].slots[1].pose.x = 3.0f;
    insertCard(spi[4], card, true);
    EXPECT_EQ(cardsOf(spi[4]), (std::vector{makeCard(rkTwo, suClubs), makeCard(rkQueen, suDiamonds)}));
    EXPECT_EQ(spi[4].slots[2].cardId, 77);
    EXPECT_EQ(spi[4].slots[1].pose.x, 3.0f);

    card.cardId = 79;
    insertCard(spi[4], card, false);
    EXPECT_EQ(spi[4].anz, 3);
    EXPECT_EQ(spi[4].slots[3].cardId, 79);
}

TEST_F(PilesTest, SortPileExchangesIdentitiesButKeepsPosesAndTags) {
    fillPile(spi[1], 1, {makeCard(rkTwo, suClubs), makeCard(rkAce, suHearts), makeCard(rkNine, suSpades)});
    for (int i = 1; i <= 3; ++i) {
        spi[1].slots[i].cardId = 10 + i;
        spi[1].slots[i].card.tag = static_cast<std::int16_t>(i);
        spi[1].slots[i].pose.x = static_cast<float>(i);
    }
    // Ids 11, 12, 13 end up as 12, 13, 11 along with their cards, the ace ranking highest.
    sortPile(spi[1], 1, 0, false);
    EXPECT_EQ(cardsOf(spi[1]),
              (std::vector{makeCard(rkAce, suHearts), makeCard(rkNine, suSpades), makeCard(rkTwo, suClubs)}));
    EXPECT_EQ(spi[1].slots[1].cardId, 12);
    EXPECT_EQ(spi[1].slots[3].cardId, 11);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(spi[1].slots[i].card.tag, i);
        EXPECT_EQ(spi[1].slots[i].pose.x, static_cast<float>(i));
    }
    // Start slot 2 and count 2 take slots 2 and 3; true reverses the order, so nine, two becomes
    // two, nine.
    sortPile(spi[1], 2, 2, true); // a stretch only
    EXPECT_EQ(cardsOf(spi[1]),
              (std::vector{makeCard(rkAce, suHearts), makeCard(rkTwo, suClubs), makeCard(rkNine, suSpades)}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PilesTest, ComparingAnEmptySlotShowsMessage3) {
    fillPile(spi[1], 1, {makeCard(rkTwo, suClubs), makeCard(0, 0)});
    EXPECT_FALSE(compareSlots(spi[1].slots[2], spi[1].slots[1]));
    EXPECT_EQ(messages, (std::vector<int>{3}));
}

TEST_F(PilesTest, TopCardIsFreeForSlotOneOrTheHighestCardNotFlying) {
    fillPile(spi[spiTisch], spiTisch, {makeCard(rkTwo, 1), makeCard(rkThree, 1), makeCard(rkFour, 1)});
    TSpieler& board = spi[spiTisch];
    struct Case {
        std::vector<int> flying;
        int slot;
        bool free;
    };
    // With slot 3 flying, slot 2 becomes the top card; with all three flying, slot 1 is still
    // free. Slot 4 lies past the count.
    const Case table[] = {
        {{}, 3, true},   {{}, 2, false},       {{}, 1, true},         {{}, 4, false},        {{3}, 2, true},
        {{3}, 3, false}, {{1, 2, 3}, 1, true}, {{1, 2, 3}, 3, false}, {{1, 2, 3}, 2, false},
    };
    for (const Case& c : table) {
        for (int i = 1; i <= 3; ++i) board.slots[i].flight.flying = 0;
        for (int i : c.flying) board.slots[i].flight.flying = 1;
        EXPECT_EQ(isTopCardFree(spiTisch, c.slot), c.free) << "slot " << c.slot;
    }
}

TEST_F(PilesTest, GetPileSlotReadsCopiesAndClearsOnlyFlightMarksForNoSlot) {
    spikopie[2].slots[1].card = {rkAce, suClubs, 0};
    TCardSlot out{};
    getPileSlot(-2, 1, true, out);
    EXPECT_EQ(out.card.card(), makeCard(rkAce, suClubs));

    out.flight.flying = 1;
    out.flight.group = 2;
    out.flight.mask = 0x2422;
    out.flight.arc = 0.8f;
    out.flight.progress = 0.5f;
    // Slot 0 means no slot: progress and the card keep what they held before the call.
    getPileSlot(2, 0, false, out);
    EXPECT_EQ(out.flight.flying, 0);
    EXPECT_EQ(out.flight.group, 0);
    EXPECT_EQ(out.flight.mask, 0);
    EXPECT_EQ(out.flight.arc, 0.0f);
    EXPECT_EQ(out.flight.progress, 0.5f);
    EXPECT_EQ(out.card.card(), makeCard(rkAce, suClubs));
}

TEST_F(PilesTest, PlayerPosIsTheSlidingPoseWhileSliding) {
    spi[5].layoutPose = {1, 2, 3, 4, 5, 6};
    spi[5].currentPose = {7, 8, 9, 10, 11, 12};
    spikopie[5] = spi[5];
    TPilePose pose{};
    tlm_getplayerpos(5, 0, pose);
    EXPECT_EQ(pose.x, 1);
    // Sliding is set on the copy alone, so x = 7 proves that -5 reads spikopie[5]; spi[5] would
    // still give 1.
    spikopie[5].slide.sliding = 1;
    tlm_getplayerpos(-5, 0, pose);
    EXPECT_EQ(pose.x, 7);

    for (int bad : {21, -21, 0}) {
        // Without this reset x would still be 7.
        pose = {};
        tlm_getplayerpos(bad, 0, pose);
        EXPECT_EQ(pose.x, 0);
    }
    EXPECT_EQ(plainBoxes, (std::vector<std::string>(3, "tlm_getplayerpos:illegal playerid")));
}

TEST_F(PilesTest, SeatHudElementUsesTheLastEntryBeyond26) {
    for (int i = 1; i <= 26; ++i) seatHudElements[i] = 100 + i;
    EXPECT_EQ(seatHudElement(1), 101);
    EXPECT_EQ(seatHudElement(26), 126);
    EXPECT_EQ(seatHudElement(40), 126);
}
