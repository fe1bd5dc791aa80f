// The set-up of a new game and of every next hand, the deck, leaving a table, and the table's
// scale and chip animator reset. Defined in engine/hand/new_hand.cpp and table_reload.cpp.
#pragma once

#include "engine/services/chip_services.h"

// Prepares the first hand of a new game (newGame) or the next hand; afterwards the hand starts
// at phase 0.
void pk_newGame(bool newGame);
// The 52 cards into the deck pile, shuffled.
void newDeck();
// Leaves the table (the player quits, or a network game ends).
void pk_leaveGame();
// The table-layout scale of the chips for the seat count and the chip set.
void pk_updateTableScale();
// Resets the chip animator and the environment options that a game fixes.
void pk_reloadTable();
// After a saved game was read: the seats laid out again without a deal, the chips restored,
// the seats' card orders kept.
void pk_relayAfterLoad(const tSavedChipCounts& chips);
// After a saved game was taken over: the rules dialog, the chip animator and its queued
// transfers, the hands, the game dialog and the captions as the saved game has them.
void pk_restoreTableAfterLoad();
