// Layout of the piles: where each pile stands at the table and each card in its pile.
#pragma once

#include "engine/piles.h"

// Sets the hand's layout pose by its pile number and the poses of its slots 1..anz, the fan
// computed for `count` cards.
void layoutHand(TSpieler& pile, int count);
