#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"
#include "engine/rules/hand_tables.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>

// The table evaluator: a list of up to seven distinct poker cards becomes the sum of its
// cards' keys and the OR of their bits (hand_tables.h), from which one look-up (with a flush)
// or four give the hand's code. It gives exactly the values of the pattern matcher, which
// stays the definition for everything else (see hand_pattern.h).
namespace {

// Rank code 1..13 -> rank bit (0 = Two .. 12 = Ace).
constexpr std::uint8_t kRankBit[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};

// By a card's rank and suit bytes read together (rank + 256 * suit, the suit cut to four bits
// and checked apart): its key and its bit, 0 for a pair of codes that is no poker card. The 52
// cards lie in a dozen cache lines of each table; both tables share one base address.
struct TCardTables {
    std::array<std::uint64_t, 4096> keys, bits;
};
constexpr TCardTables kCards = [] {
    TCardTables t{};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            t.keys[rank + 256 * suit] = cardKey(kRankBit[rank], suit - 1);
            t.bits[rank + 256 * suit] = cardBit(kRankBit[rank], suit - 1);
        }
    return t;
}();

// The tables once built: the hot paths read them without a guard and leave the first call to
// a path of its own, so they need no stack frame.
std::atomic<const THandTables*> builtTables{nullptr};

[[gnu::noinline]] void buildTables() { builtTables.store(&handTables(), std::memory_order_release); }

[[gnu::always_inline]] inline bool handCodeOf(const THandTables& tables, const TCardList& cards, THandCode& code) {
    // Two sums each, of the even and the odd cards, halve the chains of additions.
    std::uint64_t keys[2] = {kHandKeyStart, 0}, bits[2] = {}, bitSums[2] = {}; // the same card twice carries
    unsigned codes = 0; // a suit code above 15 shows in the top nibble
    const TCardEntry* c = cards.entries.begin();
    const auto add = [&](int i) {
        std::uint16_t rankAndSuit;
        std::memcpy(&rankAndSuit, &c[i], sizeof rankAndSuit);
        static_assert(offsetof(TCardEntry, rank) == 0 && offsetof(TCardEntry, suit) == 1);
        codes |= rankAndSuit;
        const std::uint64_t bit = kCards.bits[rankAndSuit & 0x0FFF];
        keys[i & 1] += kCards.keys[rankAndSuit & 0x0FFF];
        bits[i & 1] |= bit;
        bitSums[i & 1] += bit;
    };
    switch (cards.anz) { // unrolled: the players evaluate seven cards again and again
    case 7:
        add(6);
        [[fallthrough]];
    case 6:
        add(5);
        [[fallthrough]];
    case 5:
        add(4);
        [[fallthrough]];
    case 4:
        add(3);
        [[fallthrough]];
    case 3:
        add(2);
        [[fallthrough]];
    case 2:
        add(1);
        [[fallthrough]];
    case 1:
        add(0);
        [[fallthrough]];
    case 0:
        break;
    default:
        return false;
    }
    const std::uint64_t key = keys[0] + keys[1], allBits = bits[0] | bits[1];
    if ((codes & 0xF000) != 0 || allBits != bitSums[0] + bitSums[1] ||
        (key >> kCardCountShift) != static_cast<std::uint64_t>(cards.anz))
        return false;
    code = tables.code(key, allBits);
    return true;
}

// Two neighbouring fields of THandEval from one byte of a code (the first in its high nibble):
// order values, or the class and an order value for the code's top byte.
using TFieldPairs = std::array<std::uint64_t, 256>;
constexpr TFieldPairs fieldPairs(bool classFirst) {
    TFieldPairs pairs{};
    const auto order = [](std::uint64_t v) { return v == 0 ? 0 : v + 8; };
    for (std::uint64_t b = 0; b < 256; ++b) pairs[b] = (classFirst ? b >> 4 : order(b >> 4)) | order(b & 15) << 32;
    return pairs;
}
constexpr TFieldPairs kClassAndMain = fieldPairs(true);
constexpr TFieldPairs kValuePairs = fieldPairs(false);

