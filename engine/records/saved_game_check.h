// [local] Used only inside the engine; the layers above do not include it.
// Checks of a saved game read from files: outside input. A saved game passes when every count,
// seat, pile, slot and text length in it is one this program could have written, so no later
// use of the loaded game reads outside an array.
#pragma once

#include "engine/game_object.h"
#include "engine/services/chip_services.h"

// The header and game state of `game` (as loaded into a copy of `cg`) and the chip block.
bool validSavedGame(const TCG& game, const tSavedChipCounts& chips);

// The chip queue: a count of 0..11 stored entries, each between chip places 1..10.
bool validSavedQueue(const TChipQueueImage& queue);
