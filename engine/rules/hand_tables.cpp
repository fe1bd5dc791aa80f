#include "engine/rules/hand_tables.h"

#include "engine/rules/hand_eval.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kAceBit = 12;
constexpr int kFiveBit = 3;
constexpr int kMaxCards = 7;

int highest(std::uint32_t mask) { return std::bit_width(mask) - 1; }
THandCode value(int rankBit) { return static_cast<THandCode>(rankBit + 1); }

// The code of a class with its main and second value (rank bits, -1 for none) and the
// `kickers` highest ranks of `kickerRanks` as kickers 1, 2, ...
THandCode handCode(THandKlasse klasse, int mainBit, int secondBit, std::uint32_t kickerRanks, int kickers) {
    THandCode code = THandCode{klasse} << 24 | value(mainBit) << 20 | value(secondBit) << 16;
    for (int j = 0; j < kickers && kickerRanks != 0; ++j) {
        const int b = highest(kickerRanks);
        kickerRanks &= ~(1u << b);
        code |= value(b) << (12 - 4 * j);
    }
    return code;
}

// Five cards in the order they are played (the wheel 5-4-3-2-A): the highest and the
// second-highest are the main and second value, the 3rd to 5th card are kickers 1 to 3.
THandCode fiveCardCode(THandKlasse klasse, const std::array<int, 5>& played) {
    std::array<int, 5> byRank = played;
    std::sort(byRank.begin(), byRank.end(), std::greater<>());
    THandCode code = handCode(klasse, byRank[0], byRank[1], 0, 0);
    for (int j = 0; j < 3; ++j) code |= value(played[j + 2]) << (12 - 4 * j);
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
        if (const std::uint32_t pairs = twice & ~(1u << trips)) return handCode(hkFullHouse, trips, highest(pairs), 0, 0);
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

// The base-5 digits of a part of the key (`ranks` ranks from `firstBit` on) into `count`;
// returns their sum.
int digits(std::uint64_t part, int firstBit, int ranks, std::array<int, kRankCount>& count) {
    int cards = 0;
    for (int j = 0; j < ranks; ++j, part /= 5) {
        count[firstBit + j] = static_cast<int>(part % 5);
        cards += count[firstBit + j];
    }
    return cards;
}

} // namespace

THandTables buildHandTables() {
    constexpr int kHighRankCount = kRankCount - kLowRankCount;
    const std::uint64_t lowKeys = powerOfFive(kLowRankCount), highKeys = powerOfFive(kHighRankCount);
    std::array<int, kRankCount> count{};

    // The low parts with at most seven cards, fewest cards first: the low parts of at most n
    // cards take the first lowUpTo[n] positions, so every high part gets a block of its own.
    std::vector<std::pair<int, std::uint64_t>> lowParts; // cards, key part
    for (std::uint64_t low = 0; low < lowKeys; ++low)
        if (const int cards = digits(low, 0, kLowRankCount, count); cards <= kMaxCards) lowParts.emplace_back(cards, low);
    std::stable_sort(lowParts.begin(), lowParts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    THandTables t;
    t.lowIndex.assign(lowKeys, 0);
    std::array<std::uint32_t, kMaxCards + 1> lowUpTo{};
    for (std::size_t i = 0; i < lowParts.size(); ++i) {
        t.lowIndex[lowParts[i].second] = static_cast<std::uint16_t>(i);
        for (int n = lowParts[i].first; n <= kMaxCards; ++n) lowUpTo[n] = static_cast<std::uint32_t>(i + 1);
    }

    t.highBase.assign(highKeys, 0);
    for (std::uint64_t high = 0; high < highKeys; ++high) {
        const int highCards = digits(high, kLowRankCount, kHighRankCount, count);
        if (highCards > kMaxCards) continue;
        const std::uint32_t base = static_cast<std::uint32_t>(t.byRanks.size());
        t.highBase[high] = base;
        t.byRanks.resize(base + lowUpTo[kMaxCards - highCards]);
        for (std::uint32_t i = 0; i < lowUpTo[kMaxCards - highCards]; ++i) {
            digits(lowParts[i].second, 0, kLowRankCount, count);
            t.byRanks[base + i] = rankCode(count);
        }
    }

    t.byFlush.assign(std::size_t{1} << kRankCount, 0);
    for (std::uint32_t mask = 0; mask <= kRankMask; ++mask)
        if (std::popcount(mask) >= 5) t.byFlush[mask] = flushCode(mask);
    return t;
}
