#include "engine/poker_counter.h"

#include "engine/poker_simulator.h"
#include "engine/seat_rules.h"

TPokerCounter pokc;

void TPokerCounter::AddPoints(std::int32_t seat, std::int32_t n) { points[seat] += n; }

// From the flop on the other tables of a tournament may play a hand meanwhile.
void TPokerCounter::CountHoleCards(std::int32_t street) {
    if (street > 1 && pk_isTournament()) poksim.PlayRound(false);
}
