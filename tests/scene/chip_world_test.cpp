// Set-up of places, the bank's assortment, adding chips and the counts and values read by the game.
#include "chip_fixture.h"

#include <algorithm>

using ChipWorld = ChipTest;

TEST(BankAssortment, ChipsByStartCapitalAndSeats) {
    struct Row {
        int capital, seats;
        std::array<int, 5> chips;
    };
    // For 100 with 6 seats the chips are worth 117 + 580 + 290 + 500 + 500 = 1987, well over the
    // 600 handed out. The largest stack, 163 chips, still fits the capacity of 169 that
    // AddChipsAtAndPastCapacity relies on.
    const Row rows[] = {
        {100, 6, {117, 116, 29, 20, 5}},  {500, 8, {163, 138, 128, 100, 14}}, {75, 8, {91, 90, 26, 18, 4}},
        {200, 8, {136, 129, 111, 21, 6}}, {200, 2, {64, 57, 39, 9, 6}},       {500, 2, {53, 42, 62, 40, 14}},
    };
    for (const Row& r : rows) {
        const std::array<int, 5> chips = bankAssortment(r.capital, r.seats);
        EXPECT_EQ(chips, r.chips) << r.capital << " with " << r.seats;
        int value = 0;
        for (int t = 0; t <= 4; ++t) value += chips[static_cast<std::size_t>(t)] * chipValue(t);
        EXPECT_GT(value, r.capital * r.seats) << "the bank covers every start capital";
        EXPECT_LE(*std::max_element(chips.begin(), chips.end()), kStackCapacity);
    }
}

TEST_F(ChipWorld, BankSetUpHoldsMarkersAndAssortment) {
    gs.startkapital = 100;
    setSeats(6);
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    const tChipPlace& bank = chipPlaces[kChipPlaceBank];
    EXPECT_EQ(bank.kind, pkBank);
    const int counts[] = {117, 116, 29, 20, 5};
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(bank.stacks[t].count, counts[t]) << "type " << t;
    const tChipStack& markers = bank.stacks[kChipTypeMarker];
    ASSERT_EQ(markers.count, 3);
    // A marker's slot is not its value: slot 1 holds value 2 and slot 2 holds value 1. Code
    // looking for a marker has to compare values.
    EXPECT_EQ(markers.chips[0].value, 0); // dealer
    EXPECT_EQ(markers.chips[1].value, 2); // small blind
    EXPECT_EQ(markers.chips[2].value, 1); // big blind
    EXPECT_FLOAT_EQ(markers.chips[0].brightness, 1.0f);

    // With true as the second argument the place is set up empty, which also removes chips and
    // markers from an earlier set-up.
    initPlaceChips(kChipPlaceBank, true, kChipTypeMarker);
    for (const tChipStack& stack : chipPlaces[kChipPlaceBank].stacks) EXPECT_EQ(stack.count, 0);
}

TEST_F(ChipWorld, SmallStacksStandInVariedOrderOutsideTheTutorial) {
    auto columns = [] {
        std::vector<std::pair<float, float>> poses;
        for (int t = 0; t <= 3; ++t)
            poses.push_back({chipPlaces[2].stacks[t].colPose[0].x, chipPlaces[2].stacks[t].colPose[0].y});
        return poses;
    };
    gs.tutorial = true;
    initPlaceChips(2, true, 4);
    // The tutorial keeps a fixed order, which serves as the reference for the runs below. Type 4
    // is left out because only the four small stacks are compared.
    const auto ordered = columns();
    gs.tutorial = false;
    bool varied = false;
    // A single run may come out in the reference order by chance, so one differing run out of
    // twenty is enough. Sorting both lists then shows that no position was invented or lost.
    for (int run = 0; run < 20; ++run) {
        initPlaceChips(2, true, 4);
        auto swapped = columns();
        varied = varied || swapped != ordered;
        auto a = ordered, b = swapped;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "only positions are exchanged";
    }
    EXPECT_TRUE(varied);
}

