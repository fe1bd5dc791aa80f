// [local] Used only inside the engine; the layers above do not include it.
// The steps of the hand by phase and move state, shared by the files of the hand flow.
#pragma once

#include "engine/rules/poker_table.h"

// A fresh start for the seat's label and win: no action yet, no announcement, no win, no blind.
void pk_clearSeatMarks(TPokerSeat& seat);

// Betting decisions of the seat to act that were refused in its current turn; cleared when the
// next seat is asked.
extern int refusalsThisTurn;

// kPhaseNewHand: a new hand starts from a clean table state.
void pk_stepResetHand();
// kPhaseStartCapital (first hand of a game): the start capital from the bank to the seats.
void pk_stepStartCapital();
// kPhaseSetUpHand: dealer, blinds and marker chips; the blinds into the pot; the hole cards.
void pk_stepSetUpHand();

// kPhaseStreets by TCG.zugstatus (StreetMove): ask the next seat, apply its decision, the next street.
void pk_stepRequestDecision();
void pk_stepApplyDecision();
void pk_stepStreet();
