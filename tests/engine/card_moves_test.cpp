/*
 * Checks how card moves are planned, queued and completed, without running the animation.
 * amtAnlegen deals to the board and takeCards to a hand; the resulting moves appear in movequeue,
 * and each flying card's slot holds the matching TCardFlight. The piles in spi change only when
 * completeMove lands a card, while spikopie already shows the hand as it will be. Queue, piles and
 * game state are globals that SetUp prepares with a full deck and three playing seats. Sounds and
 * message boxes are recorded, so the tests can compare them too.
 */
#include "engine/cards/card_moves.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "pile_fixtures.h"
#include "platform/cp1252.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <tuple>

class CardMovesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
        fillFullDeck();
        seatCount = 3;
        cg.spieleranz = 3;
        for (int p = 1; p <= 3; ++p) {
            spi[p].nr = p;
            // The copy carries the negative seat number, which is why moves into the hands of
            // seats 1 and 2 are expected with toPile -1 and -2.
            spikopie[p].nr = -p;
            gs.seats[p].status = ssPlaying;
        }
    }
    const TCardSlot& deckSlot(int s) { return spi[spiTalon].slots[s]; }
    std::vector<int> queuedKinds() {
        std::vector<int> kinds;
        for (int i = 1; i <= movequeueCount; ++i) kinds.push_back(movequeue[i].kind);
        return kinds;
    }
};

TEST_F(CardMovesTest, FlopIsThreeBoardMovesOneDelayStepApart) {
    const std::tuple<int, float> speeds[] = {{1, 0.25f}, {2, 0.25f}, {3, 0.15f}, {4, 0.1f}, {6, 0.1f}};
    for (auto [animSpeed, step] : speeds) {
        // Every speed needs a full deck and an empty queue again; moves left from the round before
        // would shift the queue positions checked below.
        SetUp();
        sounds.clear();
        envparam.animSpeed = animSpeed;
        // Read before the deal: the flop takes slots 52, 51 and 50 from the top down, so slot 50
        // holds the third card.
        const TCardTyp third = deckSlot(50).card.card();
        amtAnlegen(spiTalon, 52, spiTisch, 1, 3, 0);

        ASSERT_EQ(movequeueCount, 3);
        for (int k = 0; k < 3; ++k) {
            const TMoveRec& m = movequeue[k + 1];
            EXPECT_EQ(m.kind, mkDealToBoard);
            EXPECT_EQ(m.fromPile, spiTalon);
            EXPECT_EQ(m.fromSlot, 52 - k);
            EXPECT_EQ(m.toPile, spiTisch);
            EXPECT_EQ(m.toSlot, 1 + k);
            const TCardFlight& f = deckSlot(52 - k).flight;
            // At speed 3 the step is 0.15, so the three cards wait 0, 0.15 and 0.3.
            EXPECT_FLOAT_EQ(f.delay, k * step);
            EXPECT_EQ(f.mask, 0x12121);
            EXPECT_EQ(f.arc, 0.5f);
            EXPECT_EQ(f.mode, 3);
            EXPECT_EQ(f.queuePos, k + 1);
            EXPECT_EQ(f.group, 0);
            EXPECT_TRUE(f.flying);
        }
        // The deck's count drops only when the cards land, so the first two cards sound.
        EXPECT_EQ(sounds, (std::vector<RecordedSound>{{12, 11, 52}, {12, 11, 51}}));
        // The last board card is noted when its move is queued, not when it lands.
        EXPECT_EQ(spi[spiLastBoardCard].anz, 1);
        EXPECT_EQ(spi[spiLastBoardCard].slots[1].card.card(), third);
        EXPECT_EQ(gs.ablagestapel, spiTalon);
        EXPECT_EQ(gs.ablageplatz, 50);
        EXPECT_EQ(gs.ablagewartet, 3);
        EXPECT_EQ(aStatus, asAnimation);
        EXPECT_EQ(spi[spiTalon].anz, 52);
    }
}

