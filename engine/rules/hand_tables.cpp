#include "engine/rules/hand_tables.h"

#include "engine/rules/hand_eval.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kAceBit = 12;
constexpr int kFiveBit = 3;

int highest(std::uint32_t mask) { return std::bit_width(mask) - 1; }
THandCode value(int rankBit) { return static_cast<THandCode>(rankBit + 1); }

// The code of a class with its main and second value (rank bits, -1 for none) and the
// `kickers` highest ranks of `kickerRanks` as kickers 1, 2, ...
THandCode handCode(THandKlasse klasse, int mainBit, int secondBit, std::uint32_t kickerRanks, int kickers) {
    THandCode code = THandCode{klasse} << 28 | value(mainBit) << 24 | value(secondBit) << 20;
    for (int j = 0; j < kickers && kickerRanks != 0; ++j) {
        const int b = highest(kickerRanks);
        kickerRanks &= ~(1u << b);
        code |= value(b) << (16 - 4 * j);
    }
    return code;
}

// Five cards in the order they are played (the wheel 5-4-3-2-A): the highest and the
// second-highest are the main and second value, the 3rd to 5th card are kickers 1 to 3.
THandCode fiveCardCode(THandKlasse klasse, const std::array<int, 5>& played) {
    std::array<int, 5> byRank = played;
    std::sort(byRank.begin(), byRank.end(), std::greater<>());
    THandCode code = handCode(klasse, byRank[0], byRank[1], 0, 0);
    for (int j = 0; j < 3; ++j) code |= value(played[j + 2]) << (16 - 4 * j);
    return code;
}

// Rank bit of the highest card of the best straight in `ranks` (the Five for A-2-3-4-5), or -1.
int straightTop(std::uint32_t ranks) {
    const std::uint32_t m = (ranks << 1) | (ranks >> kAceBit & 1); // bit 0 = the Ace below the Two
    const std::uint32_t run = m & m >> 1 & m >> 2 & m >> 3 & m >> 4;
    return run ? highest(run) + 3 : -1;
}

THandCode straightCode(THandKlasse klasse, int top) {
    std::array<int, 5> played{};
    for (int j = 0; j < 5; ++j) played[j] = top - j;
    if (top == kFiveBit) played[4] = kAceBit;
    return fiveCardCode(klasse, played);
}

THandCode flushCode(std::uint32_t suitRanks) {
    if (const int top = straightTop(suitRanks); top >= 0)
        return straightCode(top == kAceBit ? hkRoyalFlush : hkStraightFlush, top);
    std::array<int, 5> played{};
    for (int& b : played) {
        b = highest(suitRanks);
        suitRanks &= ~(1u << b);
    }
    return fiveCardCode(hkFlush, played);
}

// The values of up to seven cards without a flush, from the number of cards of each rank.
THandCode rankCode(const std::array<int, kRankCount>& count) {
    std::uint32_t any = 0, twice = 0, thrice = 0, four = 0;
    for (int b = 0; b < kRankCount; ++b) {
        any |= static_cast<std::uint32_t>(count[b] >= 1) << b;
        twice |= static_cast<std::uint32_t>(count[b] >= 2) << b;
        thrice |= static_cast<std::uint32_t>(count[b] >= 3) << b;
        four |= static_cast<std::uint32_t>(count[b] >= 4) << b;
    }
    if (any == 0) return 0;
    if (four) return handCode(hkFourOfAKind, highest(four), -1, any & ~four, 1);
    if (thrice) {
        const int trips = highest(thrice);
        if (const std::uint32_t pairs = twice & ~(1u << trips))
            return handCode(hkFullHouse, trips, highest(pairs), 0, 0);
    }
    if (const int top = straightTop(any); top >= 0) return straightCode(hkStraight, top);
    if (thrice) return handCode(hkThreeOfAKind, highest(thrice), -1, any & ~thrice, 2);
    if (twice) {
        const int high = highest(twice);
        if (const std::uint32_t others = twice & ~(1u << high)) {
            const int low = highest(others);
            return handCode(hkTwoPairs, high, low, any & ~(1u << high | 1u << low), 1);
        }
        return handCode(hkPair, high, -1, any & ~(1u << high), 3);
    }
    const int high = highest(any);
    return handCode(hkHighCard, high, -1, any & ~(1u << high), 4);
}

