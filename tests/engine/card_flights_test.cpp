/*
 * Checks card flights and pile slides by stepping the animation frame by frame, at a frame rate
 * that the test supplies. Typically a test queues moves with movecard or takeCards, calls moveStep
 * until movequeueCount is 0, and then compares the piles in spi, the layout copies in spikopie and
 * the log in doneCards. These are globals, so every step builds on the state left by the one
 * before. The fixture sets the card order, the services and the flight speed and fills a ten-card
 * clubs deck before a test deals anything.
 */
#include "card_text.h"
#include "engine/cards/card_flights.h"
#include "engine/cards/card_moves.h"
#include "engine/cards/pile_layout.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

class CardFlightTest : public EngineTest {
protected:
    // Both fields are read through the lambdas set in SetUp, so a test may change them between
    // steps and later service calls see the new value.
    double fps = 50;
    bool autoplay = false;

    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
        uiServices.fps = [this] { return fps; };
        uiServices.debugFlag = [this](int flag) { return flag == dsFastMode && autoplay; };
        envparam.flightSpeed = 10;
        for (int p = 1; p <= kPileCount; ++p) spi[p].nr = spikopie[p].nr = p;
        seatCount = 3;
        tablePileCount = 6;
        putInDeck("2c 3c 4c 5c 6c 7c 8c 9c Tc Jc");
    }
    static void putInDeck(const std::string& cards) {
        TCardList list = cardsFromText(cards);
        TSpieler& deck = spi[spiTalon];
        // Slots above the new count keep what they held before. The last card listed is the top
        // one, so the fixture's deck has Jc in slot 10.
        deck.anz = list.anz;
        for (int s = 1; s <= list.anz; ++s) deck.slots[s].card = list.entries[s];
    }
    // Steps until the move queue is empty; the number of steps, or -1 after `limit`.
    static int stepsUntilLanded(int limit = 1000) {
        // The step comes before the check, so a queue that was already empty gives 1, not 0.
        for (int n = 1; n <= limit; ++n) {
            moveStep();
            if (movequeueCount == 0) return n;
        }
        return -1;
    }
    static std::string handText(int seat) {
        std::string text;
        for (int s = 1; s <= spi[seat].anz; ++s)
            text += (s > 1 ? " " : "") + cardToText(spi[seat].slots[s].card.card());
        return text;
    }
};

} // namespace

TEST_F(CardFlightTest, DelayedBoardCardWaitsThenFliesAtTheFrameRate) {
    // Speed 10 at 50 fps advances 0.02 per frame: a delay of 0.5 lasts 25 frames, the path 50.
    movecard(spiTalon, 10, spiTisch, 1, 0, 3, mkDealToBoard, 0.5f, 1, 0);
    const TCardFlight& f = spi[spiTalon].slots[10].flight;
    for (int n = 1; n <= 25; ++n) moveStep();
    EXPECT_EQ(f.started, 0);
    EXPECT_EQ(f.progress, 0);
    // Step 26 is the first to move the card, so the path covers steps 26 to 75: after step 74 the
    // card is still queued, and step 75 lands it.
    moveStep();
    EXPECT_EQ(f.started, 1);
    for (int n = 27; n <= 74; ++n) moveStep();
    EXPECT_EQ(movequeueCount, 1);
    moveStep();
    EXPECT_EQ(movequeueCount, 0);

    EXPECT_EQ(spi[spiTisch].anz, 1);
    EXPECT_EQ(cardToText(spi[spiTisch].slots[1].card.card()), "Jc");
    EXPECT_EQ(spi[spiTalon].anz, 9);
    EXPECT_EQ(spi[spiTalon].slots[10].card.rank, 0);
    ASSERT_EQ(doneCards.count, 1);
    const TDoneCard& done = doneCards.entries[1];
    EXPECT_EQ(done.fromPile, spiTalon);
    EXPECT_EQ(done.toPile, spiTisch);
    EXPECT_EQ(done.fromSlot, 10);
    EXPECT_EQ(done.toSlot, 1);
    EXPECT_EQ(done.kind, mkDealToBoard);
}

TEST_F(CardFlightTest, BoardCardRisesAndDips) {
    movecard(spiTalon, 10, spiTisch, 1, 0, 3, mkDealToBoard, 0, 1, 0);
    TCardSlot& slot = spi[spiTalon].slots[10];
    slot.pose.z = 20;
    spi[spiTisch].slots[1].pose.z = -97;
    slot.flight.progress = 0.5f;
    animateCard(slot);
    // The straight path starts at progress 0.15, so t1 is 0.35 / 0.85, about 0.412, and the path
    // height about -28.2. The rise is at its full 500 and the dip takes off about 106.1, which
    // puts z near 365.8.
    const double t1 = (0.5 - 0.15) / 0.85;
    const double path = 20 * (1 - t1) - 97 * t1;
    const double pi = 3.14159;
    const double rise = std::pow(std::sin(pi * 0.5), 2) * 500, dip = std::sin(2.5 * pi * 0.3) * 150;
    EXPECT_NEAR(slot.flight.z, path + rise - dip, 1e-3);
}

