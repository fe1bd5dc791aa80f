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

// The ranks held at least once, twice, three and four times, a bit per rank.
struct TRankMasks {
    std::uint32_t any = 0, twice = 0, thrice = 0, four = 0;
    TRankMasks operator|(const TRankMasks& o) const {
        return {any | o.any, twice | o.twice, thrice | o.thrice, four | o.four};
    }
};

// The values of up to seven cards without a flush, from the ranks held once, twice ...
THandCode rankCode(const TRankMasks& held) {
    const auto [any, twice, thrice, four] = held;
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

// A multiset of at most seven cards over a part's ranks, at most four of a rank.
struct TPartMultiset {
    int cards;
    std::uint32_t number;
    TRankMasks held; // by rank bit
};

// The multisets of a part, fewest cards first.
std::vector<TPartMultiset> partMultisets(const TRankPart& part) {
    std::vector<TPartMultiset> all{{0, 0, {}}};
    for (int j = 0; j < part.ranks; ++j) {
        const std::uint32_t bit = 1u << (part.firstBit + j);
        std::vector<TPartMultiset> more;
        more.reserve(all.size() * 5);
        for (const TPartMultiset& m : all)
            for (int c = 0; c <= 4 && m.cards + c <= kMaxCards; ++c) {
                TPartMultiset n = m;
                n.cards += c;
                n.number += static_cast<std::uint32_t>(c) * kRankWeights[j];
                n.held.any |= c >= 1 ? bit : 0;
                n.held.twice |= c >= 2 ? bit : 0;
                n.held.thrice |= c >= 3 ? bit : 0;
                n.held.four |= c >= 4 ? bit : 0;
                more.push_back(n);
            }
        all = std::move(more);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.cards < b.cards; });
    return all;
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

// The hand indices of the rank multisets lie in blocks: one per high part multiset, in it the
// low part multisets that fit beside it. As those come fewest cards first, the ones that fit are
// always the first so many, and a low part's table entry is its position among them.
void buildHandTables(THandTables& t) {
    const std::vector<TPartMultiset> low = partMultisets(kLowPart), high = partMultisets(kHighPart);
    constexpr std::uint16_t kNoLowPart = 0xFFFF;
    t.lowIndex.fill(kNoLowPart);
    std::array<std::uint32_t, kMaxCards + 1> lowUpTo{}; // low part multisets of at most n cards
    for (std::size_t i = 0; i < low.size(); ++i) {
        if (low[i].number >= t.lowIndex.size() || t.lowIndex[low[i].number] != kNoLowPart)
            throw std::logic_error("hand tables: low part numbers collide or overflow");
        t.lowIndex[low[i].number] = static_cast<std::uint16_t>(i);
        for (int n = low[i].cards; n <= kMaxCards; ++n) lowUpTo[n] = static_cast<std::uint32_t>(i + 1);
    }

    constexpr std::uint32_t kNoHighPart = ~std::uint32_t{0};
    t.highIndex.fill(kNoHighPart);
    std::uint32_t start = 0;
    for (const TPartMultiset& h : high) {
        if (h.number >= t.highIndex.size() || t.highIndex[h.number] != kNoHighPart)
            throw std::logic_error("hand tables: high part numbers collide or overflow");
        t.highIndex[h.number] = start;
        start += lowUpTo[kMaxCards - h.cards];
    }
    if (start != kFlushHands) throw std::logic_error("hand tables: rank multisets miscounted");

    // Until the codes are ranked, each hand index's class holds the slot of its code.
    TCodeSlots slots;
    for (const TPartMultiset& h : high)
        for (std::uint32_t i = 0; i < lowUpTo[kMaxCards - h.cards]; ++i)
            t.classes[t.highIndex[h.number] + i] = slots.slotOf(rankCode(h.held | low[i].held));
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
