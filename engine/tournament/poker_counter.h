// TPokerCounter (`pokc`): the score of the autoplay statistics mode, in which computer players
// play series of games against each other: matches (games) and rounds (hands) of the series,
// and each seat's placing points. It also holds the pro level's rank weighting factors, and its
// street hook lets the other tables of a tournament play while a hand runs.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <string>

// Weighting factors by street (2 flop, 3 turn, 4 river) and rank code 1..13.
using TRankWeights = plat::CArray<plat::CArray<float, 1, 13>, 2, 4>;

class TPokerCounter {
public:
    // The pro level's rank weighting factors the computer players read.
    static TRankWeights standardWeights();
    // A new series: both counters at 1, no points, the weighting factors set.
    void Init();
    bool LimitReached() const { return matches >= matchlimit; }
    void NextRound() { ++rounds; }
    void NextMatch() { ++matches; }
    void AddPoints(std::int32_t seat, std::int32_t n) { points[seat] += n; }
    // The score box; waits until it is confirmed.
    void ShowResult() const;
    // The score as the box shows it.
    std::string ResultText() const;
    // A street opens: 1 pre-flop, 2 flop, 3 turn, 4 river.
    void CountHoleCards(std::int32_t street);

    std::int32_t matchlimit = 0;               // matches per series
    std::int32_t rounds = 0;                   // hands counted in the series, from 1
    std::int32_t matches = 0;                  // games counted in the series, from 1
    plat::CArray<std::int32_t, 1, 8> points{}; // placing points per seat in the series
    TRankWeights weights = standardWeights();  // set before the first series too
};

extern TPokerCounter pokc;
