// Generates the pre-flop strength table data/pfp.txt: for every pair of ranks, suited or not,
// and tables of 2 to 7 players, the chance that no opponent's hand beats the seat's (a tie
// counts as not beaten, as the win-chance estimator counts it) against players - 1 random
// hands over a random board, in 255ths.
//
// Seeded Monte Carlo: one deal of a board and six opponent hands serves all six table sizes
// (the first k opponents are the rivals of the (k+1)-player table). Each hand kind has its own
// seed, so the file does not depend on the thread count. Both card orders get the same byte;
// suited pairs, which cannot occur, get the unsuited value.
//
// Hands are ranked by the engine's own evaluateHand, read once into two tables: without five
// cards of one suit a hand's value depends only on its ranks, with five or more only on the
// ranks of that suit. The tool checks the tables against evaluateHand on random hands before it
// deals, so the millions of deals cost table look-ups in any build type.
//
//   pfp_generator <output file> [deals per hand kind]
#include "engine/cards/card_list.h"
#include "engine/cards/cards.h"
#include "engine/rules/hand_eval.h"
#include "engine/services/null_services.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "players/preflop_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxOpponents = TPreflopTable::playerSlots;
// The default keeps the standard error below 0.0008, a fifth of one 255th.
constexpr int kDefaultDeals = 400000;

struct HandKind {
    int i1, i2; // card index 1..13, i1 <= i2
    bool suited;
};

using SlotChances = std::array<double, kMaxOpponents>;

// [SECTION] Hand ranking by tables read from evaluateHand

// A THandEval as one number that orders like pk_compareEvals: class, main value (not for the
// straight classes, where it never decides), second value, kickers 1..4.
std::uint64_t strengthKey(const THandEval& e) {
    const bool straightClass = e.klasse == hkStraight || e.klasse == hkStraightFlush || e.klasse == hkRoyalFlush;
    std::uint64_t key = e.index;
    for (std::int32_t v :
         {straightClass ? 0 : e.mainValue, e.secondValue, e.kicker[1], e.kicker[2], e.kicker[3], e.kicker[4]})
        key = key << 5 | static_cast<std::uint64_t>(v);
    return key;
}

std::uint64_t keyOf(const std::vector<TCardTyp>& cards) {
    TCardList list{};
    for (std::size_t i = 0; i < cards.size(); ++i) list.entries[static_cast<int>(i) + 1] = makeEntry(cards[i]);
    list.anz = static_cast<std::int16_t>(cards.size());
    THandEval e;
    evaluateHand(list, false, e);
    return strengthKey(e);
}

// Ranks as 0..12 (Two .. Ace) and back.
constexpr std::uint8_t kRankOfBit[13] = {rkTwo,  rkThree, rkFour, rkFive,  rkSix,  rkSeven, rkEight,
                                         rkNine, rkTen,   rkJack, rkQueen, rkKing, rkAce};
struct Card {
    std::uint8_t bit;  // 0..12
    std::uint8_t suit; // 0..3
};

class HandRanking {
public:
    HandRanking() {
        for (int n = 0; n <= 19; ++n) {
            choose[n][0] = 1;
            for (int k = 1; k <= 7; ++k) choose[n][k] = n == 0 ? 0 : choose[n - 1][k - 1] + choose[n - 1][k];
        }
        rankTable.assign(choose[19][7], 0);
        std::array<int, 7> ranks{};
        fillRankTable(ranks, 0, 0);
        flushTable.assign(1 << 13, 0);
        for (unsigned mask = 0; mask < (1u << 13); ++mask) {
            if (std::popcount(mask) < 5 || std::popcount(mask) > 7) continue;
            std::vector<TCardTyp> cards;
            for (int b = 0; b < 13; ++b)
                if (mask >> b & 1) cards.push_back({kRankOfBit[b], suHearts});
            flushTable[mask] = keyOf(cards);
        }
    }

    std::uint64_t key(const Card* cards) const {
        std::array<unsigned, 4> suitMask{};
        std::array<int, 13> count{};
        for (int i = 0; i < 7; ++i) {
            suitMask[cards[i].suit] |= 1u << cards[i].bit;
            ++count[cards[i].bit];
        }
        for (unsigned m : suitMask)
            if (std::popcount(m) >= 5) return flushTable[m];
        return rankTable[rankIndex(count)];
    }

private:
    // The position of a multiset of seven ranks among all of them (combinations with repetition).
    std::size_t rankIndex(const std::array<int, 13>& count) const {
        std::size_t index = 0;
        int i = 0;
        for (int b = 0; b < 13; ++b)
            for (int c = 0; c < count[b]; ++c, ++i) index += choose[b + i][i + 1];
        return index;
    }

    // Every multiset of seven ranks, each evaluated as cards whose suits never make a flush.
    void fillRankTable(std::array<int, 7>& ranks, int pos, int lowest) {
        if (pos == 7) {
            std::array<int, 13> count{};
            std::array<unsigned, 13> suitsOfRank{};
            std::array<int, 4> perSuit{};
            std::vector<TCardTyp> cards;
            for (int r : ranks) {
                int suit = -1; // the least used suit not yet holding this rank
                for (int s = 0; s < 4; ++s)
                    if (!(suitsOfRank[r] >> s & 1) && (suit < 0 || perSuit[s] < perSuit[suit])) suit = s;
                suitsOfRank[r] |= 1u << suit;
                ++perSuit[suit];
                ++count[r];
                cards.push_back({kRankOfBit[r], static_cast<std::uint8_t>(suit + 1)});
            }
            rankTable[rankIndex(count)] = keyOf(cards);
            return;
        }
        for (int r = lowest; r < 13; ++r) {
            ranks[pos] = r;
            if (pos >= 4 && ranks[pos - 4] == r) continue; // at most four of a rank
            fillRankTable(ranks, pos + 1, r);
        }
    }