TEST_F(CardMovesTest, HoleCardsToTheHumanFlyToTheirSortedPositions) {
    // The King of diamonds on top of the Ace: the deal sorts the two, lowest first.
    std::swap(spi[spiTalon].slots[51].card, spi[spiTalon].slots[52].card);
    const TCardTyp ace = makeCard(rkAce, suDiamonds), king = makeCard(rkKing, suDiamonds);
    takeCards(1, 2, 0, 0, spiTalon, 0);

    EXPECT_EQ(queuedKinds(), (std::vector<int>{mkDealToHand, mkDealToHand}));
    EXPECT_EQ(deckSlot(52).card.card(), ace); // ascending: the higher card on top
    EXPECT_EQ(deckSlot(51).card.card(), king);
    EXPECT_EQ(movequeue[1].fromSlot, 52);
    EXPECT_EQ(movequeue[1].toPile, -1);
    // The target slot follows the order of the hand, not that of the deal: the Ace goes to slot 1
    // and the King to slot 2.
    EXPECT_EQ(movequeue[1].toSlot, 1); // highest first
    EXPECT_EQ(movequeue[2].fromSlot, 51);
    EXPECT_EQ(movequeue[2].toSlot, 2);
    EXPECT_EQ(deckSlot(52).flight.group, 2);
    EXPECT_EQ(deckSlot(51).flight.group, 1);
    EXPECT_EQ(deckSlot(52).flight.mask, 0x2422);
    EXPECT_FLOAT_EQ(deckSlot(52).flight.arc, 0.8f);
    EXPECT_EQ(spikopie[1].anz, 2);
    EXPECT_EQ(spi[1].anz, 0); // the hand grows when the cards land
}

TEST_F(CardMovesTest, DealingAllSeatsAtOnceSoundsOnlyTheFirstSeat) {
    // The third argument skips deck cards promised to earlier seats: seat 2 skips two and starts
    // at slot 50, seat 3 skips four and starts at 48. The group number falls by one per card
    // across the whole deal, so these four cards get 0 to -3.
    takeCards(1, 2, 0, 0.0f, spiTalon, 0);
    takeCards(2, 2, 2, 0.25f, spiTalon, 0);
    takeCards(3, 2, 4, 0.5f, spiTalon, 0);
    ASSERT_EQ(movequeueCount, 6);
    EXPECT_EQ(sounds, (std::vector<RecordedSound>{{12, 11, 52}, {12, 11, 51}}));
    const std::tuple<int, int, int, float> flights[] = {
        // deck slot, group, to slot, delay
        {50, 0, 1, 0.25f},
        {49, -1, 2, 0.25f},
        {48, -2, 1, 0.5f},
        {47, -3, 2, 0.5f},
    };
    for (auto [slot, group, toSlot, delay] : flights) {
        const TCardFlight& f = deckSlot(slot).flight;
        EXPECT_EQ(f.group, group) << slot;
        EXPECT_EQ(f.toSlot, toSlot) << slot;
        EXPECT_FLOAT_EQ(f.delay, delay) << slot;
        EXPECT_EQ(f.arc, group == 0 ? 1.0f : 0.8f) << slot;
    }
    // Group 0 takes a random shape: the other seats' base shape, maybe flipped the other way.
    const std::int32_t shape = deckSlot(50).flight.mask;
    // The choice is random, so each of the four shapes has to be accepted.
    EXPECT_TRUE(shape == 0x2021 || shape == 0x2022 || shape == 0x20A1 || shape == 0x20A2) << shape;
    EXPECT_EQ(deckSlot(49).flight.mask, 0x2022);
}

TEST_F(CardMovesTest, CardsHeldMoveAsideForABetterDealtCard) {
    fillPile(spi[1], 1, {makeCard(rkTwo, suClubs)});
    // Put the Ace of spades on top of the deck.
    std::swap(spi[spiTalon].slots[52].card, spi[spiTalon].slots[26].card);
    takeCards(1, 1, 0, 0, spiTalon, 0);
    EXPECT_EQ(queuedKinds(), (std::vector<int>{mkDealToHand, mkHandReorder}));
    EXPECT_EQ(movequeue[1].toSlot, 1);
    EXPECT_EQ(movequeue[2].fromPile, 1);
    EXPECT_EQ(movequeue[2].fromSlot, 1);
    EXPECT_EQ(movequeue[2].toPile, -1);
    // The Ace takes the first place, so the Two already held is queued from slot 1 of the hand to
    // slot 2 of the copy. Until it lands, spi[1] still has it in slot 1.
    EXPECT_EQ(movequeue[2].toSlot, 2);
    EXPECT_EQ(spikopie[1].anz, 2);
    EXPECT_EQ(spikopie[1].slots[2].card.card(), makeCard(rkTwo, suClubs));
    EXPECT_EQ(spi[1].slots[1].flight.mask, 0);

    // Another seat keeps its order: the new card goes behind.
    fillPile(spi[2], 2, {makeCard(rkTwo, suHearts)});
    takeCards(2, 1, 0, 0, spiTalon, 0);
    // Seat 1's two moves have not landed, so seat 2's begin at queue position 3. The dealt card
    // gets slot 1 and the card already held moves to slot 2.
    EXPECT_EQ(movequeue[3].toPile, -2);
    EXPECT_EQ(movequeue[3].toSlot, 1);
    EXPECT_EQ(movequeue[4].kind, mkHandReorder);
    EXPECT_EQ(movequeue[4].toSlot, 2);
}

