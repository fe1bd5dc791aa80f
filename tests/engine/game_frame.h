// One frame of the game's frame step over the real table, as the main loop runs it: the landed
// cards handed back to the engine, the game tick, the clock moved on, one animation step and
// the chips compacted.
#pragma once

#include "engine/cards/card_moves.h"
#include "engine/cards/landed_cards.h"
#include "engine/game_object.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"
#include "scene/table_animation.h"

#include <cstdint>

inline void playGameFrame(std::uint32_t frameMs) {
    handBackLandedCards();
    cg.GameTick();
    plat::advanceManualClock(frameMs);
    tableAnimationStep();
    compactChipStacks();
}