    std::array<std::array<std::size_t, 8>, 20> choose{};
    std::vector<std::uint64_t> rankTable;
    std::vector<std::uint64_t> flushTable;
};

// The tables against evaluateHand itself on random seven-card hands.
bool rankingAgrees(const HandRanking& ranking) {
    std::mt19937_64 gen(20250101);
    std::vector<Card> deck;
    for (std::uint8_t s = 0; s < 4; ++s)
        for (std::uint8_t b = 0; b < 13; ++b) deck.push_back({b, s});
    for (int t = 0; t < 20000; ++t) {
        std::shuffle(deck.begin(), deck.end(), gen);
        std::vector<TCardTyp> cards;
        for (int i = 0; i < 7; ++i)
            cards.push_back({kRankOfBit[deck[i].bit], static_cast<std::uint8_t>(deck[i].suit + 1)});
        if (ranking.key(deck.data()) != keyOf(cards)) return false;
    }
    return true;
}

// [SECTION] Dealing

SlotChances simulate(const HandRanking& ranking, const HandKind& kind, int deals) {
    const Card a{static_cast<std::uint8_t>(kind.i1 - 1), 0};
    const Card b{static_cast<std::uint8_t>(kind.i2 - 1), static_cast<std::uint8_t>(kind.suited ? 0 : 1)};
    std::vector<Card> deck;
    for (std::uint8_t suit = 0; suit < 4; ++suit)
        for (std::uint8_t bit = 0; bit < 13; ++bit) {
            const bool held = (bit == a.bit && suit == a.suit) || (bit == b.bit && suit == b.suit);
            if (!held) deck.push_back({bit, suit});
        }

    std::mt19937_64 gen(0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(kind.i1 * 32 + kind.i2 * 2 + kind.suited));
    constexpr int kDealt = 5 + 2 * kMaxOpponents;
    std::array<long, kMaxOpponents> notBeaten{};
    for (int t = 0; t < deals; ++t) {
        for (int i = 0; i < kDealt; ++i) {
            std::uniform_int_distribution<int> pick(i, static_cast<int>(deck.size()) - 1);
            std::swap(deck[i], deck[pick(gen)]);
        }
        // Seven cards: the two hole cards, then the board.
        std::array<Card, 7> hand{a, b, deck[0], deck[1], deck[2], deck[3], deck[4]};
        const std::uint64_t own = ranking.key(hand.data());
        for (int k = 0; k < kMaxOpponents; ++k) {
            hand[0] = deck[5 + 2 * k];
            hand[1] = deck[6 + 2 * k];
            if (ranking.key(hand.data()) > own) break;
            ++notBeaten[k];
        }
    }
    SlotChances chances;
    for (int k = 0; k < kMaxOpponents; ++k) chances[k] = static_cast<double>(notBeaten[k]) / deals;
    return chances;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pfp_generator <output file> [deals per hand kind]\n");
        return 2;
    }
    const int deals = argc > 2 ? std::atoi(argv[2]) : kDefaultDeals;
    if (deals <= 0) {
        std::fprintf(stderr, "pfp_generator: the number of deals must be positive\n");
        return 2;
    }
    installNullServices();
    pokerCardOrder();
    const HandRanking ranking;
    if (!rankingAgrees(ranking)) {
        std::fprintf(stderr, "pfp_generator: the rank tables disagree with evaluateHand\n");
        return 1;
    }

    std::vector<HandKind> kinds;
    for (int i1 = 1; i1 <= 13; ++i1)
        for (int i2 = i1; i2 <= 13; ++i2) {
            kinds.push_back({i1, i2, false});
            if (i1 != i2) kinds.push_back({i1, i2, true});
        }

    std::vector<SlotChances> results(kinds.size());
    std::atomic<std::size_t> next{0};
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t k; (k = next++) < kinds.size();) results[k] = simulate(ranking, kinds[k], deals);
        });
    for (std::thread& t : pool) t.join();

    TPreflopTable table{};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const HandKind& kind = kinds[k];
        for (int slot = 0; slot < kMaxOpponents; ++slot) {
            const auto value = static_cast<std::uint8_t>(plat::roundHalfEven(results[k][slot] * 255));
            const int suited = kind.suited ? 1 : 0;
            table.at(kind.i1, kind.i2, suited, slot) = value;
            table.at(kind.i2, kind.i1, suited, slot) = value;
            if (kind.i1 == kind.i2) table.at(kind.i1, kind.i1, 1, slot) = value;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path(), ignored);
    const std::string bytes(reinterpret_cast<const char*>(table.values.data()), table.values.size());
    if (!plat::writeFileSafely(argv[1], bytes)) {
        std::fprintf(stderr, "pfp_generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
