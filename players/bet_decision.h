// The betting decision of a computer seat: what decideBet, decidePreflop and decideByRules
// produce, and the amounts they share.
#pragma once

#include <cstdint>

enum TBetAction : std::uint8_t {
    baRaise = 0, // bet or raise by the amount
    baCall = 1,  // a check when nothing is owed
    baCheck = 2,
    baFold = 3,
    baAllIn = 4,
};

enum TBetUnit : std::uint8_t {
    buBigBlinds = 1,
    buChips = 3,
};

struct tBetDecision {
    std::uint8_t action = baFold; // TBetAction
    std::uint8_t unit = 0;        // TBetUnit of the amount
    std::int32_t amount = 0;

    // Action 0 counts as a raise only with an amount and a unit; otherwise it is a call.
    bool isRaise() const { return action == baRaise && amount > 0 && unit != 0; }
    bool isCallOrCheck() const { return action == baCall || action == baCheck || (action == baRaise && !isRaise()); }
};

// The seat's chips cover what it owes plus `extra`.
bool canAfford(int player, int extra);
// Chips the seat owes: TCG.einsatz - its stake in this hand.
int amountToCall(int player);
// The minimum raise in whole big blinds, rounded up.
int minRaiseBB();
// The raise of a decision in chips (0 unless it is a raise in a known unit).
int raiseInChips(const tBetDecision& d);

// The whole decision of seat p: the pre-flop rules before the flop, afterwards the brain with
// the rules as fallback, then the rules common to all streets.
void decideBet(int p, tBetDecision& d);

// Grades 0..6 into actions: 0 fold (check when nothing is owed), 1 call, 2..5 raise 1, 2, 4
// or 10 big blinds (at least the minimum raise), 6 all-in. The pre-flop routine caps the
// minimum raise it accepts per grade (20, 8, 4, 2 big blinds).
void applyGrade(int p, int grade, bool capped, tBetDecision& d);
