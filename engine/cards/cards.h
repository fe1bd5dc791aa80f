// One card (TCardTyp), a card in a list (TCardEntry) and the card order table `cardorder`
// by which the current game compares cards.
#pragma once

#include "platform/checked_array.h"
#include "platform/record.h"

#include <cstdint>

// Rank codes: the ranks of a 32-card deck come first; poker uses 1..13; 0 = no card.
enum TCardRank : std::uint8_t {
    rkNone = 0,
    rkSeven = 1,
    rkEight = 2,
    rkNine = 3,
    rkJack = 4,  // "Bube"
    rkQueen = 5, // "Dame"
    rkKing = 6,  // "König"
    rkTen = 7,
    rkAce = 8, // "As"
    rkTwo = 9,
    rkThree = 10,
    rkFour = 11,
    rkFive = 12,
    rkSix = 13,
    rkJoker = 14, // never dealt in poker
};

// Suit codes; no suit ranks above another in poker; 0 = no card.
enum TCardSuit : std::uint8_t {
    suNone = 0,
    suClubs = 1,    // "Kreuz"
    suSpades = 2,   // "Pik"
    suHearts = 3,   // "Herz"
    suDiamonds = 4, // "Karo"
};

#pragma pack(push, 1)
// One card in two bytes; read as a little-endian u16 it is suit * 256 + rank.
struct TCardTyp {
    std::uint8_t rank; // TCardRank
    std::uint8_t suit; // TCardSuit
    bool operator==(const TCardTyp&) const = default;
};

// A card in a list, copied as one 32-bit word. In a pile's saved order the tag is the slot
// the card stood in when the order was taken; otherwise whatever its producer put there.
struct TCardEntry {
    std::uint8_t rank;
    std::uint8_t suit;
    std::int16_t tag;

    TCardTyp card() const { return {rank, suit}; }
    bool sameCard(const TCardEntry& o) const { return rank == o.rank && suit == o.suit; }
    bool operator==(const TCardEntry&) const = default; // exact match: rank, suit and tag
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TCardTyp, 2);
KESTROVA_RECORD_SIZE(TCardEntry, 4);
KESTROVA_RECORD_OFFSET(TCardEntry, tag, 2);

inline constexpr TCardTyp makeCard(std::uint8_t rank, std::uint8_t suit) { return {rank, suit}; }
inline constexpr TCardEntry makeEntry(TCardTyp card, std::int16_t tag = 0) { return {card.rank, card.suit, tag}; }

// The strength of every card in the current game, [suit 1..4][rank 1..14]; larger ranks higher.
using TCardOrder = plat::CArray<plat::CArray<std::int32_t, 1, 14>, 1, 4>;
extern TCardOrder cardorder;

// Fills `cardorder` for poker: the same for every suit, Two 9 .. Six 13, Seven 14 .. Nine 16,
// Ten 17, Jack 18 .. King 20, Ace 21, Joker 22.
void pokerCardOrder();

// The card's strength in `cardorder`.
std::int32_t getCardOrder(TCardTyp card);

// True when a ranks strictly above b. A card without rank or suit shows message 4 and gives false.
bool compareCards(TCardTyp a, TCardTyp b);
