// The hand patterns of the ten classes and the greedy pattern matcher over sorted cards. The
// matcher is the reference definition of a THandEval: evaluateHand uses it to list the cards
// of a hand and for lists the table evaluator does not take (more than seven cards, the same
// card twice, cards outside the 52).
#pragma once

#include "engine/rules/hand_eval.h"

#include <cstdint>

struct THandPattern {
    std::int32_t n;          // cards needed; 0 for a number that is no class
    bool twoGroups;          // two groups of equal ranks (Two Pairs, Full House)
    std::int32_t firstGroup; // size of the first group
    bool consecutive;        // each card one rank below the one before (Two -> Ace ends a wheel)
    bool sameRank;
    bool sameSuit;
    bool aceFirst; // the first card must be an Ace
};

void handPattern(std::int32_t klasse, THandPattern& pattern);

// Order value of the n-th group of equal ranks of the list sorted highest first; 0 when the
// list has fewer groups.
std::int32_t groupValue(const TCardList& list, int n);

// evaluateHand by the pattern matcher: classes 10 .. 1 are tried on the list sorted highest
// first, and the first that matches is the hand.
void evaluateHandByPattern(const TCardList& cards, bool withCards, THandEval& eval);