TEST_F(ChipWorld, AddChipsAtAndPastCapacity) {
    struct Row {
        int before, n, slot, after;
    };
    // An addition that does not fit is refused whole, never cut to fit: 168 + 2 stays 168, and 170
    // into an empty stack leaves 0. A given slot is where the topmost new chip goes, and the count
    // rises to slot + 1, so 168 is the last usable slot. Three chips topped at slot 1 would reach
    // below slot 0, and the count stays 5. Zero or negative numbers change nothing.
    const Row rows[] = {
        {169, 1, -1, 169}, {168, 1, -1, 169}, {168, 2, -1, 168}, {0, 169, -1, 169}, {0, 170, -1, 0},
        {5, 1, 168, 169},  {5, 1, 169, 5},    {5, 3, 1, 5},      {5, 0, -1, 5},     {5, -4, -1, 5},
    };
    for (const Row& r : rows) {
        initPlaceChips(3, true, 4);
        addChips(3, 1, r.before, -1);
        addChips(3, 1, r.n, r.slot);
        EXPECT_EQ(chipPlaces[3].stacks[1].count, r.after) << r.before << " + " << r.n << " at " << r.slot;
    }
}

TEST_F(ChipWorld, AddChipsAboveTheTopLeavesPlaceholders) {
    addChips(10, 2, 2, -1);
    addChips(10, 2, 2, 6); // fills slots 5 and 6
    const tChipStack& stack = chipPlaces[10].stacks[2];
    ASSERT_EQ(stack.count, 7);
    const tChipState states[] = {csInStack,     csInStack, csPlaceholder, csPlaceholder,
                                 csPlaceholder, csInStack, csInStack};
    for (int s = 0; s < 7; ++s) EXPECT_EQ(stack.chips[s].state, states[s]) << "slot " << s;
    // Seven slots of 10 make 70, although only four of them hold chips. Anyone summing a place's
    // value this way counts the gaps too.
    EXPECT_EQ(placeChipValue(10), 70) << "slots in use count, placeholders included";
    addChips(10, 2, 1, 3); // a slot inside the stack is overwritten
    EXPECT_EQ(stack.chips[3].state, csInStack);
    EXPECT_EQ(stack.count, 7);
}

TEST_F(ChipWorld, NewChipsAreRecordsOfTheirSlot) {
    addChips(4, 3, 3, -1);
    for (int s = 0; s < 3; ++s) {
        const tChip& chip = chipPlaces[4].stacks[3].chips[s];
        EXPECT_EQ(chip.index, s);
        EXPECT_EQ(chip.value, 25);
        EXPECT_EQ(chip.place, 4);
        EXPECT_EQ(chip.type, 3);
        EXPECT_EQ(chip.stackType, 3);
        EXPECT_EQ(chip.state, csInStack);
        EXPECT_EQ(chip.flight, -1);
        EXPECT_GE(chip.brightness, 0.8f);
        EXPECT_LT(chip.brightness, 1.0f);
    }
    // With the lowest effects the brightness is a fixed 0.95 instead of one varying from 0.8 to
    // below 1.
    lowestEffects = true;
    addChips(4, 0, 1, -1);
    EXPECT_FLOAT_EQ(chipPlaces[4].stacks[0].chips[0].brightness, 0.95f);
}

