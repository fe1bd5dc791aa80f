// Finds the card or chip stack under the mouse with an OpenGL selection pass. The pass runs only
// while the local human is asked for a decision that lets cards or stacks be clicked (poker never
// asks for one); otherwise picking only resets the projection and keeps its results.
#pragma once

#include <cstdint>

// Slot of the picked card of seat 1's hand (0 none) and the candidate of the previous pick.
extern std::int32_t pickedCard, pickedCardLast;
// The picked card of a table pile (11 deck, 12 board, 13) and its slot, with their values
// before the latest pick.
extern std::int32_t pickedTablePile, pickedTableSlot, pickedTablePilePrev, pickedTableSlotPrev;

// The pick names the drawing loads.
inline constexpr int kPickSeatStacks = 11;   // + chip type: seat 1's stacks 11..15
inline constexpr int kPickBankStacks = 21;   // + chip type: the bank's stacks 21..25
inline constexpr int kPickHandCards = 100;   // + slot: seat 1's cards, decoded up to 1999
inline constexpr int kPickTableCards = 2000; // the first name above the seat cards
inline constexpr int kPickPileCards = 200;   // pile x 200 + slot: piles 11..13, slot 1 from 200 on

// (x, y): the screen cursor minus the form's outer left and top, y downwards. Returns pickedCard.
int pickCard(int x, int y);

// What one selection pass found: the hover id for the chip animator (the name, 0 without a hit)
// and the candidates it decodes.
struct TPickResult {
    bool hit = false;
    std::int32_t hover = 0;
    std::int32_t card = 0;
    std::int32_t tablePile = 0, tableSlot = 0;
};
// Reads a selection buffer of `hits` records (4 words each; a negative count is an overflow
// and counts as one hit): the nearest record by its minimum depth, the first on ties.
TPickResult decodePickHits(const std::uint32_t* buffer, int words, int hits);

// Clears a pair of the results: 1 pickedCard and pickedCardLast, 2 the table pile and slot.
void clearPickedCards(int pair);
