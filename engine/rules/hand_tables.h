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

// A hand's key is the sum of its cards' keys. The ranks fall into three parts, Two .. Six (5
// ranks), Seven .. Ten (4) and Jack .. Ace (4); the counts of a part's ranks are the digits of a
// base-5 number (the lowest rank lowest), and the key holds in its four 16-bit words
//   bits  0..15  the low part's number,
//   bits 16..31  the cards of each suit, a nibble per suit (with 3 added, bit 3 is set from five on),
//   bits 32..47  the middle part's number plus 625 for each card of the high part,
//   bits 48..63  the high part's number.
// Each of the three part fields indexes a small table; the sum of the three entries is the
// hand index of the hand's rank multiset.
// Rank bits count from 0 = Two to 12 = Ace (order value = rank bit + 9); suits from 0.
constexpr int kRankCount = 13;
constexpr std::uint32_t kRankMask = (1u << kRankCount) - 1;
struct TRankPart {
    int firstBit, ranks, shift;
};
constexpr TRankPart kLowPart{0, 5, 0};
constexpr TRankPart kMiddlePart{5, 4, 32};
constexpr TRankPart kHighPart{9, 4, 48};
constexpr std::uint64_t kHighPartNumbers = 625; // 5 ^ high part ranks
constexpr int kSuitCountShift = 16;
constexpr std::uint64_t kThreeInEachSuit = std::uint64_t{0x3333} << kSuitCountShift;
constexpr std::uint64_t kFiveOfASuit = std::uint64_t{0x8888} << kSuitCountShift;

constexpr std::uint64_t powerOfFive(int exponent) { return exponent == 0 ? 1 : 5 * powerOfFive(exponent - 1); }

constexpr std::uint64_t cardKey(int rankBit, int suit) {
    const TRankPart& part = rankBit < kMiddlePart.firstBit ? kLowPart
                            : rankBit < kHighPart.firstBit ? kMiddlePart
                                                           : kHighPart;
    std::uint64_t key = powerOfFive(rankBit - part.firstBit) << part.shift;
    if (&part == &kHighPart) key += kHighPartNumbers << kMiddlePart.shift;
    return key + (std::uint64_t{1} << (kSuitCountShift + 4 * suit));
}

// A card's bit among the 52: its suit's 13-bit rank mask lies at bit 13 * suit.
constexpr std::uint64_t cardBit(int rankBit, int suit) { return std::uint64_t{1} << (kRankCount * suit + rankBit); }

// A card's rank and suit bytes read as one number, the index of the card tables.
inline std::uint16_t rankAndSuit(const TCardEntry& card) {
    static_assert(offsetof(TCardEntry, rank) == 0 && offsetof(TCardEntry, suit) == 1);
    std::uint16_t both;
    std::memcpy(&both, &card, sizeof both);
    return both;
}

// A card's key and bit, added together with one vector addition.
using TCardSums = std::uint64_t __attribute__((vector_size(16)));

constexpr int kMaxCards = 7;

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
    std::array<std::uint16_t, powerOfFive(kLowPart.ranks)> lowIndex;
    std::array<std::uint16_t, (kMaxCards + 1) * kHighPartNumbers> middleIndex;
    std::array<std::uint32_t, powerOfFive(kHighPart.ranks)> highIndex;
    std::array<THandValues, kHandIndices> values; // by hand index
    std::array<THandClass, kHandIndices> classes; // by hand index

    // The hand index of the rank multiset of a key.
    std::uint32_t rankIndex(std::uint64_t key) const {
        const auto field = [key](const TRankPart& part) { return key >> part.shift & 0xFFFF; };
        return highIndex[field(kHighPart)] + middleIndex[field(kMiddlePart)] + lowIndex[field(kLowPart)];
    }
    // The hand index of up to seven distinct poker cards from their key and card bits.
    std::uint32_t handIndex(std::uint64_t key, std::uint64_t bits) const {
        if (const std::uint64_t fives = (key + kThreeInEachSuit) & kFiveOfASuit; fives != 0) [[unlikely]] {
            const unsigned suit = (static_cast<unsigned>(std::countr_zero(fives)) - kSuitCountShift) / 4;
            return static_cast<std::uint32_t>(kFlushHands + (bits >> (kRankCount * suit) & kRankMask));
        }
        return rankIndex(key);
    }
};

// The tables, worked out from the rules of the classes at the first call (a few milliseconds;
// safe from several threads).
const THandTables& handTables();