TEST_F(ChipWorld, ColumnOfAChip) {
    setSeats(6);
    struct Row {
        int place, type, index;
        bool nextSeated;
        int column;
    };
    // A seat's column holds 66 chips, and 33 in the pot, the bank and for hundreds: index 131 is
    // still column 1, 132 is column 2. Hundreds at seat 3 go on past 66 in column 1 while the next
    // seat is taken, and use column 2 only when it is free. Seats 1 and 6 use column 2 even with
    // the neighbour seated.
    const Row rows[] = {
        {2, 0, 65, true, 0},  {2, 0, 66, true, 1},  {2, 3, 131, true, 1}, {2, 3, 132, true, 2}, {2, 6, 66, true, 1},
        {10, 0, 32, true, 0}, {10, 0, 33, true, 1}, {9, 1, 66, true, 2},  {3, 4, 32, true, 0},  {3, 4, 33, true, 1},
        {3, 4, 70, true, 1},  {3, 4, 70, false, 2}, {1, 4, 70, true, 2},  {6, 4, 70, true, 2},
    };
    for (const Row& r : rows) {
        // Places 9 and 10 would index seats 10 and 11, so they fall back to seat 8. The status is
        // put back after each row, or an empty seat would affect later ones.
        gs.seats[r.place + 1 <= 8 ? r.place + 1 : 8].status = r.nextSeated ? 1 : 0;
        EXPECT_EQ(stackColumn(r.place, r.type, r.index), r.column)
            << "place " << r.place << " type " << r.type << " index " << r.index;
        gs.seats[r.place + 1 <= 8 ? r.place + 1 : 8].status = 1;
    }
    addChips(2, 0, 70, -1);
    EXPECT_EQ(stackColumn(2, 0, -1), 1) << "the top chip, index 69";
}

TEST_F(ChipWorld, ValueCountsEveryChipOfTheFiveTypes) {
    give(3, {3, 2, 1, 1, 2});
    addChips(3, kChipTypeMarker, 2, -1);
    // The two markers add nothing. Asked for no type, chipsOfType returns the value of the place
    // rather than a number of chips.
    EXPECT_EQ(placeChipValue(3), 3 + 10 + 10 + 25 + 200);
    EXPECT_EQ(chipsOfType(3, kChipTypeNone), 248);
}

TEST_F(ChipWorld, ChipsQueuedAwayNoLongerCount) {
    give(2, {0, 0, 4, 0, 0});
    // The fourth argument tells a single chip, 1, from an amount still to be split, 0. Only the
    // three single chips are taken off, 4 - 3 = 1, while the stacks still hold all four, worth 40.
    for (int i = 0; i < 3; ++i) animhandler.QueueTransfer(2, 10, 10, 1, 4, 1);
    animhandler.QueueTransfer(2, 10, 10, 0, 1, 1); // a whole amount is not a chip yet
    EXPECT_EQ(chipsOfType(2, 2), 1);
    EXPECT_EQ(placeChipValue(2), 40) << "the value follows the stacks, not the queue";

    give(5, {2, 0, 0, 1, 0});
    animhandler.QueueTransfer(5, 10, 25, 1, 4, 1);
    EXPECT_EQ(chipsOfType(5, kChipTypeNone), 2);
}

TEST_F(ChipWorld, LargerTypesPresent) {
    give(2, {3, 3, 0, 0, 0});
    // Only types above the given one count: the 1s and 5s lying there do not make this true for
    // type 1, and nothing is above type 4.
    EXPECT_FALSE(otherTypesPresent(2, 1));
    EXPECT_TRUE(otherTypesPresent(2, 0));
    addChips(2, 2, 1, -1);
    EXPECT_TRUE(otherTypesPresent(2, 1));
    EXPECT_FALSE(otherTypesPresent(2, 4));
}

