// [local] Used only inside the engine; the layers above do not include it.
// Whether the decision offered for the seat to act may be applied, whoever sent it: a human
// button, a computer player or a network input. The seat's may-flags are those its turn began
// with (TPokerSeat.kannmitgehen / kannerhoehen / kannallin).
#pragma once

#include <cstdint>

struct TDecisionVerdict {
    bool accepted = false;
    std::int16_t code = 0;      // the action to apply: a call or raise beyond the chips becomes 101
    bool raiseTooSmall = false; // a raise below the minimum raise (message 18)
};

TDecisionVerdict pk_checkDecision(int seat, std::int16_t code, std::int16_t value);
