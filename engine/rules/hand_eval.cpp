#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"
#include "engine/rules/hand_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The table evaluator: a list of up to seven distinct poker cards becomes the sum of its
// cards' keys and the sum of their bits (hand_tables.h), from which one look-up (with a flush)
// or four give the hand's class, and one more its values. It gives exactly the values of the
// pattern matcher, which stays the definition for everything else (see hand_pattern.h).
// Seven cards without a flush, what the players evaluate again and again, take a path of their
// own without a stack frame; every other list leaves it at once for the general one.
namespace {

// The fast paths count bits with one instruction: on x86 they are compiled for the processors
// that have it, and a processor without it takes the pattern matcher throughout.
#if defined(__x86_64__) || defined(__i386__)
#define KESTROVA_BIT_COUNT gnu::target("popcnt")
bool hasBitCount() {
    __builtin_cpu_init(); // the first call may come before the run-time's own constructors
    return __builtin_cpu_supports("popcnt");
}
#else
#define KESTROVA_BIT_COUNT
bool hasBitCount() { return true; }
#endif

// The tables once built; null until the first call, and for good where the fast paths cannot run.
std::atomic<const THandTables*> builtTables{nullptr};

// The tables, built at the first call; null where the fast paths cannot run.
const THandTables* tablesToUse() {
    if (const THandTables* built = builtTables.load(std::memory_order_acquire)) return built;
    static const bool usable = hasBitCount();
    if (!usable) return nullptr;
    builtTables.store(&handTables(), std::memory_order_release);
    return &handTables();
}

struct THandSums {
    std::uint64_t key, bits;
};

// The sums of the `count` cards from `c` on (kCards of them where known when compiled, else -1).
template <int kCards>
[[gnu::always_inline]] inline THandSums sumsOf(const THandTables& tables, const TCardEntry* c, int count) {
    const int n = kCards >= 0 ? kCards : count;
    TCardSums sums{kHandKeyStart, 0};
    for (int i = 0; i < n; ++i) sums += tables.cards[rankAndSuit(c[i])];
    return {sums[0], sums[1]};
}

// Whether the sum of n cards' bits has n bits: only if every card is a poker card and none
// comes twice (a card twice carries).
[[gnu::always_inline, KESTROVA_BIT_COUNT]] inline bool distinctPokerCards(const THandSums& sums, int n) {
    return std::popcount(sums.bits) == n;
}

// Seven distinct poker cards without five of a suit, in one test.
[[gnu::always_inline, KESTROVA_BIT_COUNT]] inline bool plainSevenCards(const THandSums& sums) {
    return ((sums.key & kFiveOfASuit) | static_cast<std::uint64_t>(std::popcount(sums.bits))) == kMaxCards;
}

// The class of any list the tables take: up to seven distinct poker cards.
[[KESTROVA_BIT_COUNT]] bool classOfList(const THandTables& tables, const TCardList& cards, THandClass& hand) {
    if (cards.anz < 0 || cards.anz > kMaxCards) return false;
    const THandSums sums = sumsOf<-1>(tables, cards.entries.begin(), cards.anz);
    if (!distinctPokerCards(sums, cards.anz)) return false;
    hand = (sums.key & kFiveOfASuit) != 0 ? tables.byFlushKey(sums.key, sums.bits) : tables.byKey(sums.key);
    return true;
}

void decode(const THandValues& v, THandEval& e) {
    static_assert(offsetof(THandEval, mainValue) == offsetof(THandEval, index) + 4 &&
                  offsetof(THandEval, secondValue) == offsetof(THandEval, index) + 8 &&
                  offsetof(THandEval, kicker) == offsetof(THandEval, index) + 12 &&
                  sizeof(THandEval::kicker) == 5 * sizeof(std::int32_t));
    unsigned char* fields = reinterpret_cast<unsigned char*>(&e) + offsetof(THandEval, index);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v.data())), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fields), _mm_unpacklo_epi16(words, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fields + 16), _mm_unpackhi_epi16(words, zero));
#else
    std::array<std::int32_t, std::tuple_size_v<THandValues>> wide{};
    std::copy(v.begin(), v.end(), wide.begin());
    std::memcpy(fields, wide.data(), sizeof wide);
#endif
    e.klasse = v[0];
    e.cards.anz = 0;
}

[[gnu::noinline, KESTROVA_BIT_COUNT]] void evaluateAnyList(const TCardList& cards, bool withCards, THandEval& eval) {
    const THandTables* tables = tablesToUse();
    if (THandClass hand; tables != nullptr && !withCards && classOfList(*tables, cards, hand))
        return decode(tables->values[hand], eval);
    evaluateHandByPattern(cards, withCards, eval);
}

[[gnu::noinline, KESTROVA_BIT_COUNT]] int compareAnyLists(const TCardList& a, const TCardList& b) {
    if (const THandTables* tables = tablesToUse()) {
        if (THandClass ca, cb; classOfList(*tables, a, ca) && classOfList(*tables, b, cb))
            return ca > cb ? 1 : ca < cb ? 2 : 0;
    }
    THandEval ea, eb;
    evaluateHand(a, false, ea);
    evaluateHand(b, false, eb);
    return pk_compareEvals(ea, eb);
}

} // namespace

[[KESTROVA_BIT_COUNT]] void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables != nullptr && !withCards && cards.anz == kMaxCards) [[likely]] {
        if (const THandSums sums = sumsOf<kMaxCards>(*tables, cards.entries.begin(), kMaxCards); plainSevenCards(sums))
            [[likely]]
            return decode(tables->values[tables->byKey(sums.key)], eval);
    }
    evaluateAnyList(cards, withCards, eval);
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

[[KESTROVA_BIT_COUNT]] int pk_compareHands(const TCardList& a, const TCardList& b) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables != nullptr && a.anz == kMaxCards && b.anz == kMaxCards) [[likely]] {
        const THandSums sa = sumsOf<kMaxCards>(*tables, a.entries.begin(), kMaxCards),
                        sb = sumsOf<kMaxCards>(*tables, b.entries.begin(), kMaxCards);
        if (plainSevenCards(sa) && plainSevenCards(sb)) [[likely]] {
            const THandClass ca = tables->byKey(sa.key), cb = tables->byKey(sb.key);
            return ca > cb ? 1 : ca < cb ? 2 : 0;
        }
    }
    return compareAnyLists(a, b);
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
