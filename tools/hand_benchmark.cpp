// Speed of the hand evaluator as the computer players use it: evaluateHand of 7-card hands
// without their card list (random hands from a set that stays in the cache and from 10 M, and
// every one of the 133,784,560 hands in order), of the 5 and 6 cards of the flop and the turn,
// and pk_compareHands of two random hands. The random hands are kept as their seven cards, as a
// table evaluator's benchmark keeps them, and copied into the card list. The counter "per_hand"
// is the time of one evaluation or comparison, the filling of the card list included.
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/services/null_services.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int kDeckSize = 52;
using Deck = std::array<TCardEntry, kDeckSize>;
using SevenCards = std::array<TCardEntry, 7>;

const Deck& deck() {
    static const Deck cards = [] {
        TCardList full{};
        buildFullDeck(full);
        Deck d{};
        for (int i = 0; i < kDeckSize; ++i) d[i] = full.entries[i + 1];
        return d;
    }();
    return cards;
}

// The hands a benchmark goes through, as a pointer and a count held in registers: the
// evaluation is a call the compiler cannot see into, after which it would read a vector's
// bounds from memory again for every hand.
struct Hands {
    const SevenCards* first;
    std::size_t count;
};

// Random 7-card hands from one seeded deck, so every run measures the same hands; made once
// for each count.
Hands randomHands(std::size_t count) {
    static std::map<std::size_t, std::vector<SevenCards>> made;
    std::vector<SevenCards>& hands = made[count];
    if (!hands.empty()) return {hands.data(), hands.size()};
    Deck order = deck();
    std::mt19937 rng(1);
    hands.resize(count);
    for (SevenCards& hand : hands)
        for (int i = 0; i < 7; ++i) {
            std::uniform_int_distribution<int> pick(i, kDeckSize - 1);
            std::swap(order[i], order[pick(rng)]);
            hand[i] = order[i];
        }
    return {hands.data(), hands.size()};
}

TCardList sevenCards() {
    TCardList list{};
    list.anz = 7;
    return list;
}

template <int kCards = 7>
void fill(TCardList& list, const SevenCards& hand) {
    std::memcpy(list.entries.begin(), hand.data(), kCards * sizeof(TCardEntry));
}

void reportPerHand(benchmark::State& state, std::int64_t hands) {
    state.counters["per_hand"] =
        benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The filling of the card list alone, the part of every figure below that is not evaluation.
void FillCardListOnly(benchmark::State& state) {
    const Hands hands = randomHands(static_cast<std::size_t>(state.range(0)));
    TCardList list = sevenCards();
    std::size_t i = 0;
    for (auto _ : state) {
        fill(list, hands.first[i]);
        benchmark::DoNotOptimize(list);
        if (++i == hands.count) i = 0;
    }
    reportPerHand(state, state.iterations());
}
BENCHMARK(FillCardListOnly)->Arg(4096);

void EvaluateRandomHands(benchmark::State& state) {
    const Hands hands = randomHands(static_cast<std::size_t>(state.range(0)));
    TCardList list = sevenCards();
    THandEval eval;
    std::size_t i = 0;
    for (auto _ : state) {
        fill(list, hands.first[i]);
        evaluateHand(list, false, eval);
        benchmark::DoNotOptimize(eval.mainValue);
        if (++i == hands.count) i = 0;
    }
    reportPerHand(state, state.iterations());
}
BENCHMARK(EvaluateRandomHands)->Arg(4096)->Arg(10'000'000);

// The first five or six cards of the random hands.
template <int kCards>
void EvaluateFewerCards(benchmark::State& state) {
    const Hands hands = randomHands(4096);
    TCardList list{};
    list.anz = kCards;
    THandEval eval;
    std::size_t i = 0;
    for (auto _ : state) {
        fill<kCards>(list, hands.first[i]);
        evaluateHand(list, false, eval);
        benchmark::DoNotOptimize(eval.mainValue);
        if (++i == hands.count) i = 0;
    }
    reportPerHand(state, state.iterations());
}
BENCHMARK(EvaluateFewerCards<5>);
BENCHMARK(EvaluateFewerCards<6>);

void EvaluateAllHandsInOrder(benchmark::State& state) {
    TCardList list = sevenCards();
    TCardEntry* e = list.entries.begin();
    const Deck& d = deck();
    THandEval eval;
    std::int64_t hands = 0;
    for (auto _ : state) {
        for (int a = 0; a < kDeckSize; ++a) {
            e[0] = d[a];
            for (int b = a + 1; b < kDeckSize; ++b) {
                e[1] = d[b];
                for (int c = b + 1; c < kDeckSize; ++c) {
                    e[2] = d[c];
                    for (int f = c + 1; f < kDeckSize; ++f) {
                        e[3] = d[f];
                        for (int g = f + 1; g < kDeckSize; ++g) {
                            e[4] = d[g];
                            for (int h = g + 1; h < kDeckSize; ++h) {
                                e[5] = d[h];
                                for (int k = h + 1; k < kDeckSize; ++k) {
                                    e[6] = d[k];
                                    evaluateHand(list, false, eval);
                                    benchmark::DoNotOptimize(eval.mainValue);
                                    ++hands;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    reportPerHand(state, hands);
}
BENCHMARK(EvaluateAllHandsInOrder)->Unit(benchmark::kMillisecond);

void CompareRandomHands(benchmark::State& state) {
    const Hands hands = randomHands(static_cast<std::size_t>(state.range(0)));
    TCardList a = sevenCards(), b = sevenCards();
    std::size_t i = 0;
    for (auto _ : state) {
        fill(a, hands.first[i]);
        fill(b, hands.first[i + 1]);
        benchmark::DoNotOptimize(pk_compareHands(a, b));
        i += 2;
        if (i == hands.count) i = 0;
    }
    reportPerHand(state, state.iterations());
}
BENCHMARK(CompareRandomHands)->Arg(4096)->Arg(10'000'000);

} // namespace

int main(int argc, char** argv) {
    createGameObject();
    installNullServices();
    pokerCardOrder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
