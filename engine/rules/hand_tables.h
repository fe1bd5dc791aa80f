// The look-up tables of the hand evaluator. Without five cards of one suit the values of a hand
// of up to seven distinct cards depend only on how many cards of each rank it holds; with five
// or more only on the ranks of that suit (seven cards with a flush hold neither four of a kind
// nor a full house). One table holds the values of every such rank multiset, one those of every
// 13-bit rank mask of a suit.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// A hand's values in 28 bits, ordered as pk_compareEvals orders them: the class in bits 24..27,
// then main value, second value and kickers 1..4 (kicker 4 in bits 0..3), each value as its
// order value less 8 (1 = Two .. 13 = Ace), 0 for none. Kicker 5 is 0 in every hand.
using THandCode = std::uint32_t;

// A hand's key is the sum of its cards' keys:
//   bits  0..16  the number of Twos .. Eights as the digits of a base-5 number (Twos lowest),
//   bits 17..30  the same for Nines .. Aces,
//   bits 32..47  the cards of each suit plus 3, a nibble per suit: bit 3 is set from five on,
//   bits 48..51  the number of cards.
// Rank bits count from 0 = Two to 12 = Ace (order value = rank bit + 9); suits from 0.
constexpr int kHighRanksShift = 17;
constexpr std::uint64_t kLowRanksMask = (1u << kHighRanksShift) - 1;
constexpr std::uint64_t kHighRanksMask = (1u << 14) - 1;
constexpr int kLowRankCount = 7; // Two .. Eight
constexpr std::uint64_t kHandKeyStart = std::uint64_t{0x3333} << 32;
constexpr std::uint64_t kFiveOfASuit = std::uint64_t{0x8888} << 32;
constexpr int kCardCountShift = 48;
constexpr int kRankCount = 13;
constexpr std::uint32_t kRankMask = (1u << kRankCount) - 1;

constexpr std::uint64_t powerOfFive(int exponent) { return exponent == 0 ? 1 : 5 * powerOfFive(exponent - 1); }

constexpr std::uint64_t cardKey(int rankBit, int suit) {
    const std::uint64_t ranks = rankBit < kLowRankCount ? powerOfFive(rankBit)
                                                        : powerOfFive(rankBit - kLowRankCount) << kHighRanksShift;
    return ranks | std::uint64_t{1} << (32 + 4 * suit) | std::uint64_t{1} << kCardCountShift;
}

// A card's bit among the 52: its suit's 13-bit rank mask lies at bit 13 * suit.
constexpr std::uint64_t cardBit(int rankBit, int suit) { return std::uint64_t{1} << (kRankCount * suit + rankBit); }

struct THandTables {
    std::vector<THandCode> byRanks;      // by highBase + lowIndex
    std::vector<std::uint32_t> highBase; // by the Nines .. Aces part of the key
    std::vector<std::uint16_t> lowIndex; // by the Twos .. Eights part of the key
    std::vector<THandCode> byFlush;      // by the rank mask of a suit with five cards or more

    // The values of the hand with this key and these card bits.
    THandCode code(std::uint64_t key, std::uint64_t bits) const {
        if (const std::uint64_t five = key & kFiveOfASuit) {
            const int suit = (std::countr_zero(five) - 32) / 4;
            return byFlush[bits >> (kRankCount * suit) & kRankMask];
        }
        return byRanks[highBase[key >> kHighRanksShift & kHighRanksMask] + lowIndex[key & kLowRanksMask]];
    }
};

// The tables, worked out from the rules of the classes; a few milliseconds.
THandTables buildHandTables();