TEST_F(CardFlightTest, HeldCardIsEnteredOnceAndLandsAfterItsHold) {
    // 0.1 of hold at 0.02 per frame keeps the card five frames at the end of its path.
    movecard(spiTalon, 10, spiTisch, 1, 0, 3, mkDealToBoard, 0, 1, 0.1f);
    const TCardFlight& f = spi[spiTalon].slots[10].flight;
    for (int n = 1; n <= 50; ++n) moveStep();
    // During the hold the progress stays just short of 1 and the move stays in the queue.
    EXPECT_FLOAT_EQ(f.progress, 0.99998f);
    EXPECT_EQ(movequeueCount, 1);
    EXPECT_EQ(stepsUntilLanded(), 5);
    for (int n = 1; n <= 10; ++n) moveStep();
    EXPECT_EQ(doneCards.count, 1);
    EXPECT_EQ(spi[spiTisch].anz, 1);
}

TEST_F(CardFlightTest, CardsDealtFromTheTopWithEqualDelayAllLand) {
    // Slots 10 and 9 leave with the same delay and are due together, so landing one must not spoil
    // the slot number of the other.
    takeCards(2, 2, 0, 0, spiTalon, 0);
    EXPECT_GT(stepsUntilLanded(), 0);
    EXPECT_EQ(spi[2].anz, 2);
    EXPECT_EQ(spi[spiTalon].anz, 8);
    EXPECT_EQ(handText(2), "Jc Tc");
    for (int s = 1; s <= 2; ++s)
        EXPECT_EQ(std::memcmp(&spi[2].slots[s].pose, &spikopie[2].slots[s].pose, sizeof(TCardPose)), 0);
}

TEST_F(CardFlightTest, DealToEverySeatAtOnceLands) {
    // The third argument skips deck cards already promised to earlier seats: seat 2 skips two and
    // takes slots 8 and 7.
    for (int k = 0; k < 3; ++k) takeCards(k + 1, 2, 2 * k, 0.25f * k, spiTalon, 0);
    EXPECT_GT(stepsUntilLanded(), 0);
    EXPECT_EQ(spi[spiTalon].anz, 4);
    EXPECT_EQ(handText(1), "Jc Tc"); // the human's hand highest first
    EXPECT_EQ(spi[2].anz, 2);
    EXPECT_EQ(spi[3].anz, 2);
    EXPECT_EQ(doneCards.count, 6);
}

TEST_F(CardFlightTest, HandCardsMoveToTheirNewPlaces) {
    takeCards(1, 1, 0, 0, spiTalon, 0); // Jc
    ASSERT_GT(stepsUntilLanded(), 0);
    takeCards(1, 1, 0, 0, spiTalon, 0); // Tc goes behind it
    ASSERT_GT(stepsUntilLanded(), 0);
    putInDeck("Ac");
    takeCards(1, 1, 0, 0, spiTalon, 0); // Ac goes in front, the others move up
    ASSERT_GT(stepsUntilLanded(), 0);
    EXPECT_EQ(handText(1), "Ac Jc Tc");
    EXPECT_FLOAT_EQ(spi[1].slots[3].pose.x, spikopie[1].slots[3].pose.x);
}

TEST_F(CardFlightTest, AutoplayLandsEveryFlightWithinTwoSteps) {
    autoplay = true;
    takeCards(2, 2, 0, 0, spiTalon, 0);
    EXPECT_LE(stepsUntilLanded(), 2);
    EXPECT_EQ(cardstep, 100);
}

TEST_F(CardFlightTest, WithoutAMeasuredFrameRateTheLastStepUnitStays) {
    moveStep();
    // The unit is 0.1 divided by the frame rate: 0.1 / 50 = 0.002, and 0.1 / 25 = 0.004. A rate of
    // 0 gives no usable quotient, so the last unit is kept.
    EXPECT_FLOAT_EQ(cardstep, 0.002f);
    fps = 0; // a frame longer than a second
    moveStep();
    EXPECT_FLOAT_EQ(cardstep, 0.002f);
    fps = 25;
    moveStep();
    EXPECT_FLOAT_EQ(cardstep, 0.004f);
}

TEST_F(CardFlightTest, SlideEndsOnItsTarget) {
    seatCount = 3;
    layoutHand(spi[3], 2);
    const TPilePose start = spi[3].layoutPose;
    const TPilePose target{start.x + 100, start.y, start.z - 50, start.a1, start.a2, start.a3 + 10};
    startPileSlide(target, 3, 200);
    EXPECT_EQ(spi[3].slide.value, 200);
    moveStep(); // speed 10 at 50 fps: 0.02 of the way per step
    EXPECT_NEAR(spi[3].currentPose.x, start.x + 2, 1e-3);
    // While the pile slides only currentPose moves; layoutPose keeps the start and takes over the
    // target when the slide ends.
    EXPECT_EQ(spi[3].layoutPose.x, start.x);
    int steps = 1;
    while (spi[3].slide.sliding && steps < 1000) {
        moveStep();
        ++steps;
    }
    EXPECT_EQ(steps, 51); // 50 to reach the target, one more to end the slide
    for (const TPilePose* pose : {&spi[3].layoutPose, &spi[3].currentPose, &spikopie[3].layoutPose}) {
        EXPECT_NEAR(pose->x, target.x, 1e-3);
        EXPECT_NEAR(pose->z, target.z, 1e-3);
        EXPECT_NEAR(pose->a3, target.a3, 1e-4);
    }
}
