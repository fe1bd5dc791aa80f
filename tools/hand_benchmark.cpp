// Speed of the hand evaluator as the computer players use it: evaluateHand of random 7-card
// hands without their card list, and pk_compareHands of two of them.
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/services/null_services.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Random 7-card hands from one seeded deck, so every run measures the same hands.
std::vector<TCardList> randomHands(int count) {
    std::mt19937 rng(1);
    TCardList deck{};
    buildFullDeck(deck);
    std::vector<TCardList> hands(count);
    for (TCardList& hand : hands) {
        hand = TCardList{};
        for (int i = 1; i <= 7; ++i) {
            std::uniform_int_distribution<int> pick(i, deck.anz);
            std::swap(deck.entries[i], deck.entries[pick(rng)]);
            cardListAdd(hand, deck.entries[i]);
        }
    }
    return hands;
}

constexpr int kHands = 4096; // a working set that stays in the cache, as in the players' loops

void EvaluateSevenCards(benchmark::State& state) {
    const std::vector<TCardList> hands = randomHands(kHands);
    THandEval eval;
    std::size_t i = 0;
    for (auto _ : state) {
        evaluateHand(hands[i], false, eval);
        benchmark::DoNotOptimize(eval.mainValue);
        i = (i + 1) % kHands;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EvaluateSevenCards);

void CompareSevenCardHands(benchmark::State& state) {
    const std::vector<TCardList> hands = randomHands(kHands);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pk_compareHands(hands[i], hands[i + 1]));
        i = (i + 2) % kHands;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CompareSevenCardHands);

} // namespace

int main(int argc, char** argv) {
    createGameObject();
    installNullServices();
    pokerCardOrder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
