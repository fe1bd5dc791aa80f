// The seat under the mouse, found without picking: the cursor is mapped into a coarse grid of
// the window and compared with a table of seat anchors for the number of seats. One test finds
// the other players' name labels, the other the seat whose best hand lights up. The head-up
// panel's fade carriers, which the chip pass switches from these tests, give the alphas of the
// seat labels and of the best-hand highlight. All of them work on the scene's form (scene/scene_form.h); without one
// nothing is hit and nothing is switched.
#pragma once

#include "platform/display.h"

#include <cstdint>
#include <optional>

// A cell of the mouse grid: gx runs 0..64 across the window, gy 0..about 45 down it.
struct TSeatGridCell {
    std::int16_t gx, gy;
};

// The grid cell of a cursor (screen pixels) over the form's outer bounds; none while the form
// has no size.
std::optional<TSeatGridCell> seatGridCell(plat::Point cursor, int left, int top, int width, int height);
// The seat 2..seats whose name label lies at the cell, 0 for none; overlaps go to the higher seat.
int opponentSeatAt(TSeatGridCell cell, int seats);
// The playing seat 1..seats at the cell (seat 1 has the wider reach), 0 for none.
int playingSeatAt(TSeatGridCell cell, int seats);

// The last seat hitSeat found under the mouse; a miss leaves it. 0 at start.
extern std::int32_t hoveredSeat;

// The other player's seat under the operating system's cursor, 0 for none.
int hitOpponentSeat();
// The seat under the cursor (stored in hoveredSeat when one is hit), or with useCache the stored
// one. While the tutorial marks a seat, that seat, without storing it.
int hitSeat(bool useCache);

// Alpha 0..1 of a seat's name label (seats 2..8; every other number 1).
float seatLabelAlpha(int seat);
// Alpha 0..1 of a seat's panel (seats 1..8; the bank, the pot and the board 1); in a network
// game 0 unless the message dialog is shown.
float seatPanelAlpha(int seat);
// How strongly the card in a slot (from 1) of a seat pile or the board pile (12) lights up as
// part of the best hand of the seat under the mouse.
float seatHighlight(int pile, int slot);

// Step 1 of the chip pass: the label and panel carriers of every seat shown or hidden from the
// two hit tests (and the tutorial's marked seats), so that the framework fades them.
void switchSeatCarriers();
