#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

// The bitmask evaluator: a hand of up to seven distinct poker cards becomes four 13-bit rank
// masks, one per suit (bit 0 = Two .. bit 12 = Ace), from which the class and values follow
// with a few bit operations. It gives exactly the values of the pattern matcher, which stays
// the definition for everything else (see hand_pattern.h).
namespace {

// Rank code 1..13 -> bit of its rank mask; the order value of bit b is b + 9.
constexpr std::uint8_t kRankBit[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};
constexpr int kOrderOfBit0 = 9;
constexpr int kAceBit = 12;
constexpr int kFiveBit = 3;

constexpr int topBit(std::uint32_t mask) { return std::bit_width(mask) - 1; }
constexpr std::int32_t order(int bit) { return bit + kOrderOfBit0; }

// Bit of the highest card of the best straight in `ranks` (the Five for A-2-3-4-5), or -1.
constexpr int straightTop(std::uint32_t ranks) {
    std::uint32_t m = (ranks << 1) | (ranks >> kAceBit & 1); // bit 0 = the Ace below the Two
    std::uint32_t run = m & m >> 1 & m >> 2 & m >> 3 & m >> 4;
    return run ? topBit(run) + 3 : -1;
}

// A card is its rank bit (bits 0..12) and a count of one (bits 13..15) in the 16-bit lane of
// its suit of a 64-bit word, looked up by its rank and suit bytes read together (rank + 256 *
// suit, the suit cut to four bits and checked apart); every other pair of codes gives 0. The
// 52 cards lie in eight cache lines of the table. Summed over a hand, the lanes hold each
// suit's rank mask and card count.
constexpr int kCountShift = 13;
constexpr std::uint64_t kRankLanes = 0x1FFF1FFF1FFF1FFF;
constexpr std::uint64_t kLaneOnes = 0x0001000100010001;
constexpr auto kCardBits = [] {
    std::array<std::uint64_t, 4096> table{};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            table[rank + 256 * suit] = ((std::uint64_t{1} << kRankBit[rank]) | (1u << kCountShift))
                                       << (16 * (suit - 1));
    return table;
}();

struct TSuitMasks {
    std::uint32_t suit[4]; // 13-bit rank mask of each suit
    std::uint32_t flush;   // the mask of a suit with five or more cards, else 0
};

// False when the list is not a set of at most seven distinct poker cards. The faults are
// collected and tested once, so the loop has no branch per card.
bool suitMasks(const TCardList& cards, TSuitMasks& m) {
    std::uint64_t all = 0, sum = 0; // the same card twice carries in the sum's rank bits
    unsigned codes = 0;             // a suit code above 15 shows in the top nibble
    const TCardEntry* c = cards.entries.begin();
    const auto add = [&](int i) {
        std::uint16_t rankAndSuit;
        std::memcpy(&rankAndSuit, &c[i], sizeof rankAndSuit);
        static_assert(offsetof(TCardEntry, rank) == 0 && offsetof(TCardEntry, suit) == 1);
        codes |= rankAndSuit;
        const std::uint64_t bits = kCardBits[rankAndSuit & 0x0FFF];
        sum += bits;
        all |= bits;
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
    const std::uint64_t counts = sum >> kCountShift & 7 * kLaneOnes; // cards per suit
    const bool everyCardCounted = (counts * kLaneOnes >> 48) == static_cast<std::uint64_t>(cards.anz);
    if ((codes & 0xF000) != 0 || !everyCardCounted || ((sum ^ all) & kRankLanes) != 0) return false;
    for (int s = 0; s < 4; ++s) m.suit[s] = sum >> (16 * s) & 0x1FFF;
    // A count of 5, 6 or 7 reaches bit 3 of its lane when 3 is added.
    const std::uint64_t five = (counts + 3 * kLaneOnes) & 8 * kLaneOnes;
    m.flush = five ? m.suit[std::countr_zero(five) / 16] : 0;
    return true;
}

// For every 13-bit rank mask: the bits of its five highest ranks as four-bit fields from the
// top (bit + 1, 0 when there are fewer ranks) and, above them, the top bit + 1 of the best
// straight in it (0 for none; the Five for A-2-3-4-5). One look-up replaces the bit loops.
constexpr int kStraightShift = 20;
constexpr auto kRankInfo = [] {
    std::array<std::uint32_t, 8192> table{};
    for (std::uint32_t mask = 0; mask < table.size(); ++mask) {
        std::uint32_t info = 0, rest = mask;
        for (int j = 0; j < 5 && rest; ++j) {
            const int b = topBit(rest);
            rest &= ~(1u << b);
            info |= static_cast<std::uint32_t>(b + 1) << (16 - 4 * j);
        }
        info |= static_cast<std::uint32_t>(straightTop(mask) + 1) << kStraightShift;
        table[mask] = info;
    }
    return table;
}();

// The order value of field j (0 = the highest rank) of a rank-info entry; 0 when it is empty.
constexpr auto kFieldOrder = [] {
    std::array<std::int32_t, 16> table{};
    for (int b = 1; b < 16; ++b) table[b] = b - 1 + kOrderOfBit0;
    return table;
}();
constexpr std::int32_t field(std::uint32_t info, int j) { return kFieldOrder[info >> (16 - 4 * j) & 15]; }
constexpr std::uint32_t topOf(std::uint32_t mask) { return kRankInfo[mask] >> 16 & 15; } // bit + 1
constexpr std::uint32_t bitOf(std::uint32_t bitPlusOne) { return (1u << bitPlusOne) >> 1; }
// The first `count` fields of a rank-info entry.
constexpr std::uint32_t kFirstFields[6] = {0, 0xF0000, 0xFF000, 0xFFF00, 0xFFFF0, 0xFFFFF};

// The hand's values; the kickers are the first `count` fields of `kickers`, the rest 0.
void setHand(THandEval& e, THandKlasse klasse, std::int32_t mainValue, std::int32_t secondValue, std::uint32_t kickers,
             int count) {
    e.klasse = klasse;
    e.index = klasse;
    e.mainValue = mainValue;
    e.secondValue = secondValue;
    kickers &= kFirstFields[count];
    std::int32_t* k = e.kicker.begin();
    for (int j = 0; j < 5; ++j) k[j] = field(kickers, j);
}

// The five cards of a straight from its top bit; the wheel plays 5-4-3-2-A, so its Ace is
// both the main value and the last card.
void setStraight(THandEval& e, THandKlasse klasse, int top) {
    if (top == kFiveBit) {
        setHand(e, klasse, order(kAceBit), order(kFiveBit), 0, 0);
        e.kicker[1] = order(1);
        e.kicker[2] = order(0);
        e.kicker[3] = order(kAceBit);
        return;
    }
    setHand(e, klasse, order(top), order(top - 1), 0, 0);
    for (int j = 1; j <= 3; ++j) e.kicker[j] = order(top - 1 - j);
}

void evaluateMasks(const TSuitMasks& m, THandEval& e) {
    const std::uint32_t* s = m.suit;
    const std::uint32_t any = s[0] | s[1] | s[2] | s[3];
    e.cards.anz = 0;
    if (m.flush) { // seven cards with a flush hold neither four of a kind nor a full house
        const std::uint32_t info = kRankInfo[m.flush];
        if (const int top = static_cast<int>(info >> kStraightShift) - 1; top >= 0)
            return setStraight(e, top == kAceBit ? hkRoyalFlush : hkStraightFlush, top);
        return setHand(e, hkFlush, field(info, 0), field(info, 1), info << 8, 3);
    }
    const std::uint32_t twice = (s[0] & s[1]) | (s[2] & s[3]) | ((s[0] | s[1]) & (s[2] | s[3]));
    const std::uint32_t thrice = (s[0] & s[1] & (s[2] | s[3])) | (s[2] & s[3] & (s[0] | s[1]));
    if (thrice) {
        if (const std::uint32_t four = s[0] & s[1] & s[2] & s[3])
            return setHand(e, hkFourOfAKind, field(kRankInfo[four], 0), 0, kRankInfo[any & ~four], 1);
        const std::uint32_t trips = bitOf(topOf(thrice));
        if (const std::uint32_t pairs = twice & ~trips)
            return setHand(e, hkFullHouse, field(kRankInfo[trips], 0), field(kRankInfo[pairs], 0), 0, 0);
    }
    const std::uint32_t info = kRankInfo[any];
    if (const int top = static_cast<int>(info >> kStraightShift) - 1; top >= 0) return setStraight(e, hkStraight, top);
    if (thrice) return setHand(e, hkThreeOfAKind, field(kRankInfo[thrice], 0), 0, kRankInfo[any & ~thrice], 2);
    if (any == 0) return setHand(e, hkNone, 0, 0, 0, 0);
    // High card, a pair or two pairs without a branch per class: the group is the highest rank,
    // the highest pair or the two highest pairs, and the kickers are the ranks outside it.
    const std::uint32_t pairs = kRankInfo[twice]; // its second field is 0 below two pairs
    const std::uint32_t paired = 0u - (twice != 0);
    const std::uint32_t top = (pairs & paired) | (info & ~paired);
    const std::uint32_t low = pairs >> 12 & 15;
    const std::uint32_t group = bitOf(top >> 16 & 15) | bitOf(low);
    static constexpr THandKlasse kClass[3] = {hkHighCard, hkPair, hkTwoPairs};
    static constexpr int kKickers[3] = {4, 3, 1};
    const int n = (twice != 0) + (low != 0);
    setHand(e, kClass[n], field(top, 0), field(pairs, 1), kRankInfo[any & ~group], kKickers[n]);
}

} // namespace

void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval) {
    TSuitMasks masks;
    if (!withCards && suitMasks(cards, masks))
        evaluateMasks(masks, eval);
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