TEST_F(ChipWorld, PotPaysEveryPayOutLargestChipFirst) {
    struct PayOut {
        int seat, amount;
        bool refund; // a folded seat gets back a stake nobody could win
    };
    struct Row {
        const char* what;
        std::array<int, 5> pot;
        std::vector<PayOut> payOuts;
        bool payable;
    };
    // Each pay-out needs exact chips, so enough value in the pot is not sufficient. For 30 the 25
    // goes first and the 5 left cannot be made from a 10. In the last row the pot is worth 7 + 20
    // + 60 = 87, exactly 9 + 78, but the three refunds alone need nine 1s and there are seven.
    const Row rows[] = {
        {"one 100", {0, 0, 0, 0, 1}, {{2, 100, false}}, true},
        {"no change for 99", {0, 0, 0, 0, 1}, {{2, 99, false}}, false},
        {"two 50s", {0, 0, 0, 4, 0}, {{2, 50, false}, {3, 50, false}}, true},
        {"one 25 short", {0, 0, 0, 3, 0}, {{2, 50, false}, {3, 50, false}}, false},
        {"the last queued is served first", {1, 1, 1, 0, 0}, {{1, 6, false}, {4, 10, false}}, true},
        {"no 5 for 30", {0, 0, 1, 1, 0}, {{3, 30, false}}, false},
        {"nothing to pay", {0, 0, 0, 0, 0}, {}, true},
        {"a refund the pot's chips pay", {3, 0, 1, 0, 0}, {{1, 3, true}, {3, 10, false}}, true},
        {"refunds of 3 need nine 1s",
         {7, 4, 6, 0, 0},
         {{1, 3, true}, {2, 3, true}, {5, 3, true}, {7, 78, false}},
         false},
    };
    setSeats(8);
    for (const Row& r : rows) {
        initPlaceChips(10, true, 4);
        give(10, r.pot);
        // Seats are reset for each row, since a win left from the row before would be demanded
        // from this pot as well.
        for (TPokerSeat& s : gs.seats) {
            s.status = ssPlaying;
            s.gewinner = 0;
            s.gewinn = 0;
        }
        for (const PayOut& p : r.payOuts) {
            gs.seats[p.seat].status = p.refund ? ssFolded : ssPlaying;
            gs.seats[p.seat].gewinner = p.refund ? 0 : 1;
            gs.seats[p.seat].gewinn = p.amount;
        }
        EXPECT_EQ(potPayoutPossible(), r.payable) << r.what;
    }
}

TEST_F(ChipWorld, MarkerPlaceFindsLyingMarkers) {
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    EXPECT_EQ(markerPlace(1), kChipPlaceBank);
    // The value is written before the chip is added: adding a marker raises the count and leaves
    // the value in the slot, by which markerPlace then finds it. The bank's own big blind is
    // marked gone so that it no longer matches. A value that no marker carries gives 0, which is
    // not a place.
    chipPlaces[4].stacks[kChipTypeMarker].chips[0].value = 1;
    addChips(4, kChipTypeMarker, 1, -1);
    chipPlaces[kChipPlaceBank].stacks[kChipTypeMarker].chips[2].state = csGone;
    EXPECT_EQ(markerPlace(1), 4);
    EXPECT_EQ(markerPlace(0), kChipPlaceBank);
    EXPECT_EQ(markerPlace(7), 0);
}

TEST_F(ChipWorld, CutStackKeepsFlyingChips) {
    addChips(9, 0, 150, -1);
    chipPlaces[9].stacks[0].chips[130].state = csFlying;
    cutStack(9, 0, 120);
    // The cut stops just above the highest flying chip, at 130 + 1, so that its slot stays within
    // the count until it has landed. The same call then reaches 120.
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 131);
    chipPlaces[9].stacks[0].chips[130].state = csInStack;
    cutStack(9, 0, 120);
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 120);
    cutStack(9, 0, 140);
    EXPECT_EQ(chipPlaces[9].stacks[0].count, 120) << "never raises a count";
}

TEST_F(ChipWorld, ClearEmptiesEveryStackAndPile) {
    for (int pile = 1; pile <= 11; ++pile) spi[pile].anz = 2;
    give(1, {1, 1, 1, 1, 1});
    // The bank is filled last so that the markers are covered too, not just the five chip types
    // given to seat 1.
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    clearChipsAndHands();
    for (int place = 1; place <= kChipPlaceCount; ++place)
        for (const tChipStack& stack : chipPlaces[place].stacks) EXPECT_EQ(stack.count, 0);
    for (int pile = 1; pile <= 10; ++pile) EXPECT_EQ(spi[pile].anz, 0) << "pile " << pile;
    EXPECT_EQ(spi[11].anz, 2) << "only the piles of the ten places";
}
