// The chip animator: splitting amounts, the queue, the bank top-up, flights, landings and sounds.
#include "chip_fixture.h"

#include "engine/services/net_services.h"

using ChipAnimator = ChipTest;

TEST_F(ChipAnimator, SmallChipsFirstFromAnEmptyBank) {
    struct Row {
        int amount;
        std::array<int, 5> chips;
    };
    // The five columns are chips worth 1, 5, 10, 25 and 100. The first row adds up as 20 + 80 +
    // 150 + 250 = 500, the last as 20 + 85 + 170 + 425 + 300 = 1000.
    const Row rows[] = {
        {500, {20, 16, 15, 10, 0}},
        {100, {15, 15, 1, 0, 0}},
        {7, {7, 0, 0, 0, 0}},
        {1000, {20, 17, 17, 17, 3}},
    };
    for (const Row& r : rows) {
        // Starts from an empty table again, or the seat would still hold the chips of the row
        // before.
        SetUp();
        ASSERT_TRUE(animhandler.QueueTransfer(kChipPlaceBank, 2, r.amount, 0, 0, 1));
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(lying(2), r.chips) << r.amount;
        EXPECT_EQ(placeChipValue(2), r.amount);
    }
    // Message 26 is the warning that a place holds less than the amount asked of it. An empty bank
    // may raise it before it is topped up; any other id would mean that the transfer itself
    // failed.
    for (const ShownMessage& m : messages) EXPECT_EQ(m.id, 26) << "the bank never runs out of chips";
}

TEST_F(ChipAnimator, LargestChipsFirstFromASeat) {
    give(3, {5, 5, 5, 5, 0});
    animhandler.QueueTransfer(3, 10, 37, 0, 1, 1);
    ASSERT_TRUE(runUntilIdle());
    // 37 is taken as 25, then 10, then two 1s. A 5 is passed over because only 2 is left by then.
    EXPECT_EQ(lying(10), (std::array<int, 5>{2, 0, 1, 1, 0}));
    EXPECT_EQ(placeChipValue(3), 5 + 25 + 50 + 125 - 37);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChipAnimator, AnAmountTheChipsCannotFormMovesWhatFits) {
    give(4, {0, 0, 0, 2, 0});
    animhandler.QueueTransfer(4, 10, 30, 0, 1, 1);
    ASSERT_TRUE(runUntilIdle());
    // One 25 goes and leaves 5, which the second 25 is too large to pay. The message names both
    // places and the full amount of 30, not the rest.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 25);
    EXPECT_EQ(messages[0].p1, "4");
    EXPECT_EQ(messages[0].p2, "10");
    EXPECT_EQ(messages[0].p3, "30");
    EXPECT_EQ(placeChipValue(10), 25);
    EXPECT_EQ(placeChipValue(4), 25);
}

