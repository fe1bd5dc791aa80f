// The end of a hand: the best hands, the pot and its side pots shared among the winners, the
// pot text, the announcer's comment, which hole cards are shown, and the hand's result.
// Defined in rules/hand_winners.cpp and side_pots.cpp, texts/pot_text.cpp, cards/face_up.cpp,
// hand/showdown_comment.cpp and hand/hand_result.cpp (under engine/).
#pragma once

#include "engine/cards/card_list.h"
#include "platform/checked_array.h"

#include <string>

// Per seat 1..8: may the seat still win (the settlement's eligible set).
using TSeatFlags = plat::CArray<bool, 1, 8>;

// The seat's hand pile cards followed by the board's cards.
void pk_playerCards(int seat, TCardList& out);

// Marks (`gewinner`) the best hands among the eligible seats still in the hand, and which of
// each evaluated seat's seven cards make its hand (`handkarten`).
void pk_markWinners(const TSeatFlags& eligible);
void pk_markWinnersAll();

// Shares the pot in passes, one per pot: the best hand among the seats that may still win
// takes from every stake up to its own. Writes `gewinner`, `gewinnrunde` (1 the main pot) and
// the whole-chip winnings `gewinn`, the rounding remainder to the last winner in network seat
// order. A stake that no seat may win (the last seats to contest it folded) goes back to the
// seat that put it in. When the stakes do not add up to the pot, message 13 is shown once,
// every seat gets its own stake back and nobody wins; the result is then false.
bool pk_splitPots(bool keepEligible);

// Who won what ("Sidepot: " for the side pots) and who is out; commits or prunes the computer
// players' learned records on the way and marks the players who are out (`raus`).
void pk_potText(std::string& text);
std::string pk_potTextWrapper();

// The announcer's comment on the showdown (a sound effect), and the showdown flags of seat 1.
void pk_showdown();

// Whether a seat's hole cards are drawn face up.
bool pk_showCardsRule(int seat);
bool pk_isFaceUp(int seat);
// Whether the seat's cards are drawn face up in the pass being drawn: never in the shadow-volume
// pass, which draws the cards' outlines only.
bool showSeatCards(int seat);

// Builds the hand's result and hands it to the result dialog.
void pk_storeResult();
