// The in-game dialog's helpers that the tutorial also calls.
#pragma once

// The seat labels of the seat panel: a seat's label shows unless the seat folded.
void updateGameButtons();
// The x and width of the four poker buttons of `ingamedi` by the poker terms.
void placePokerButtons();