void decode(THandCode code, THandEval& e) {
    static_assert(offsetof(THandEval, mainValue) == offsetof(THandEval, index) + 4 &&
                  offsetof(THandEval, secondValue) == offsetof(THandEval, index) + 8 &&
                  offsetof(THandEval, kicker) == offsetof(THandEval, index) + 12 &&
                  sizeof(THandEval::kicker) == 5 * sizeof(std::int32_t));
    unsigned char* values = reinterpret_cast<unsigned char*>(&e) + offsetof(THandEval, index);
    const std::uint64_t pairs[4] = {kClassAndMain[code >> 24], kValuePairs[code >> 16 & 0xFF],
                                    kValuePairs[code >> 8 & 0xFF], kValuePairs[code & 0xFF]};
    std::memcpy(values, pairs, sizeof pairs); // index, main and second value, kickers 1..5
    e.klasse = static_cast<std::uint8_t>(code >> 28);
    e.cards.anz = 0;
}

// A number that orders two codes as pk_compareEvals orders their hands: the main value of the
// straight classes never decides.
std::uint32_t strength(THandCode code) {
    constexpr std::uint32_t kStraightClasses = 1u << hkStraight | 1u << hkStraightFlush | 1u << hkRoyalFlush;
    return (kStraightClasses >> (code >> 28) & 1) != 0 ? code & ~(THandCode{15} << 24) : code;
}

[[gnu::noinline]] void evaluateHandBuildingTables(const TCardList& cards, bool withCards, THandEval& eval) {
    buildTables();
    evaluateHand(cards, withCards, eval);
}

// Lists the tables do not take; apart, so that the comparison of codes needs no stack frame.
[[gnu::noinline]] int compareEvaluations(const TCardList& a, const TCardList& b) {
    THandEval ea, eb;
    evaluateHand(a, false, ea);
    evaluateHand(b, false, eb);
    return pk_compareEvals(ea, eb);
}

[[gnu::noinline]] int compareHandsBuildingTables(const TCardList& a, const TCardList& b) {
    buildTables();
    return pk_compareHands(a, b);
}

} // namespace

void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables == nullptr) [[unlikely]]
        return evaluateHandBuildingTables(cards, withCards, eval);
    if (THandCode code; !withCards && handCodeOf(*tables, cards, code)) [[likely]]
        return decode(code, eval);
    evaluateHandByPattern(cards, withCards, eval);
}

int pk_compareEvals(const THandEval& a, const THandEval& b) {
    auto decide = [](std::int32_t x, std::int32_t y) { return x > y ? 1 : 2; };
    if (a.index != b.index) return decide(a.index, b.index);
    bool straights =
        a.klasse == b.klasse && (a.klasse == hkStraight || a.klasse == hkStraightFlush || a.klasse == hkRoyalFlush);
    if (!straights && a.mainValue != b.mainValue) return decide(a.mainValue, b.mainValue);
    if (a.secondValue != b.secondValue) return decide(a.secondValue, b.secondValue);
    for (int j = 1; j <= 4; ++j)
        if (a.kicker[j] != b.kicker[j]) return decide(a.kicker[j], b.kicker[j]);
    return 0;
}

int pk_compareHands(const TCardList& a, const TCardList& b) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables == nullptr) [[unlikely]]
        return compareHandsBuildingTables(a, b);
    if (THandCode ca, cb; handCodeOf(*tables, a, ca) && handCodeOf(*tables, b, cb)) {
        const std::uint32_t sa = strength(ca), sb = strength(cb);
        return sa > sb ? 1 : sa < sb ? 2 : 0;
    }
    return compareEvaluations(a, b);
}

TCardTyp cardOfOrder(std::int32_t value) {
    for (std::uint8_t suit = 1; suit <= 4; ++suit)
        for (std::uint8_t rank = 1; rank <= 13; ++rank)
            if (cardorder[suit][rank] == value) return makeCard(rank, suit);
    return makeCard(0, 0);
}

std::uint8_t nextLowerRank(std::uint8_t rank) {
    // By rank code 0..14: Ace -> King -> Queen -> Jack -> Ten -> Nine ... -> Two -> Ace.
    static constexpr std::uint8_t kLower[15] = {0,      rkSix, rkSeven, rkEight, rkTen,  rkJack, rkQueen, rkNine,
                                                rkKing, rkAce, rkTwo,   rkThree, rkFour, rkFive, 0};
    return rank < 15 ? kLower[rank] : 0;
}

std::int32_t handClassIndex(std::int32_t klasse) { return klasse >= 1 && klasse <= 10 ? klasse : 0; }
std::int32_t handClassIndexB(std::uint8_t klasse) { return handClassIndex(klasse); }