// The base-5 digits of a part's number into `count`; returns their sum.
int digits(std::uint64_t number, const TRankPart& part, std::array<int, kRankCount>& count) {
    int cards = 0;
    for (int j = 0; j < part.ranks; ++j, number /= 5) {
        count[part.firstBit + j] = static_cast<int>(number % 5);
        cards += count[part.firstBit + j];
    }
    return cards;
}

struct TPartNumber {
    int cards;
    std::uint64_t number;
};

// The numbers of a part with at most seven cards, fewest cards first.
std::vector<TPartNumber> partNumbers(const TRankPart& part) {
    std::array<int, kRankCount> count{};
    std::vector<TPartNumber> numbers;
    for (std::uint64_t n = 0; n < powerOfFive(part.ranks); ++n)
        if (const int cards = digits(n, part, count); cards <= kMaxCards) numbers.push_back({cards, n});
    std::stable_sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.cards < b.cards; });
    return numbers;
}

// The rank multisets lie in blocks: one per high part number, in it one per middle part number
// that fits beside it, in that the low part numbers that fit. As the numbers of each part come
// fewest cards first, the ones that fit are always the first so many.
void buildHandTables(THandTables& t) {
    const std::vector<TPartNumber> low = partNumbers(kLowPart), middle = partNumbers(kMiddlePart),
                                   high = partNumbers(kHighPart);
    std::array<std::uint32_t, kMaxCards + 1> lowUpTo{}; // low part numbers of at most n cards
    for (std::size_t i = 0; i < low.size(); ++i) {
        t.lowIndex[low[i].number] = static_cast<std::uint16_t>(i);
        for (int n = low[i].cards; n <= kMaxCards; ++n) lowUpTo[n] = static_cast<std::uint32_t>(i + 1);
    }

    std::array<std::uint32_t, kMaxCards + 1> blockOfHigh{}; // by the high part's cards
    for (int h = 0; h <= kMaxCards; ++h) {
        std::uint32_t start = 0;
        for (const TPartNumber& m : middle) {
            if (m.cards > kMaxCards - h) break;
            t.middleIndex[m.number + kHighPartNumbers * h] = static_cast<std::uint16_t>(start);
            start += lowUpTo[kMaxCards - h - m.cards];
        }
        blockOfHigh[h] = start;
    }

    std::uint32_t start = 0;
    for (const TPartNumber& h : high) {
        t.highIndex[h.number] = start;
        start += blockOfHigh[h.cards];
    }

    if (start != t.byRanks.size()) throw std::logic_error("hand tables: rank multisets miscounted");
    std::array<int, kRankCount> count{};
    for (const TPartNumber& h : high) {
        digits(h.number, kHighPart, count);
        for (const TPartNumber& m : middle) {
            if (m.cards > kMaxCards - h.cards) break;
            digits(m.number, kMiddlePart, count);
            const std::uint32_t base = t.highIndex[h.number] + t.middleIndex[m.number + kHighPartNumbers * h.cards];
            for (std::uint32_t i = 0; i < lowUpTo[kMaxCards - h.cards - m.cards]; ++i) {
                digits(low[i].number, kLowPart, count);
                t.byRanks[base + i] = rankCode(count);
            }
        }
    }

    for (std::uint32_t mask = 0; mask <= kRankMask; ++mask)
        t.byFlush[mask] = std::popcount(mask) >= 5 ? flushCode(mask) : 0;
}

} // namespace

const THandTables& handTables() {
    static THandTables tables;
    static const bool built = (buildHandTables(tables), true);
    (void)built;
    return tables;
}
