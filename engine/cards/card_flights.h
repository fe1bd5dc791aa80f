// The animation step of the cards: every pile slide and every queued card flight advances by
// one step unit, so a flight at speed v lasts about 10 / v seconds at any frame rate. Landed
// cards take their place in the target pile and are entered in `doneCards`.
#pragma once

#include "engine/cards/piles.h"

// Progress unit of one step: 1 / (10 x frames per second); 100 under the autoplay switch, so
// that every flight lands within two steps. Without a measured frame rate (the first frames,
// or after a frame longer than a second) the unit of the last measured rate stays.
extern float cardstep;
// The step unit of the last measured frame rate.
extern float measuredStep;

// One animation step of the cards: the slides and flights of the seat piles with their copies
// and of the table piles (the scene's tableAnimationStep ticks the chips first). Allocates nothing.
void moveStep();

// Advances the slide of pile `pile` (1..20) and copies its poses to the pile's copy.
void slidePile(int pile);

// Starts a slide of the pile from its layout pose to `target`; `value` is kept with the slide.
void startPileSlide(const TPilePose& target, int pile, float value);

// Advances the flight of one slot's card and lands it at the end of its path.
void animateCard(TCardSlot& slot);
