// The pro level's rank weighting of the cards it assumes in a rival's hand, by street (2 flop,
// 3 turn, 4 river) and rank code 1..13: the factors the match statistics object (pokc) holds.
#pragma once

#include <cstdint>

// 1.0 for a street or rank code outside the table.
double rivalRankFactor(int street, std::uint8_t rank);
