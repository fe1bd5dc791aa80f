#include "engine/rules/hand_tables.h"

#include "engine/rules/hand_eval.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

// A hand's values in a nibble each, as they rank: the class in bits 28..31, then main value,
// second value and kickers 1..4 (kicker 4 in bits 4..7), each value as its order value less 8
// (1 = Two .. 13 = Ace), 0 for none. Kicker 5, bits 0..3, is 0 in every hand.
using THandCode = std::uint32_t;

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

// A number that orders two codes as pk_compareEvals orders their hands: the main value of the
// straight classes never decides.
std::uint32_t strength(THandCode code) {
    constexpr std::uint32_t kStraightClasses = 1u << hkStraight | 1u << hkStraightFlush | 1u << hkRoyalFlush;
    return (kStraightClasses >> (code >> 28) & 1) != 0 ? code & ~(THandCode{15} << 24) : code;
}

THandValues handValues(THandCode code) {
    THandValues values{static_cast<std::uint8_t>(code >> 28)};
    for (std::size_t j = 1; j < values.size(); ++j)
        if (const auto nibble = static_cast<std::uint8_t>(code >> (28 - 4 * j) & 15)) values[j] = nibble + 8;
    return values;
}

// The distinct codes of the hands, each in a slot of an open-addressing table: while the tables
// are filled a hand's slot stands for its code, until the codes are ranked.
class TCodeSlots {
public:
    std::uint16_t slotOf(THandCode code) {
        std::size_t slot = code * 0x9E37'79B1u >> (32 - kSlotBits);
        while (codes_[slot] != code && codes_[slot] != kFree) slot = (slot + 1) % kSlots;
        if (codes_[slot] == kFree) {
            if (++filled_ > kHandClasses) throw std::logic_error("hand tables: hand classes miscounted");
            codes_[slot] = code;
        }
        return static_cast<std::uint16_t>(slot);
    }

    // The class of each slot's code: its place among the codes by strength, weakest first. No
    // two codes may share a strength, or a class would stand for two sets of values. The
    // values of each class go to `values`.
    std::vector<THandClass> classes(std::vector<THandValues>& values) const {
        std::vector<std::uint16_t> used;
        for (std::size_t slot = 0; slot < kSlots; ++slot)
            if (codes_[slot] != kFree) used.push_back(static_cast<std::uint16_t>(slot));
        if (filled_ != kHandClasses) throw std::logic_error("hand tables: hand classes miscounted");
        const auto weaker = [this](std::uint16_t a, std::uint16_t b) {
            return strength(codes_[a]) < strength(codes_[b]);
        };
        std::sort(used.begin(), used.end(), weaker);
        std::vector<THandClass> classOfSlot(kSlots);
        values.resize(used.size());
        for (std::size_t hand = 0; hand < used.size(); ++hand) {
            if (hand > 0 && !weaker(used[hand - 1], used[hand]))
                throw std::logic_error("hand tables: two hands' values rank alike");
            classOfSlot[used[hand]] = static_cast<THandClass>(hand);
            values[hand] = handValues(codes_[used[hand]]);
        }
        return classOfSlot;
    }

private:
    static constexpr int kSlotBits = 14;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static_assert(kSlots > kHandClasses);
    static constexpr THandCode kFree = ~THandCode{0}; // no code: the nibbles of values never reach 15
    std::vector<THandCode> codes_ = std::vector<THandCode>(kSlots, kFree);
    std::size_t filled_ = 0;
};

// The hand indices of the rank multisets lie in blocks: one per high part number, in it one per
// middle part number that fits beside it, in that the low part numbers that fit. As the numbers
// of each part come fewest cards first, the ones that fit are always the first so many.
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

    if (start != kFlushHands) throw std::logic_error("hand tables: rank multisets miscounted");
    // Until the codes are ranked, each hand index's class holds the slot of its code.
    TCodeSlots slots;
    std::array<int, kRankCount> count{};
    for (const TPartNumber& h : high) {
        digits(h.number, kHighPart, count);
        for (const TPartNumber& m : middle) {
            if (m.cards > kMaxCards - h.cards) break;
            digits(m.number, kMiddlePart, count);
            const std::uint32_t base = t.highIndex[h.number] + t.middleIndex[m.number + kHighPartNumbers * h.cards];
            for (std::uint32_t i = 0; i < lowUpTo[kMaxCards - h.cards - m.cards]; ++i) {
                digits(low[i].number, kLowPart, count);
                t.classes[base + i] = slots.slotOf(rankCode(count));
            }
        }
    }
    for (std::uint32_t mask = 0; mask <= kRankMask; ++mask)
        t.classes[kFlushHands + mask] = slots.slotOf(std::popcount(mask) >= 5 ? flushCode(mask) : 0);

    std::vector<THandValues> valuesOfClass;
    const std::vector<THandClass> classOfSlot = slots.classes(valuesOfClass);
    for (std::size_t hand = 0; hand < kHandIndices; ++hand) {
        t.classes[hand] = classOfSlot[t.classes[hand]];
        t.values[hand] = valuesOfClass[t.classes[hand]];
    }
}

// The card tables, by the rank and suit bytes of each of the 52 cards.
void buildCardTables(THandTables& t) {
    // Rank code 1..13 -> rank bit (0 = Two .. 12 = Ace).
    constexpr std::uint8_t kRankBit[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};
    for (std::uint8_t suit = 1; suit <= 4; ++suit)
        for (std::uint8_t rank = 1; rank <= 13; ++rank) {
            const std::uint16_t index = rankAndSuit(makeEntry(makeCard(rank, suit)));
            t.cards[index] = TCardSums{cardKey(kRankBit[rank], suit - 1), cardBit(kRankBit[rank], suit - 1)};
        }
}

} // namespace

const THandTables& handTables() {
    static THandTables tables;
    static const bool built = (buildCardTables(tables), buildHandTables(tables), true);
    (void)built;
    return tables;
}
