// The drawing that the frame passes call, each defined by its own module: the piles of cards,
// the chips and the seat labels. They read renderPassKind (engine/cards/pile_layout.h),
// reducedCardMesh, shadowSide and pickingActive (scene/frame_passes.h) to tell the passes
// apart.
#pragma once

#include <string>

// Every pile of cards in the pass renderPassKind names (0 normal, 1 selection, 2 shadow volumes,
// 3 reflection). The argument is always 0.
void drawPiles(int unused);
// The chip pass: layer 0 normal, 1 selection (with pick names), 2 shadow volumes, 3 reflection,
// 6 only the housekeeping of landed chips.
inline constexpr int kChipPickLayer = 1;
void drawChips(int layer);
// The labels, plates and bubbles of a place (1..8 seats, 9 bank, 10 pot).
void drawSeatHud(int place);
// The chat bubbles of a network game's seats, each at its seat's label.
void drawChatBubbles();
// A chat bubble at the current label frame.
void drawTextBubble(const std::string& text, int seat, float alpha);
// The modelview matrix := the label frame of a seat (variant 0 bubble, 1 action label, 77 plate).
void moveToSeatLabel(int seat, int variant);
// Shows or hides the top panels and writes the blinds text.
void drawBlindsCaption();
