// The look-up tables of the hand evaluator. Without five cards of one suit the values of a hand
// of up to seven distinct cards depend only on how many cards of each rank it holds; with five
// or more only on the ranks of that suit (seven cards with a flush hold neither four of a kind
// nor a full house). One table holds the values of every such rank multiset, one those of every
// 13-bit rank mask of a suit.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// A hand's values in a nibble each, ordered as pk_compareEvals orders them: the class in bits
// 28..31, then main value, second value and kickers 1..4 (kicker 4 in bits 4..7), each value
// as its order value less 8 (1 = Two .. 13 = Ace), 0 for none. Kicker 5, bits 0..3, is 0 in
// every hand.
using THandCode = std::uint32_t;

// A hand's key is the sum of its cards' keys. The ranks fall into three parts, Two .. Six (5
// ranks), Seven .. Ten (4) and Jack .. Ace (4); the counts of a part's ranks are the digits of a
// base-5 number (the lowest rank lowest), and the key holds
//   bits  0..11  the low part's number,
//   bits 12..24  the middle part's number plus 625 for each card of the high part,
//   bits 25..34  the high part's number,
//   bits 36..51  the cards of each suit plus 3, a nibble per suit: bit 3 is set from five on,
//   bits 52..55  the number of cards.
// Each of the first three fields indexes a small table; the sum of the three entries is the
// position of the hand's rank multiset in the table of their values.
// Rank bits count from 0 = Two to 12 = Ace (order value = rank bit + 9); suits from 0.
constexpr int kRankCount = 13;
constexpr std::uint32_t kRankMask = (1u << kRankCount) - 1;
struct TRankPart {
    int firstBit, ranks, shift;
    std::uint64_t fieldMask;
};
constexpr TRankPart kLowPart{0, 5, 0, (1u << 12) - 1};
constexpr TRankPart kMiddlePart{5, 4, 12, (1u << 13) - 1};
constexpr TRankPart kHighPart{9, 4, 25, (1u << 10) - 1};
constexpr std::uint64_t kHighPartNumbers = 625; // 5 ^ high part ranks
constexpr std::uint64_t kHandKeyStart = std::uint64_t{0x3333} << 36;
constexpr std::uint64_t kFiveOfASuit = std::uint64_t{0x8888} << 36;
constexpr int kSuitCountShift = 36;
constexpr int kCardCountShift = 52;

constexpr std::uint64_t powerOfFive(int exponent) { return exponent == 0 ? 1 : 5 * powerOfFive(exponent - 1); }

constexpr std::uint64_t cardKey(int rankBit, int suit) {
    const TRankPart& part = rankBit < kMiddlePart.firstBit ? kLowPart
                            : rankBit < kHighPart.firstBit ? kMiddlePart
                                                           : kHighPart;
    std::uint64_t key = powerOfFive(rankBit - part.firstBit) << part.shift;
    if (&part == &kHighPart) key += kHighPartNumbers << kMiddlePart.shift;
    return key | std::uint64_t{1} << (kSuitCountShift + 4 * suit) | std::uint64_t{1} << kCardCountShift;
}

// A card's bit among the 52: its suit's 13-bit rank mask lies at bit 13 * suit.
constexpr std::uint64_t cardBit(int rankBit, int suit) { return std::uint64_t{1} << (kRankCount * suit + rankBit); }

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

struct THandTables {
    std::array<THandCode, rankMultisets()> byRanks; // by the sum of the three entries of the parts
    std::array<std::uint16_t, powerOfFive(kLowPart.ranks)> lowIndex;
    std::array<std::uint16_t, (kMaxCards + 1) * kHighPartNumbers> middleIndex;
    std::array<std::uint32_t, powerOfFive(kHighPart.ranks)> highIndex;
    std::array<THandCode, std::size_t{1} << kRankCount> byFlush; // by the rank mask of a suit with five or more

    // The values of the hand with this key and these card bits.
    THandCode code(std::uint64_t key, std::uint64_t bits) const {
        if (const std::uint64_t five = key & kFiveOfASuit) {
            const int suit = (std::countr_zero(five) - kSuitCountShift) / 4;
            return byFlush[bits >> (kRankCount * suit) & kRankMask];
        }
        const auto field = [key](const TRankPart& part) { return key >> part.shift & part.fieldMask; };
        return byRanks[highIndex[field(kHighPart)] + middleIndex[field(kMiddlePart)] + lowIndex[field(kLowPart)]];
    }
};

// The tables, worked out from the rules of the classes at the first call (a few milliseconds;
// safe from several threads).
const THandTables& handTables();
