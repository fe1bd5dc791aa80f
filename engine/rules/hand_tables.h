// The look-up tables of the hand evaluator. Without five cards of one suit the values of a hand
// of up to seven distinct cards depend only on how many cards of each rank it holds; with five
// or more only on the ranks of that suit (seven cards with a flush hold neither four of a kind
// nor a full house). Each such rank multiset and each 13-bit rank mask of a suit is a hand
// index, whose entries hold the hand's values and its class: the position of its values among
// all values these hands can have, weakest first, so that two classes compare as
// pk_compareEvals compares their hands.
#pragma once

#include "engine/cards/cards.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A hand's values, a byte each in the order of THandEval's fields from `index` on: the class
// (1 = high card .. 10 = royal flush, 0 = no cards), main value, second value and kickers 1..5,
// as order values (Two 9 .. Ace 21, 0 = none).
using THandValues = std::array<std::uint8_t, 8>;
using THandClass = std::uint16_t;

// The distinct values of all hands of up to seven cards.
constexpr std::size_t kHandClasses = 9'842;

// A hand's key is the sum of its cards' keys. The ranks fall into two parts, Two .. Eight (7
// ranks) and Nine .. Ace (6); a part's number is the sum over its ranks of the rank's count times
// the rank's weight (the lowest rank of a part has the first weight), and the key holds
//   bits  0..15  the cards of each suit, a nibble per suit (with 3 added, bit 3 is set from five on),
//   bits 16..31  the low part's number,
//   bits 32..47  the high part's number.
// Each part's number indexes a small table; the sum of the two entries is the hand index of the
// hand's rank multiset. A hand's card bits hold each suit's ranks in a 16-bit word, bit 16 * suit
// + rank bit, so that a suit's rank mask is one word of them.
// Rank bits count from 0 = Two to 12 = Ace (order value = rank bit + 9); suits from 0.
constexpr int kRankCount = 13;
constexpr std::uint32_t kRankMask = (1u << kRankCount) - 1;
constexpr int kMaxCards = 7;
struct TRankPart {
    int firstBit, ranks, shift;
};
constexpr TRankPart kLowPart{0, 7, 16};
constexpr TRankPart kHighPart{7, 6, 32};
// The smallest weights, each taken in turn, for which no two multisets of at most seven cards
// (at most four of a rank) over a part's ranks have the same number; the tables check it.
constexpr std::array<std::uint32_t, 7> kRankWeights{1, 5, 24, 112, 521, 2247, 9244};
constexpr int kSuitBits = 16;
constexpr std::uint32_t kThreeInEachSuit = 0x3333;
constexpr std::uint32_t kFiveOfASuit = 0x8888;

// The largest number of a part: four cards of its highest rank, three of the next.
constexpr std::uint32_t largestPartNumber(const TRankPart& part) {
    return 4 * kRankWeights[part.ranks - 1] + (kMaxCards - 4) * kRankWeights[part.ranks - 2];
}
static_assert(kLowPart.ranks + kHighPart.ranks == kRankCount && kHighPart.firstBit == kLowPart.ranks);
static_assert(largestPartNumber(kLowPart) < (1u << 16) && largestPartNumber(kHighPart) < (1u << 16));

constexpr std::uint64_t cardKey(int rankBit, int suit) {
    const TRankPart& part = rankBit < kHighPart.firstBit ? kLowPart : kHighPart;
    return std::uint64_t{kRankWeights[rankBit - part.firstBit]} << part.shift | std::uint64_t{1} << (4 * suit);
}

// A card's bit among the 52: its suit's 13-bit rank mask lies at bit 16 * suit.
constexpr std::uint64_t cardBit(int rankBit, int suit) { return std::uint64_t{1} << (kSuitBits * suit + rankBit); }

// A card's rank and suit bytes read as one number, the index of the card tables.
inline std::uint16_t rankAndSuit(const TCardEntry& card) {
    static_assert(offsetof(TCardEntry, rank) == 0 && offsetof(TCardEntry, suit) == 1);
    std::uint16_t both;
    std::memcpy(&both, &card, sizeof both);
    return both;
}

// A card's key and bit, added together with one vector addition.
using TCardSums = std::uint64_t __attribute__((vector_size(16)));

// Rank multisets of up to seven cards, at most four of a rank: counted rank by rank, ways[c]
// holding the multisets of c cards over the ranks so far.
constexpr std::size_t rankMultisets() {
    std::array<std::size_t, kMaxCards + 1> ways{};
    ways[0] = 1;
    for (int rank = 0; rank < kRankCount; ++rank) {
        std::array<std::size_t, kMaxCards + 1> next{};
        for (int cards = 0; cards <= kMaxCards; ++cards)
            for (int c = 0; c <= 4 && c <= cards; ++c) next[cards] += ways[cards - c];
        ways = next;
    }
    std::size_t all = 0;
    for (const std::size_t n : ways) all += n;
    return all;
}
static_assert(rankMultisets() == 76'155);

// The hand indices: the rank multisets first, then the rank masks of a suit with five or more.
constexpr std::size_t kFlushHands = rankMultisets();
constexpr std::size_t kHandIndices = kFlushHands + (std::size_t{1} << kRankCount);

struct THandTables {
    // By rankAndSuit: a card's key and bit, 0 for a pair of bytes that is no poker card. Only
    // the 52 cards' few cache lines are ever read.
    std::array<TCardSums, 1u << 16> cards;
    std::array<std::uint16_t, largestPartNumber(kLowPart) + 1> lowIndex;
    std::array<std::uint32_t, largestPartNumber(kHighPart) + 1> highIndex;
    std::array<THandValues, kHandIndices> values; // by hand index
    std::array<THandClass, kHandIndices> classes; // by hand index

    // The hand index of the rank multiset of a key.
    std::uint32_t rankIndex(std::uint64_t key) const {
        return highIndex[key >> kHighPart.shift] + lowIndex[static_cast<std::uint32_t>(key) >> kLowPart.shift];
    }
    // Where five cards or more of a suit are: the suits' nibbles from the key with bit 3 set.
    static std::uint32_t fiveOfASuit(std::uint64_t key) {
        return (static_cast<std::uint32_t>(key) + kThreeInEachSuit) & kFiveOfASuit;
    }
    // The hand index of the ranks of the suit that `fives` shows.
    static std::uint32_t flushIndex(std::uint32_t fives, std::uint64_t bits) {
        const int suit = std::countr_zero(fives) / 4;
        return static_cast<std::uint32_t>(kFlushHands + (bits >> (kSuitBits * suit) & kRankMask));
    }
    // The hand index of up to seven distinct poker cards from their key and card bits.
    std::uint32_t handIndex(std::uint64_t key, std::uint64_t bits) const {
        if (const std::uint32_t fives = fiveOfASuit(key); fives != 0) [[unlikely]]
            return flushIndex(fives, bits);
        return rankIndex(key);
    }
};

// The tables, worked out from the rules of the classes at the first call (about ten milliseconds;
// safe from several threads).
const THandTables& handTables();
