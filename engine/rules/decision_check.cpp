/*
 * Judges a requested action against the seat's chips, the bet to match and the seat's flags,
 * without changing the game state. pk_checkDecision works out the amount to call and leaves raises
 * to checkRaise; a call or raise beyond the chips becomes an all-in where the seat may go all-in,
 * and is refused otherwise.
 */
#include "engine/rules/decision_check.h"

#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/poker_table.h"

namespace {

TDecisionVerdict accept(std::int16_t code) { return {true, code, false}; }
TDecisionVerdict refuse() { return {}; }

TDecisionVerdict allInIfAllowed(const TPokerSeat& s) { return s.kannallin ? accept(paAllIn) : refuse(); }

// A raise by `raise` on top of the amount to call; one that needs more chips than the seat has
// is its all-in.
TDecisionVerdict checkRaise(const TPokerSeat& s, int chips, int toCall, int raise) {
    // Tested before the minimum, so a short stack is not told its raise is too small: with 50
    // chips, 30 to call and a raise of 40, 70 exceeds 50.
    if (toCall + raise > chips) return allInIfAllowed(s);
    if (raise < gs.minerhoehung) return {false, 0, true};
    if (raise > gs.maxeinsatz || !s.kannerhoehen) return refuse();
    return accept(paRaise);
}

} // namespace

TDecisionVerdict pk_checkDecision(int seat, std::int16_t code, std::int16_t value) {
    const TPokerSeat& s = gs.seats[seat];
    const int chips = seatChips(seat);
    const int toCall = gs.einsatz - s.impot;
    switch (code) {
    case paFold:
        return accept(paFold);
    case paCheck:
        return toCall <= 0 ? accept(paCheck) : refuse();
    case paCall:
        return toCall > chips ? allInIfAllowed(s) : accept(paCall);
    case paRaise:
        return checkRaise(s, chips, toCall, value);
    case paAllIn:
        return allInIfAllowed(s);
    default:
        return refuse();
    }
}
