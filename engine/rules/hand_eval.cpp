#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"

#include <array>
#include <bit>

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
constexpr int kMaxFastCards = 7;

int topBit(std::uint32_t mask) { return std::bit_width(mask) - 1; }
std::uint32_t highest(std::uint32_t mask) { return mask ? 1u << topBit(mask) : 0; }
std::int32_t order(int bit) { return bit + kOrderOfBit0; }

// The order value of the highest card in `mask`, which loses it; 0 when it is empty.
std::int32_t takeTop(std::uint32_t& mask) {
    if (mask == 0) return 0;
    int b = topBit(mask);
    mask &= ~(1u << b);
    return order(b);
}

// Bit of the highest card of the best straight in `ranks` (the Five for A-2-3-4-5), or -1.
int straightTop(std::uint32_t ranks) {
    std::uint32_t m = (ranks << 1) | (ranks >> kAceBit & 1); // bit 0 = the Ace below the Two
    std::uint32_t run = m & m >> 1 & m >> 2 & m >> 3 & m >> 4;
    return run ? topBit(run) + 3 : -1;
}

// Each card as its bit in a 64-bit mask of four 16-bit suit lanes, indexed by suit * 16 +
// rank code; any other code gives the top bit, which no card uses.
constexpr std::uint64_t kNoCard = std::uint64_t{1} << 63;
constexpr auto kCardMask = [] {
    std::array<std::uint64_t, 256> table{};
    table.fill(kNoCard);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            table[suit * 16 + rank] = std::uint64_t{1} << (16 * (suit - 1) + kRankBit[rank]);
    return table;
}();

struct TSuitMasks {
    std::uint32_t suit[4]; // 13-bit rank mask of each suit
    std::uint32_t flush;   // the mask of a suit with five or more cards, else 0
};

// False when the list is not a set of at most seven distinct poker cards. The faults are
// collected and tested once, so the loop has no branch per card.
bool suitMasks(const TCardList& cards, TSuitMasks& m) {
    if (cards.anz < 0 || cards.anz > kMaxFastCards) return false;
    std::uint64_t all = 0, sum = 0; // the same card twice carries in the sum
    unsigned codes = 0;             // codes above 15 show in the upper nibble
    const TCardEntry* c = cards.entries.begin();
    for (int i = 0; i < cards.anz; ++i) {
        const unsigned rank = c[i].rank, suit = c[i].suit;
        codes |= rank | suit;
        const std::uint64_t bit = kCardMask[(suit & 15) << 4 | (rank & 15)];
        sum += bit;
        all |= bit;
    }
    if ((codes >> 4) != 0 || (all & kNoCard) != 0 || sum != all) return false;
    for (int s = 0; s < 4; ++s) m.suit[s] = all >> (16 * s) & 0x1FFF;
    // Cards per suit in each 16-bit lane; a count of at most 7 reaches bit 3 when 3 is added
    // exactly for 5, 6 and 7.
    std::uint64_t n = all - (all >> 1 & 0x5555555555555555);
    n = (n & 0x3333333333333333) + (n >> 2 & 0x3333333333333333);
    n = (n + (n >> 4)) & 0x0F0F0F0F0F0F0F0F;
    n = (n + (n >> 8)) & 0x00FF00FF00FF00FF;
    const std::uint64_t five = (n + 0x0003000300030003) & 0x0008000800080008;
    m.flush = five ? m.suit[std::countr_zero(five) / 16] : 0;
    return true;
}

void setHand(THandEval& e, THandKlasse klasse, std::int32_t mainValue, std::int32_t secondValue) {
    e.klasse = klasse;
    e.index = klasse;
    e.mainValue = mainValue;
    e.secondValue = secondValue;
}

// The five cards of a straight from the top; the wheel plays 5-4-3-2-A, so its Ace is both
// the main value and the last card.
void setStraight(THandEval& e, THandKlasse klasse, int top) {
    if (top == kFiveBit) {
        setHand(e, klasse, order(kAceBit), order(kFiveBit));
        e.kicker[1] = order(1);
        e.kicker[2] = order(0);
        e.kicker[3] = order(kAceBit);
        return;
    }
    setHand(e, klasse, order(top), order(top - 1));
    for (int j = 1; j <= 3; ++j) e.kicker[j] = order(top - 1 - j);
}

// `rest` holds the ranks left for the kickers 1..count.
void setGroups(THandEval& e, THandKlasse klasse, std::uint32_t rest, int count, std::int32_t mainValue,
               std::int32_t secondValue = 0) {
    setHand(e, klasse, mainValue, secondValue);
    std::int32_t* kicker = e.kicker.begin();
    for (int j = 0; j < count; ++j) kicker[j] = takeTop(rest);
}

void evaluateMasks(const TSuitMasks& m, THandEval& e) {
    const std::uint32_t* s = m.suit;
    const std::uint32_t any = s[0] | s[1] | s[2] | s[3];
    const std::uint32_t twice = (s[0] & s[1]) | (s[2] & s[3]) | ((s[0] | s[1]) & (s[2] | s[3]));
    const std::uint32_t thrice = (s[0] & s[1] & (s[2] | s[3])) | (s[2] & s[3] & (s[0] | s[1]));
    const std::uint32_t four = s[0] & s[1] & s[2] & s[3];
    std::uint32_t flush = m.flush; // seven cards hold at most one suit of five

    e.klasse = hkNone;
    e.index = e.mainValue = e.secondValue = 0;
    for (auto& k : e.kicker) k = 0;
    e.cards.anz = 0;
    if (any == 0) return;

    if (int top = flush ? straightTop(flush) : -1; top >= 0)
        return setStraight(e, top == kAceBit ? hkRoyalFlush : hkStraightFlush, top);
    if (four) return setGroups(e, hkFourOfAKind, any & ~four, 1, order(topBit(four)));
    if (thrice) {
        const std::uint32_t trips = highest(thrice);
        if (const std::uint32_t pairs = twice & ~trips)
            return setGroups(e, hkFullHouse, 0, 0, order(topBit(trips)), order(topBit(pairs)));
    }
    if (flush) {
        const std::int32_t top = takeTop(flush), next = takeTop(flush);
        return setGroups(e, hkFlush, flush, 3, top, next);
    }
    if (int top = straightTop(any); top >= 0) return setStraight(e, hkStraight, top);
    if (thrice) return setGroups(e, hkThreeOfAKind, any & ~thrice, 2, order(topBit(thrice)));
    if (twice) {
        const std::uint32_t high = highest(twice), low = highest(twice & ~high);
        if (low) return setGroups(e, hkTwoPairs, any & ~(high | low), 1, order(topBit(high)), order(topBit(low)));
        return setGroups(e, hkPair, any & ~high, 3, order(topBit(high)));
    }
    setGroups(e, hkHighCard, any & ~highest(any), 4, order(topBit(any)));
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
