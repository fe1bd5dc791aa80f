// TPokerCounter (`pokc`): the score of the autoplay statistics mode, and the street hook that
// lets the other tables of a tournament play while a hand runs. For now the placing points and
// the street hook only.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class TPokerCounter {
public:
    void AddPoints(std::int32_t seat, std::int32_t n);
    // A street opens: 1 pre-flop, 2 flop, 3 turn, 4 river.
    void CountHoleCards(std::int32_t street);

    plat::CArray<std::int32_t, 1, 8> points{}; // placing points per seat in the series
};

extern TPokerCounter pokc;
