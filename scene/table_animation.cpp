/*
 * Runs the animation step, chips before cards, and builds a whole manual-clock frame around it in
 * a fixed order.
 */
#include "scene/table_animation.h"

#include "engine/cards/card_flights.h"
#include "engine/cards/landed_cards.h"
#include "engine/game_object.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"

void tableAnimationStep() {
    animhandler.Tick();
    moveStep();
}

void manualClockFrame(std::uint32_t frameMs, const std::function<void()>& tick) {
    handBackLandedCards();
    if (tick)
        tick();
    else
        cg.GameTick();
    // The tick above still runs at the old time; the animation step below runs at the new one.
    plat::advanceManualClock(frameMs);
    tableAnimationStep();
    compactChipStacks();
}