TEST_F(CardMovesTest, CompleteMoveRenumbersTheLaterMoves) {
    amtAnlegen(spiTalon, 52, spiTisch, 1, 3, 0);
    sounds.clear();
    const TCardEntry first = deckSlot(52).card;
    completeMove(1);
    ASSERT_EQ(movequeueCount, 2);
    // The remaining moves close the gap, and the link has to hold both ways: movequeue[1] names
    // deck slot 51, and the flight in slot 51 names position 1.
    EXPECT_EQ(movequeue[1].fromSlot, 51);
    EXPECT_EQ(movequeue[2].fromSlot, 50);
    EXPECT_EQ(deckSlot(51).flight.queuePos, 1);
    EXPECT_EQ(deckSlot(50).flight.queuePos, 2);
    EXPECT_FALSE(deckSlot(52).flight.flying);
    EXPECT_EQ(deckSlot(52).flight.mask, 0);
    EXPECT_EQ(gs.letzterzug.card, first);
    EXPECT_EQ(gs.letzterzug.toPile, spiTisch);
    EXPECT_EQ(gs.letzterzug.toSlot, 1);
    EXPECT_EQ(gs.letzterzug.fromSlot, 52);
    EXPECT_EQ(sounds, (std::vector<RecordedSound>{{10, 12, 1}}));

    // A landing in a hand (pile 6 or below) is silent.
    takeCards(2, 1, 0, 0, spiTalon, 0);
    sounds.clear();
    // Two board moves are still queued ahead, so the card for seat 2 is at position 3.
    completeMove(3);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CardMovesTest, MovesFromNoSlotOrBeyondThePileAreRefused) {
    // Slots count from 1 and a pile has 166 of them, so 0 and 167 are the nearest values outside.
    // Both calls are refused with a message box instead of an exception, and leave the queue and
    // aStatus untouched.
    movecard(11, 0, 12, 1, 0, 3, mkDealToBoard, 0, 1, 0);
    movecard(-3, 167, 3, 1, 0, 2, mkHandReorder, 0, 0, 0);
    EXPECT_EQ(movequeueCount, 0);
    EXPECT_EQ(aStatus, asNone);
    EXPECT_EQ(plainBoxes,
              (std::vector<std::string>{"Fehler 0: movecard from zero index at spi11.0:spi12.1",
                                        plat::cp("Fehler: Bereichsüberschreitung bei glu.movecard:-3.167").str()}));
}

TEST_F(CardMovesTest, FlightSpeedFollowsTheFastModeAfterTheHumanFolded) {
    envparam.flightSpeed = 22;
    gs.tempo = 3;
    movecard(11, 52, 12, 1, 0, 3, mkDealToBoard, 0, 1, 0);
    // The speed is set when the move is queued: 22 while the human still plays, and 22 * 2.8 =
    // 61.6 for a move queued after seat 1 has folded at tempo 3.
    EXPECT_FLOAT_EQ(deckSlot(52).flight.speed, 22.0f);
    gs.seats[1].status = ssFolded;
    movecard(11, 51, 12, 2, 0, 3, mkDealToBoard, 0, 1, 0);
    EXPECT_FLOAT_EQ(deckSlot(51).flight.speed, 22.0f * 2.8f);
}

TEST_F(CardMovesTest, ACardTakenOverInFlightGoesOnFromWhereItIsDrawn) {
    TCardSlot& s = spi[spiTalon].slots[52];
    s.pose.x = 10;
    // Puts the card in mid-flight by hand. The new move adds the flight's position to the pose, 10
    // + 5 = 15; without that the card would jump back to 10 before flying on.
    s.flight.flying = 1;
    s.flight.x = 5;
    s.flight.y = -2;
    movecard(11, 52, 12, 1, 0, 3, mkDealToBoard, 0, 1, 0);
    EXPECT_EQ(deckSlot(52).pose.x, 15);
    EXPECT_EQ(deckSlot(52).pose.y, -2);
}

TEST_F(CardMovesTest, QueuesAreBounded) {
    // Queueing the same card again is not refused, so one move repeated is enough to fill the
    // queue.
    for (int i = 0; i < kMoveQueueSize; ++i) movecard(11, 52, 12, 1, 0, 3, mkDealToBoard, 0, 1, 0);
    EXPECT_THROW(movecard(11, 52, 12, 1, 0, 3, mkDealToBoard, 0, 1, 0), plat::ERangeError);
    EXPECT_EQ(movequeueCount, kMoveQueueSize);

    for (int i = 0; i < kMoveQueueSize; ++i) addDoneCard({11, 12, 52, 1, mkDealToBoard});
    // The log has the same capacity as the queue, and an entry too many throws without raising the
    // count.
    EXPECT_THROW(addDoneCard({11, 12, 52, 1, mkDealToBoard}), plat::ERangeError);
    EXPECT_EQ(doneCards.count, kMoveQueueSize);
}
