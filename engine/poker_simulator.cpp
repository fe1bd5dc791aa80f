#include "engine/poker_simulator.h"

TPokerSimulator poksim;

// The simulated tables are not played yet: the field is the real table alone.
void TPokerSimulator::SetupTables(std::int32_t /*lastTable*/, std::int32_t /*perTable*/) {}
void TPokerSimulator::PlayRound(bool /*full*/) {}
std::int32_t TPokerSimulator::ActiveTables() const { return 1; }
std::int32_t TPokerSimulator::PlaceOfPlayer(std::int32_t /*seat*/) const { return 0; }
void TPokerSimulator::RecordChipChange(std::int32_t /*change*/) {}