TEST_F(ChipAnimator, QueueTransferRefusesEmptyAmountsAndWarnsOfLargeOnes) {
    EXPECT_FALSE(animhandler.QueueTransfer(2, 10, 0, 0, 1, 1));
    EXPECT_FALSE(animhandler.QueueTransfer(2, 10, -5, 0, 1, 1));
    EXPECT_EQ(animhandler.queueCount, 0);
    EXPECT_TRUE(animhandler.QueueTransfer(9, 2, kMarkerAmount, 1, 4, 1));
    EXPECT_TRUE(messages.empty()) << "a marker has no value to check";
    give(2, {3, 0, 0, 0, 0});
    // The seat holds 3 and is asked for 10. That gives a warning carrying the 3, but no refusal:
    // the shortage is dealt with when the entry is processed.
    EXPECT_TRUE(animhandler.QueueTransfer(2, 10, 10, 0, 1, 1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 26);
    EXPECT_EQ(messages[0].p2, "3");
    EXPECT_EQ(animhandler.queueCount, 2) << "queued all the same";
    // The queue is filled from index 1. The marker took queue[1], so this entry is queue[2].
    const tChipTransfer& e = animhandler.queue[2];
    EXPECT_EQ(e.fromPlace, 2);
    EXPECT_EQ(e.toPlace, 10);
    EXPECT_EQ(e.amount, 10);
    EXPECT_EQ(e.share, 1);
    EXPECT_EQ(e.mode, 1);
    EXPECT_EQ(e.single, 0);
}

TEST_F(ChipAnimator, FullQueueRefusesWithALoggedError) {
    // Each transfer asks for a single 1 and the seat has plenty, so only the queue's capacity can
    // cause the refusal.
    give(2, {169, 0, 0, 0, 0});
    for (int i = 0; i < kQueueCapacity; ++i) ASSERT_TRUE(animhandler.QueueTransfer(2, 10, 1, 1, 4, 1));
    EXPECT_FALSE(animhandler.QueueTransfer(2, 10, 1, 1, 4, 1));
    EXPECT_EQ(animhandler.queueCount, kQueueCapacity);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ChipAnimator, BankTopUpInsertsChipsBelowTheOnesTaken) {
    give(9, {0, 0, 0, 1, 0});
    animhandler.QueueTransfer(9, 2, 25, 1, 4, 1);
    animhandler.Process(); // the bank's only 25 flies
    ASSERT_EQ(animhandler.flightCount, 1);
    EXPECT_EQ(animhandler.flights[0].fromSlot, 0);
    // Queuing alone tops up the bank, before any Process. The bank's only 25 is in the air, so a
    // new one goes in at slot 0 and the flying chip moves up to slot 1. Its index and the fromSlot
    // of its flight must move with it, or the landing would clear the wrong slot.
    animhandler.QueueTransfer(9, 3, 25, 1, 4, 1);
    const tChipStack& bank = chipPlaces[9].stacks[3];
    ASSERT_EQ(bank.count, 2);
    EXPECT_EQ(bank.chips[0].state, csInStack);
    EXPECT_EQ(bank.chips[1].state, csFlying);
    EXPECT_EQ(bank.chips[1].index, 1);
    EXPECT_EQ(animhandler.flights[0].fromSlot, 1) << "the flight follows its chip";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(placeChipValue(2), 25);
    EXPECT_EQ(placeChipValue(3), 25);
    EXPECT_EQ(bank.count, 0);
}

TEST_F(ChipAnimator, NewestEntryFirstAndAWholeAmountEndsTheRun) {
    give(3, {0, 0, 2, 0, 0});
    give(4, {1, 0, 0, 0, 0});
    animhandler.QueueTransfer(4, 10, 1, 1, 4, 1);
    animhandler.QueueTransfer(3, 10, 20, 0, 1, 1);
    // The newest entry, 20 from seat 3, is replaced by two entries of 10 and ends the run. With
    // the untouched entry of seat 4 that makes three in the queue and nothing in the air. The next
    // call starts all three.
    EXPECT_FALSE(animhandler.Process()) << "split, not flown yet";
    EXPECT_EQ(animhandler.flightCount, 0);
    EXPECT_EQ(animhandler.queueCount, 3);
    EXPECT_FALSE(animhandler.Process());
    ASSERT_EQ(animhandler.flightCount, 3);
    EXPECT_EQ(animhandler.flights[0].fromPlace, 3);
    EXPECT_EQ(animhandler.flights[1].fromPlace, 3);
    EXPECT_EQ(animhandler.flights[2].fromPlace, 4) << "the oldest entry last";
}

TEST_F(ChipAnimator, ChipsTakenFromOneStackKeepTheirOrder) {
    give(2, {3, 0, 0, 0, 0});
    give(10, {2, 0, 0, 0, 0});
    for (int i = 0; i < 3; ++i) animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
    animhandler.Process();
    ASSERT_EQ(animhandler.flightCount, 3);
    // The source slots are 2, 1, 0 and the targets 4, 3, 2. The pot already holds two chips, so
    // the three land above them in the order they had at the seat.
    for (int i = 0; i < 3; ++i) {
        const tChipFlight& f = animhandler.flights[i];
        EXPECT_EQ(f.fromSlot, 2 - i) << "taken from the top";
        EXPECT_EQ(f.toSlot, 4 - i) << "the first taken ends on top";
    }
    ASSERT_TRUE(runUntilIdle());
    expectDense(10, 0, 5);
}

TEST_F(ChipAnimator, IdleOnlyAfterTheLandedSlotsAreCompacted) {
    give(2, {1, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
    animhandler.Process();
    // The flight is driven by Tick alone, because runUntilIdle would go past the state looked at
    // here. The limit of 1000 rounds keeps a stuck flight from hanging the test.
    for (int i = 0; i < 1000 && animhandler.flightCount > 0; ++i) {
        plat::advanceManualClock(20);
        animhandler.Tick();
    }
    ASSERT_EQ(animhandler.flightCount, 0);
    // The landed chip leaves a gap at its source, counted in departed. Process does not report
    // idle until compactChipStacks has closed it.
    EXPECT_EQ(chipPlaces[2].departed, 1);
    EXPECT_FALSE(animhandler.Process());
    compactChipStacks();
    EXPECT_EQ(chipPlaces[2].departed, 0);
    EXPECT_EQ(chipPlaces[2].stacks[0].count, 0);
    EXPECT_TRUE(animhandler.Process());
}

TEST_F(ChipAnimator, NewFlightsStartWhileOthersFlyOnlyDuringTheStartCapital) {
    // The clock stands still between the two calls, so the first chip is still flying at the
    // second. In phase 2 the second one joins it; in phase 4 it stays queued.
    for (int phase : {4, 2}) {
        SetUp();
        gs.phase = phase;
        give(2, {2, 0, 0, 0, 0});
        animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
        animhandler.Process();
        animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
        animhandler.Process();
        EXPECT_EQ(animhandler.flightCount, phase == 2 ? 2 : 1) << "phase " << phase;
    }
}

TEST_F(ChipAnimator, AtMostOneChipSoundPer300Ms) {
    give(2, {50, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 1, 0, 1, 1);
    plat::advanceManualClock(150);
    animhandler.QueueTransfer(2, 10, 1, 0, 1, 1);
    plat::advanceManualClock(150);
    animhandler.QueueTransfer(2, 10, 1, 0, 1, 1);
    // The requests come at 0, 150 and 300 ms, and only the first sounds. Exactly 300 ms is still
    // too early; the request at 301 ms gets through. The sound belongs to queuing, as Process is
    // never called here.
    EXPECT_EQ(sayings, (std::vector<int>{seChipQueued}));
    plat::advanceManualClock(1);
    animhandler.QueueTransfer(2, 10, 1, 0, 1, 1);
    EXPECT_EQ(sayings.size(), 2u);
}

TEST_F(ChipAnimator, WhichTransfersSound) {
    struct Row {
        int phase, schritt, absent, from, to;
        bool bankAnimation;
        int single;
        bool sounds;
    };
    // In phase 4 a transfer from a seat sounds unless single is set, and one from the bank is
    // silent. In phase 2 the sounding rows go from the bank to seat schritt + 1, such as step 6
    // and seat 7. Step 3 and seat 4 fit that too, but bankanimation silences them.
    const Row rows[] = {
        {4, 3, 0, 2, 10, false, 0, true}, {4, 3, 0, 2, 10, false, 1, false}, {4, 3, 0, 9, 2, false, 0, false},
        {4, 3, 0, 2, 9, true, 0, true},   {2, 1, 0, 9, 2, false, 0, true},   {2, 3, 0, 9, 4, true, 0, false},
        {2, 6, 0, 9, 7, false, 0, true},  {2, 4, 2, 9, 5, false, 0, true},
    };
    for (const Row& r : rows) {
        // The loop moves no clock, so without a fresh start the 300 ms limit would mute the
        // sounding rows after the first.
        SetUp();
        sayings.clear();
        gs.phase = r.phase;
        gs.schritt = r.schritt;
        if (r.absent > 0) { // a network game whose seats 2.. are not taken
            netServices.isHost = [] { return true; };
            for (int seat = 2; seat <= 1 + r.absent; ++seat) gs.seats[seat].status = ssEmpty;
        }
        gs.bankanimation = r.bankAnimation;
        animhandler.QueueTransfer(r.from, r.to, 5, r.single, 1, 1);
        EXPECT_EQ(!sayings.empty(), r.sounds) << "row " << (&r - rows);
    }
}

TEST_F(ChipAnimator, AtMostTwoLandingSoundsPerTick) {
    give(2, {1, 1, 1, 0, 0});
    for (int amount : {1, 5, 10}) animhandler.QueueTransfer(2, 10, amount, 1, 4, 1);
    animhandler.Process();
    ASSERT_EQ(animhandler.flightCount, 3);
    // Stops at the first tick that lands anything. The count of 0 below then proves that all three
    // landed in that same tick, which is what puts the limit of two sounds to the test.
    while (animhandler.flightCount == 3) {
        plat::advanceManualClock(20);
        animhandler.Tick();
    }
    EXPECT_EQ(animhandler.flightCount, 0) << "started together, landed together";
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0], (std::array<int, 3>{seChipsLand, 10, 1}));

    SetUp();
    // The two sounds of the first half would otherwise still be in the list. With chipsatz set,
    // the landing plays the coin sound in place of the chip sound.
    effects.clear();
    gs.chipsatz = true;
    give(2, {1, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(effects, (std::vector<std::array<int, 3>>{{seCoinsLand, 10, 1}}));
}

TEST_F(ChipAnimator, AFadingBankExchangeLandsSilently) {
    gs.bankanimation = false;
    give(2, {1, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 9, 1, 1, 4, 1);
    animhandler.Process();
    EXPECT_EQ(animhandler.flights[0].kind, fkFade);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(effects.empty());
    // The chip arrives at the bank with its value although nothing is heard.
    EXPECT_EQ(placeChipValue(9), 1);
}

TEST_F(ChipAnimator, MissingSourceChipShowsOnceAndIsDropped) {
    give(2, {5, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 25, 1, 4, 1);
    messages.clear(); // message 26: a 25 from a place worth 5
    // The entry must leave the queue after its message. If it were tried again, the table would
    // never become idle and the message would repeat.
    EXPECT_TRUE(runUntilIdle());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 23);
    EXPECT_EQ(messages[0].p1, "2");
    EXPECT_EQ(messages[0].p2, "4");
    EXPECT_EQ(animhandler.queueCount, 0);
    EXPECT_EQ(placeChipValue(2) + placeChipValue(10), 5);
}

TEST_F(ChipAnimator, ALandingOnAFullStackIsExchangedNeverLost) {
    struct Row {
        int type;
        std::array<int, 5> after; // the pot's stacks after landing
    };
    // A 170th chip makes the pot change some into another type at equal value. 170 ones become 165
    // ones and a 5; 170 tens become 165 tens and two 25s. The 100s have no larger chip to go to,
    // so one of them is broken into four 25s.
    const Row rows[] = {
        {0, {165, 1, 0, 0, 0}}, {1, {0, 168, 1, 0, 0}}, {2, {0, 0, 165, 2, 0}},
        {3, {0, 0, 0, 166, 1}}, {4, {0, 0, 0, 4, 169}},
    };
    for (const Row& r : rows) {
        SetUp();
        addChips(10, r.type, kStackCapacity, -1);
        addChips(2, r.type, 1, -1);
        const int total = placeChipValue(2) + placeChipValue(10);
        animhandler.QueueTransfer(2, 10, chipValue(r.type), 1, 4, 1);
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(lying(10), r.after) << "type " << r.type;
        EXPECT_EQ(placeChipValue(2) + placeChipValue(10), total);
    }
    // Nowhere to go: a marker stays at its source.
    SetUp();
    // Markers cannot be exchanged. The table must still come to rest, with the marker kept at its
    // source and an error logged.
    addChips(10, kChipTypeMarker, kStackCapacity, -1);
    addChips(2, kChipTypeMarker, 1, -1);
    animhandler.QueueTransfer(2, 10, kMarkerAmount, 1, 4, 1);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(chipPlaces[2].stacks[kChipTypeMarker].count, 1);
    EXPECT_FALSE(errors.empty());
}

TEST_F(ChipAnimator, AChipForAFullStackWaitsWhileRoomIsComing) {
    give(10, {169, 169, 169, 169, 169}); // no chip of the pot can be changed into another
    give(3, {1, 0, 0, 0, 0});
    animhandler.QueueTransfer(3, 10, 1, 1, 4, 1);
    // This entry is the room the other chip waits for. The pot's 1 leaves, the one from seat 3
    // takes its place, and the stack is back at 169 without an error.
    animhandler.QueueTransfer(10, 2, 1, 1, 4, 1);
    animhandler.Process();
    ASSERT_EQ(animhandler.flightCount, 2);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(placeChipValue(2), 1);
    EXPECT_EQ(placeChipValue(3), 0) << "it landed once the pot's chip had left";
    expectDense(10, 0, 169);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ChipAnimator, CompactionTakesFlightsAlong) {
    give(2, {3, 0, 0, 0, 0});
    give(10, {2, 0, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 1, 1, 4, 1);
    animhandler.Process(); // slot 2 of seat 2 flies to slot 2 of the pot
    // Chips below it left meanwhile.
    chipPlaces[2].stacks[0].chips[0].state = csGone;
    // The gap and its count are set together, the way a landing leaves them behind.
    chipPlaces[2].departed = 1;
    chipPlaces[10].stacks[0].chips[1].state = csGone;
    chipPlaces[10].departed = 1;
    compactChipStacks();
    // One chip below the flying one is gone at each end, so both slots drop from 2 to 1. The chip
    // keeps number 0 as its flight; flights count from 0, unlike the queue.
    const tChipFlight& f = animhandler.flights[0];
    EXPECT_EQ(f.fromSlot, 1);
    EXPECT_EQ(f.toSlot, 1);
    EXPECT_EQ(chipPlaces[2].stacks[0].chips[1].flight, 0);
    ASSERT_TRUE(runUntilIdle());
    expectDense(2, 0, 1);
    expectDense(10, 0, 2);
}

TEST_F(ChipAnimator, ResetLandsChipsInTheAir) {
    give(2, {0, 2, 0, 0, 0});
    animhandler.QueueTransfer(2, 10, 5, 1, 4, 1);
    animhandler.Process();
    animhandler.QueueTransfer(2, 10, 5, 1, 4, 1);
    animhandler.hoverId = 12;
    animhandler.busy = true;
    // The first 5 is in the air and the second only queued. Reset puts the flying one down in the
    // pot and discards the other entry, so each place ends with one 5 and no value is lost.
    animhandler.Reset();
    EXPECT_EQ(animhandler.flightCount, 0);
    EXPECT_EQ(animhandler.queueCount, 0);
    EXPECT_EQ(animhandler.hoverId, 0);
    EXPECT_FALSE(animhandler.busy);
    compactChipStacks();
    EXPECT_EQ(lying(10), (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(lying(2), (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(chipPlaces[10].stacks[1].incoming, 0);
    EXPECT_TRUE(animhandler.Process());
}

TEST_F(ChipAnimator, SavedQueueIsOutsideInput) {
    for (int amount : {1, 5, 10}) animhandler.QueueTransfer(2, 10, amount, 1, 4, 1);
    std::array<tChipTransfer, 11> saved{};
    EXPECT_EQ(animhandler.snapshotQueue(saved), 3);
    EXPECT_EQ(saved[0].amount, 1) << "the oldest first";

    saved[3] = tChipTransfer{0, 10, 5, 1, 4, 1}; // no such place
    saved[4] = tChipTransfer{2, 11, 5, 1, 4, 1};
    saved[5] = tChipTransfer{2, 10, 0, 1, 4, 1};   // nothing to move
    saved[6] = tChipTransfer{9, 3, -111, 1, 4, 1}; // a marker
    // Places run from 1 to 10, so 0 and 11 are dropped, as is the amount 0. Three good entries and
    // the marker remain, closed up so that saved[6] becomes queue[4].
    animhandler.restoreQueue(saved, 7);
    EXPECT_EQ(animhandler.queueCount, 4);
    EXPECT_EQ(animhandler.queue[4].amount, -111);
    // The count is cut to the 11 entries of the array. The four blank ones at its end are dropped
    // like any other invalid entry, which leaves 4 again. A restore replaces the queue and does
    // not add to it.
    animhandler.restoreQueue(saved, 5000);
    EXPECT_EQ(animhandler.queueCount, 4) << "never more than the entries stored";
    animhandler.restoreQueue(saved, -3);
    EXPECT_EQ(animhandler.queueCount, 0);
}

TEST_F(ChipAnimator, HandWaitsUntilEveryLabelWasShownLongEnough) {
    struct Row {
        int speed;
        bool beta, autoplay;
        int display;
        float timer;
        bool idle;
    };
    // The rows sit in pairs around each limit: 0.8 at speeds 1 and 4, 0.62 at 5, 0.5 at 6 and 0.7
    // at 7, with the limit itself counting as long enough. Beta and autoplay let a label go much
    // sooner. A display value of 8 needs 1.0, and autoplay does not shorten that.
    const Row rows[] = {
        {4, false, false, 0, 0.79f, false}, {4, false, false, 0, 0.8f, true},  {1, false, false, 0, 0.8f, true},
        {5, false, false, 0, 0.61f, false}, {5, false, false, 0, 0.62f, true}, {6, false, false, 0, 0.49f, false},
        {6, false, false, 0, 0.5f, true},   {6, true, false, 0, 0.05f, true},  {7, false, false, 0, 0.69f, false},
        {7, false, false, 0, 0.7f, true},   {4, false, true, 0, 0.1f, true},   {4, false, false, 8, 0.95f, false},
        {4, false, true, 8, 0.95f, false},  {4, false, false, 8, 1.0f, true},
    };
    for (const Row& r : rows) {
        envparam.gameSpeed = r.speed;
        // The flag is captured by value, since the function stays installed after the row is gone.
        uiServices.beta = [b = r.beta] { return b; };
        autoplay = r.autoplay;
        showLabel(3, r.timer);
        gs.seats[3].anzeige = r.display;
        EXPECT_EQ(animhandler.Process(), r.idle) << "row " << (&r - rows);
    }
    gs.seats[3].ansage = "";
    gs.seats[3].ansagetimer = 0;
    EXPECT_TRUE(animhandler.Process()) << "a label that is not showing does not count";
}

TEST_F(ChipAnimator, TickAdvancesLabelsAndTheHudAngle) {
    envparam.gameSpeed = 4;
    showLabel(2, 0);
    gs.tischwinkel = 350;
    plat::advanceManualClock(1000); // capped at 300 ms: m = 0.05
    animhandler.Tick();
    // Capped at 300 ms, the step m is 300 / 6000 = 0.05. The label gains 16 m = 0.8 and the angle
    // 150 m = 7.5 degrees.
    EXPECT_NEAR(gs.seats[2].ansagetimer, 0.05f * 16, 1e-5);
    EXPECT_NEAR(gs.tischwinkel, 357.5f, 1e-4);
    gs.seats[1].status = ssFolded; // the human is out of the hand: labels run at the game's tempo
    gs.tempo = 3;
    // 50 ms is m = 0.0083, which at tempo 1 adds 0.133 to the label.
    plat::advanceManualClock(50);
    animhandler.Tick();
    EXPECT_TRUE(gs.seats[2].ansage.empty()) << "0.8 + 2.8 x 0.133: shown long enough (0.933 at tempo 1)";
    plat::advanceManualClock(300);
    animhandler.Tick();
    // The angle stands at 358.75 after the 50 ms and would reach 366.25. It is set to 0 and does
    // not keep the 6.25 beyond the full turn.
    EXPECT_EQ(gs.tischwinkel, 0) << "wraps above 360";
}
