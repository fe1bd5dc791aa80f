// Money is never lost or made: random legal transfers between seats, pot and bank, exchanges with
// the bank in between; at rest the seats and the pot hold what they held plus the bank's payments.
#include "chip_fixture.h"

#include <random>

using ChipMoney = ChipTest;

namespace {

int tableMoney(int seats) {
    int total = placeChipValue(kChipPlacePot);
    for (int seat = 1; seat <= seats; ++seat) total += placeChipValue(seat);
    return total;
}

bool settle() {
    for (int i = 0; i < 20000; ++i) {
        const bool idle = animhandler.Process();
        if (idle) return true;
        plat::advanceManualClock(100);
        animhandler.Tick();
        compactChipStacks();
    }
    return false;
}

// At rest every slot in use holds a lying chip (a seat's markers may keep placeholders).
void expectAtRest(int run) {
    for (int place = 1; place <= kChipPlaceCount; ++place)
        for (int type = 0; type <= 4; ++type) {
            const tChipStack& stack = chipPlaces[place].stacks[type];
            ASSERT_LE(stack.count, kStackCapacity);
            ASSERT_EQ(stack.incoming, 0) << "run " << run;
            for (int s = 0; s < stack.count; ++s)
                ASSERT_EQ(stack.chips[s].state, csInStack) << "run " << run << " place " << place << " type " << type;
        }
    ASSERT_EQ(animhandler.flightCount, 0);
}

} // namespace

TEST_F(ChipMoney, NeverLostNorMadeAndNoStackOverflows) {
    std::mt19937 rng(20261215);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 3000; ++run) {
        SetUp();
        const int seats = pick(2, 8);
        setSeats(seats);
        gs.bankanimation = pick(0, 1) == 1;
        gs.chipsatz = pick(0, 1) == 1;
        autoplay = pick(0, 9) == 0;
        envparam.flightSpeed = pick(5, 44);
        gs.startkapital = 100;
        initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
        for (int place = 1; place <= seats; ++place) {
            const bool crowded = pick(0, 19) == 0; // now and then a stack near its capacity
            give(place, {crowded ? pick(150, 169) : pick(0, 30), pick(0, 20), pick(0, 12), pick(0, 8), pick(0, 3)});
        }
        give(kChipPlacePot, {pick(0, 10), pick(0, 5), pick(0, 5), pick(0, 2), pick(0, 1)});
        int expected = tableMoney(seats);

        // Now and then the start capital first: the bank pays every seat at once, small chips first.
        if (pick(0, 3) == 0) {
            gs.phase = 2;
            for (int seat = 1; seat <= seats; ++seat)
                if (animhandler.QueueTransfer(kChipPlaceBank, seat, gs.startkapital, 0, 0, 1))
                    expected += gs.startkapital;
            ASSERT_TRUE(settle()) << "run " << run;
        }
        gs.phase = 4;

        // Then as the hand moves money: the bank pays small chips first, every other payment is
        // whole amounts largest chips first or single chips the place still has.
        const int transfers = pick(1, 12);
        for (int k = 0; k < transfers; ++k) {
            int from = pick(1, seats + 2), to = pick(1, seats + 1);
            if (from == seats + 1) from = kChipPlacePot;
            if (from == seats + 2) from = kChipPlaceBank;
            if (to == seats + 1) to = kChipPlacePot;
            if (from == to) continue;
            if (from == kChipPlaceBank) {
                const int amount = pick(1, 500);
                if (animhandler.QueueTransfer(from, to, amount, 0, 0, 1)) expected += amount;
                continue;
            }
            const int value = placeChipValue(from);
            const int type = pick(0, 4);
            if (pick(0, 4) == 0 && chipsOfType(from, type) > 0)
                animhandler.QueueTransfer(from, to, chipValue(type), 1, 4, 1);
            else if (value > 0)
                animhandler.QueueTransfer(from, to, pick(1, value), 0, 1, 1);
            if (pick(0, 2) == 0) {
                ASSERT_TRUE(settle()) << "run " << run;
                // The hand changes chips at rest and waits until the change is done.
                if (animhandler.NeedsExchange()) animhandler.ExchangeStacks();
                if (pick(0, 3) == 0) animhandler.ExchangeAtPot();
                ASSERT_TRUE(settle()) << "run " << run;
            }
        }
        ASSERT_TRUE(settle()) << "run " << run;
        expectAtRest(run);
        ASSERT_EQ(tableMoney(seats), expected) << "run " << run;
    }
}
