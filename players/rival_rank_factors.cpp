#include "players/rival_rank_factors.h"

double rivalRankFactor(int street, std::uint8_t rank) {
    // Rank codes 1..13: Seven, Eight, Nine, Jack, Queen, King, Ten, Ace, Two .. Six. The values
    // are 32-bit floats of the decimals.
    static constexpr float kFactors[3][13] = {
        {0.92f, 1.03f, 1.08f, 1.18f, 1.23f, 1.28f, 1.13f, 1.38f, 0.62f, 0.72f, 0.77f, 0.82f, 0.87f},
        {0.93f, 0.99f, 1.08f, 1.23f, 1.26f, 1.32f, 1.16f, 1.41f, 0.58f, 0.66f, 0.73f, 0.76f, 0.89f},
        {0.89f, 0.99f, 1.11f, 1.25f, 1.29f, 1.36f, 1.21f, 1.49f, 0.50f, 0.61f, 0.72f, 0.77f, 0.85f},
    };
    if (street < 2 || street > 4 || rank < 1 || rank > 13) return 1.0;
    return kFactors[street - 2][rank - 1];
}
