// Poker hand evaluation: the best hand in a card list as a THandEval whose values compare
// lexicographically in poker's ranking, the comparison itself and small helpers over ranks and
// card orders. Values are order values of `cardorder` for poker (Two 9 .. Ace 21), 0 = none.
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/cards.h"
#include "platform/checked_array.h"

#include <cstdint>

enum THandKlasse : std::uint8_t {
    hkNone = 0, // an empty list
    hkHighCard = 1,
    hkPair = 2,
    hkTwoPairs = 3,
    hkThreeOfAKind = 4,
    hkStraight = 5,
    hkFlush = 6,
    hkFullHouse = 7,
    hkFourOfAKind = 8,
    hkStraightFlush = 9,
    hkRoyalFlush = 10,
};

struct THandEval {
    std::uint8_t klasse;                     // THandKlasse
    TCardList cards;                         // the cards that make the hand (filled up to five); anz 0 unless asked
    std::int32_t index;                      // the class as a number (handClassIndex)
    std::int32_t mainValue;                  // Straights: highest card (the Ace in A-2-3-4-5); Full House: the trips
    std::int32_t secondValue;                // Straights: second-highest; Two Pairs: lower pair; Full House: the pair
    plat::CArray<std::int32_t, 1, 5> kicker; // Straights and Flush: cards 3..5; others: kickers
};

// The best hand in `cards` (any length; an empty list gives class 0 and all values 0). With
// `withCards` the cards of the hand are listed in THandEval.cards, filled up to five with the
// highest remaining cards except during the tutorial.
void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval);

// 1 when a is better, 2 when b is better, 0 when equal: class, main value (skipped between two
// straights of the same class), second value, kickers 1..4 (kicker 5 never decides).
int pk_compareEvals(const THandEval& a, const THandEval& b);
// The same for two card lists.
int pk_compareHands(const TCardList& a, const TCardList& b);

// The first card (suits 1..4, ranks 1..13) whose `cardorder` value is `value`, else (0, 0).
TCardTyp cardOfOrder(std::int32_t value);
// Ace -> King -> ... -> Two -> Ace; any other code -> 0.
std::uint8_t nextLowerRank(std::uint8_t rank);
// Classes 1..10 map to themselves, anything else to 0.
std::int32_t handClassIndex(std::int32_t klasse);
std::int32_t handClassIndexB(std::uint8_t klasse);
