#include "scene/table_animation.h"

#include "engine/cards/card_flights.h"
#include "scene/chip_animator.h"

void tableAnimationStep() {
    animhandler.Tick();
    moveStep();
}
