#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"
#include "engine/rules/hand_tables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

// The table evaluator: a list of up to seven distinct poker cards becomes the sum of its
// cards' keys and the OR of their bits (hand_tables.h), from which two or three look-ups give
// the hand's code. It gives exactly the values of the pattern matcher, which stays the
// definition for everything else (see hand_pattern.h).
namespace {

// Rank code 1..13 -> rank bit (0 = Two .. 12 = Ace).
constexpr std::uint8_t kRankBit[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};

// By a card's rank and suit bytes read together (rank + 256 * suit, the suit cut to four bits
// and checked apart): its key and its bit, 0 for a pair of codes that is no poker card. The 52
// cards lie in a dozen cache lines of each table.
using TCardTable = std::array<std::uint64_t, 4096>;
constexpr TCardTable cardTable(std::uint64_t (*of)(int rankBit, int suit)) {
    TCardTable table{};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) table[rank + 256 * suit] = of(kRankBit[rank], suit - 1);
    return table;
}
constexpr TCardTable kCardKeys = cardTable(cardKey);
constexpr TCardTable kCardBits = cardTable(cardBit);

// False when the list is not a set of at most seven distinct poker cards. The faults are
// collected and tested once, so the loop has no branch per card.
[[gnu::always_inline]] inline bool handCodeOf(const TCardList& cards, THandCode& code) {
    static const THandTables tables = buildHandTables();
    std::uint64_t key = kHandKeyStart, bits = 0, bitSum = 0; // the same card twice carries in the sum
    unsigned codes = 0;                                       // a suit code above 15 shows in the top nibble
    const TCardEntry* c = cards.entries.begin();
    const auto add = [&](int i) {
        std::uint16_t rankAndSuit;
        std::memcpy(&rankAndSuit, &c[i], sizeof rankAndSuit);
        static_assert(offsetof(TCardEntry, rank) == 0 && offsetof(TCardEntry, suit) == 1);
        codes |= rankAndSuit;
        const std::uint64_t bit = kCardBits[rankAndSuit & 0x0FFF];
        key += kCardKeys[rankAndSuit & 0x0FFF];
        bits |= bit;
        bitSum += bit;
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
    if ((codes & 0xF000) != 0 || bits != bitSum || (key >> kCardCountShift) != static_cast<std::uint64_t>(cards.anz))
        return false;
    code = tables.code(key, bits);
    return true;
}

// The code's eight fields as bytes, the class in byte 0 and kicker 5 (always 0) in byte 7;
// the values are order values.
std::uint64_t fieldBytes(THandCode code) {
    std::uint64_t t = code; // nibble j to byte j
    t = (t | t << 16) & 0x0000FFFF0000FFFF;
    t = (t | t << 8) & 0x00FF00FF00FF00FF;
    t = (t | t << 4) & 0x0F0F0F0F0F0F0F0F;
    t = __builtin_bswap64(t) >> 8;                                 // the class first
    return t + (((t + 0x7F7F7F7F7F7F7F7F) & 0x8080808080808000) >> 4); // + 8 to every value but 0
}

void decode(THandCode code, THandEval& e) {
    const std::uint64_t fields = fieldBytes(code);
    const auto field = [fields](int j) { return static_cast<std::int32_t>(fields >> (8 * j) & 0xFF); };
    e.klasse = static_cast<std::uint8_t>(fields);
    e.cards.anz = 0;
    e.index = field(0);
    e.mainValue = field(1);
    e.secondValue = field(2);
    std::int32_t* k = e.kicker.begin();
    for (int j = 0; j < 5; ++j) k[j] = field(3 + j);
}

// A number that orders two codes as pk_compareEvals orders their hands: the main value of the
// straight classes never decides.
std::uint32_t strength(THandCode code) {
    constexpr std::uint32_t kStraightClasses = 1u << hkStraight | 1u << hkStraightFlush | 1u << hkRoyalFlush;
    return (kStraightClasses >> (code >> 24) & 1) != 0 ? code & ~(THandCode{15} << 20) : code;
}

} // namespace

void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval) {
    THandCode code;
    if (!withCards && handCodeOf(cards, code))
        decode(code, eval);
    else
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
    if (THandCode ca, cb; handCodeOf(a, ca) && handCodeOf(b, cb)) {
        const std::uint32_t sa = strength(ca), sb = strength(cb);
        return sa > sb ? 1 : sa < sb ? 2 : 0;
    }
    THandEval ea, eb;
    evaluateHand(a, false, ea);
    evaluateHand(b, false, eb);
    return pk_compareEvals(ea, eb);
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
