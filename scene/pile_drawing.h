// Pile drawing: every card that lies in a pile, the table piles (deck, board and the other
// table piles) and the seats' hands. For each card it chooses the surfaces drawn in the
// current render pass and the face's texture (card_surfaces.h), the order of the cards, the
// pose of hands turned up at the showdown, and the selection name; drawCard draws each surface.
#pragma once

#include "scene/card_drawing.h"

#include <cstdint>
#include <functional>

// The selection name of the card about to be drawn; drawCard loads it while picking.
extern std::int32_t currentPickName;

// What a card's pick name is: 100 + slot for the human's hand, 2200, 2400 and 2600 + slot for
// the deck, the board and pile 13 (slot 1's name from slot 200 on), 0 for every other card: the
// other seats' and piles' names would be decoded as cards of the hand or of pile 13.
std::int32_t cardPickName(int pile, int slot);

// The offsets a turned-up hand adds to a slot's pose at share A of its slide (1 once it lies
// open), with the bend taper replaced; the tutorial's open view fans the hand out by slot.
struct TTurnUpOffset {
    float x, y, z, bend, taper, angleX, angleY, angleZ;
};
TTurnUpOffset turnUpOffset(int slot, float share, bool tutorialFan);

// drawPiles (scene/frame_pass_entries.h) walks the piles in the pass named by renderPassKind
// into drawCard; this walk hands every surface to `draw` instead.
void drawPilesWith(const std::function<void(const TCardDraw&)>& draw);
