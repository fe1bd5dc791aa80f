#include "engine/rules/hand_eval.h"

#include "engine/rules/hand_pattern.h"
#include "engine/rules/hand_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <smmintrin.h>
#endif

// The table evaluator: a list of up to seven distinct poker cards becomes the sum of its
// cards' keys and the sum of their bits (hand_tables.h), from which two look-ups side by side
// (without a flush) or a few shifts (with one) give the hand index, and one more look-up its
// values or its class. It gives exactly the values of the pattern matcher, which stays the
// definition for everything else (see hand_pattern.h). Five, six and seven cards, what the
// players evaluate again and again, take paths of their own without a stack frame; every other
// list leaves them at once for the general one.
namespace {

// The fast paths count bits with one instruction and widen bytes to 32-bit fields with one: on
// x86 they are compiled for the processors that have both, and a processor without them takes
// the pattern matcher throughout.
#if defined(__x86_64__) || defined(__i386__)
#define KESTROVA_FAST_PATHS gnu::target("popcnt,sse4.1")
bool hasFastPathInstructions() {
    __builtin_cpu_init(); // the first call may come before the run-time's own constructors
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse4.1");
}
#else
#define KESTROVA_FAST_PATHS
bool hasFastPathInstructions() { return true; }
#endif

// The tables once built; null until the first call, and for good where the fast paths cannot run.
std::atomic<const THandTables*> builtTables{nullptr};

// The tables, built at the first call; null where the fast paths cannot run.
const THandTables* tablesToUse() {
    if (const THandTables* built = builtTables.load(std::memory_order_acquire)) return built;
    static const bool usable = hasFastPathInstructions();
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
    TCardSums sums{0, 0};
    for (int i = 0; i < n; ++i) sums += tables.cards[rankAndSuit(c[i])];
    return {sums[0], sums[1]};
}

// Whether the sum of n cards' bits has n bits: only if every card is a poker card and none
// comes twice (a card twice carries).
[[gnu::always_inline, KESTROVA_FAST_PATHS]] inline bool distinctPokerCards(const THandSums& sums, int n) {
    return std::popcount(sums.bits) == n;
}

// The hand index of any list the tables take: up to seven distinct poker cards.
[[KESTROVA_FAST_PATHS]] bool handIndexOfList(const THandTables& tables, const TCardList& cards, std::uint32_t& hand) {
    if (cards.anz < 0 || cards.anz > kMaxCards) return false;
    const THandSums sums = sumsOf<-1>(tables, cards.entries.begin(), cards.anz);
    if (!distinctPokerCards(sums, cards.anz)) return false;
    hand = tables.handIndex(sums.key, sums.bits);
    return true;
}

// Without a branch: which of two random hands wins cannot be predicted, and a mispredicted
// branch at the end of the look-ups would hold up the next comparison.
int compareClasses(THandClass a, THandClass b) { return static_cast<int>(a > b) | static_cast<int>(a < b) << 1; }

// The eight value bytes widened to the eight 32-bit fields from `index` on, read once.
[[gnu::always_inline, KESTROVA_FAST_PATHS]] inline void decode(const THandValues& v, THandEval& e) {
    static_assert(offsetof(THandEval, mainValue) == offsetof(THandEval, index) + 4 &&
                  offsetof(THandEval, secondValue) == offsetof(THandEval, index) + 8 &&
                  offsetof(THandEval, kicker) == offsetof(THandEval, index) + 12 &&
                  sizeof(THandEval::kicker) == 5 * sizeof(std::int32_t));
    unsigned char* fields = reinterpret_cast<unsigned char*>(&e) + offsetof(THandEval, index);
#if defined(__x86_64__) || defined(__i386__)
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fields), _mm_cvtepu8_epi32(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fields + 16), _mm_cvtepu8_epi32(_mm_srli_epi64(bytes, 32)));
    e.klasse = static_cast<std::uint8_t>(_mm_cvtsi128_si32(bytes));
#else
    std::array<std::int32_t, std::tuple_size_v<THandValues>> wide{};
    std::copy(v.begin(), v.end(), wide.begin());
    std::memcpy(fields, wide.data(), sizeof wide);
    e.klasse = v[0];
#endif
    e.cards.anz = 0;
}

// The values of kCards cards without their card list; false where the tables do not take them.
template <int kCards>
[[gnu::always_inline, KESTROVA_FAST_PATHS]] inline bool evaluateByTables(const THandTables& tables,
                                                                         const TCardList& cards, THandEval& eval) {
    const THandSums sums = sumsOf<kCards>(tables, cards.entries.begin(), kCards);
    if (!distinctPokerCards(sums, kCards)) [[unlikely]]
        return false;
    decode(tables.values[tables.handIndex(sums.key, sums.bits)], eval);
    return true;
}

[[gnu::noinline, KESTROVA_FAST_PATHS]] void evaluateAnyList(const TCardList& cards, bool withCards, THandEval& eval) {
    const THandTables* tables = tablesToUse();
    if (std::uint32_t hand; tables != nullptr && !withCards && handIndexOfList(*tables, cards, hand))
        return decode(tables->values[hand], eval);
    evaluateHandByPattern(cards, withCards, eval);
}

[[gnu::noinline, KESTROVA_FAST_PATHS]] int compareAnyLists(const TCardList& a, const TCardList& b) {
    if (const THandTables* tables = tablesToUse()) {
        if (std::uint32_t ha, hb; handIndexOfList(*tables, a, ha) && handIndexOfList(*tables, b, hb))
            return compareClasses(tables->classes[ha], tables->classes[hb]);
    }
    THandEval ea, eb;
    evaluateHand(a, false, ea);
    evaluateHand(b, false, eb);
    return pk_compareEvals(ea, eb);
}

} // namespace

[[KESTROVA_FAST_PATHS]] void evaluateHand(const TCardList& cards, bool withCards, THandEval& eval) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables != nullptr && !withCards) [[likely]] {
        if (cards.anz == kMaxCards) [[likely]] {
            if (evaluateByTables<kMaxCards>(*tables, cards, eval)) [[likely]]
                return;
        } else if (cards.anz == kMaxCards - 1) {
            if (evaluateByTables<kMaxCards - 1>(*tables, cards, eval)) return;
        } else if (cards.anz == kMaxCards - 2) {
            if (evaluateByTables<kMaxCards - 2>(*tables, cards, eval)) return;
        }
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

[[KESTROVA_FAST_PATHS]] int pk_compareHands(const TCardList& a, const TCardList& b) {
    const THandTables* tables = builtTables.load(std::memory_order_acquire);
    if (tables != nullptr && a.anz == kMaxCards && b.anz == kMaxCards) [[likely]] {
        const THandSums sa = sumsOf<kMaxCards>(*tables, a.entries.begin(), kMaxCards),
                        sb = sumsOf<kMaxCards>(*tables, b.entries.begin(), kMaxCards);
        if (distinctPokerCards(sa, kMaxCards) && distinctPokerCards(sb, kMaxCards)) [[likely]]
            return compareClasses(tables->classes[tables->handIndex(sa.key, sa.bits)],
                                  tables->classes[tables->handIndex(sb.key, sb.bits)]);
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
