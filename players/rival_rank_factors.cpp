/*
 * Reads pokc's weight for a street and rank, or a neutral 1.0.
 */
#include "players/rival_rank_factors.h"

#include "engine/tournament/poker_counter.h"

double rivalRankFactor(int street, std::uint8_t rank) {
    if (street < 2 || street > 4 || rank < 1 || rank > 13) return 1.0;
    return pokc.weights[street][rank];
}
