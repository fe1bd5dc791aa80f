// One computer decision (decideBet) before and after the flop at 2 and 8 players, with an
// empty brain (the rules decide) and a full one (20,000 records are scanned). The aim is well
// under one 16-ms frame on one core for the heaviest case.
#include "engine/cards/cards.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/null_services.h"
#include "players/bet_decision.h"
#include "players/brain.h"
#include "players/preflop_table.h"
#include "players/win_chance.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Slots count from 1: anz is raised before each store, so slot 0 is not written and anz ends as
// the number of cards. The reset first makes a new deal replace the old one.
void deal(int pile, std::initializer_list<TCardTyp> cards) {
    TSpieler& p = spi[pile];
    p.anz = 0;
    for (TCardTyp c : cards) p.slots[++p.anz].card = makeEntry(c);
}

// `players` seats in a hand with 200 chips each; seat 2 decides; the board has `boardCards`.
void setTable(int players, int boardCards, bool fullBrain) {
    createGameObject();
    pokerCardOrder();
    std::memset(static_cast<void*>(&spi), 0, sizeof spi);
    installNullServices();
    chipServices.placeChipValue = [](int) { return 200; };
    // One value in every entry spares the benchmark the table's data file.
    preflopTable.values.fill(120);
    seatCount = cg.spieleranz = players;
    gs.bigblind = gs.minerhoehung = 2;
    gs.maxeinsatz = 1000000;
    gs.startkapital = 200;
    gs.blindintervall = 100000;
    gs.akspi = 2;
    gs.zugzahl = 2;
    for (int p = 1; p <= players; ++p) {
        gs.seats[p].status = ssPlaying;
        gs.seats[p].kannerhoehen = gs.seats[p].kannallin = gs.seats[p].kannmitgehen = 1;
        gs.stufe[p].level = 3;
        gs.seats[p].impot = 4;
    }
    // Each seat's impot of 4 equals this bet, and the pot is their sum: 32 at 8 players.
    gs.einsatz = 4;
    gs.pot = 4 * players;
    deal(2, {makeCard(rkQueen, suHearts), makeCard(rkJack, suHearts)});
    // With the queen and jack of hearts, the first three cards give seat 2 four hearts and an
    // open-ended straight draw. The king completes the straight from nine to king; the last card
    // changes nothing.
    const TCardTyp board[5] = {makeCard(rkTen, suHearts), makeCard(rkNine, suClubs), makeCard(rkTwo, suHearts),
                               makeCard(rkKing, suSpades), makeCard(rkFour, suDiamonds)};
    spi[spiTisch].anz = 0;
    for (int i = 0; i < boardCards; ++i) spi[spiTisch].slots[++spi[spiTisch].anz].card = makeEntry(board[i]);
    // Indexed by the number of board cards, so boardCards must be 0, 3, 4 or 5; the entries for 1
    // and 2 only fill the gap.
    static const std::uint8_t kStreet[6] = {stPreflop, 0, 0, stFlop, stTurn, stRiver};
    gs.strasse = kStreet[boardCards];
    gs.schritt = gs.strasse;
    // A new object for each case, so that records appended for an earlier one don't carry over.
    clusterer = std::make_unique<tClusterer>("unused", false);
    if (fullBrain)
        for (int i = 0; i < tClusterer::kBrainLimit; ++i) {
            // The fields cycle with periods 256, 200 and 7, which line up again only after 44,800
            // records, so 20,000 records are all different. The label runs from -2 to 4: record 6
            // gets 4, record 7 gets -2 again.
            tSituation s{};
            s.mix = static_cast<std::uint8_t>(i % 256);
            s.potBB = static_cast<std::int16_t>(i % 200);
            s.street = 13;
            s.label = static_cast<std::int16_t>(i % 7 - 2);
            clusterer->appendRecord(s);
        }
}

void Decision(benchmark::State& state) {
    // The table is set once, outside the timed loop, so filling the brain doesn't count towards
    // the decision's time.
    setTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        tBetDecision d;
        decideBet(2, d);
        benchmark::DoNotOptimize(d);
    }
}

void Estimate(benchmark::State& state) {
    setTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    const int players = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(getWinChances(2, players, players));
}

} // namespace

// Arguments: players, board cards, full brain.
BENCHMARK(Decision)
    ->Args({2, 0, 0})
    ->Args({8, 0, 0})
    ->Args({2, 3, 0})
    ->Args({8, 3, 0})
    ->Args({2, 4, 0})
    ->Args({8, 4, 0})
    ->Args({2, 5, 0})
    ->Args({8, 5, 0})
    ->Args({8, 3, 1})
    ->Unit(benchmark::kMillisecond);
// Two arguments are enough here, as Estimate always leaves the brain empty and reads no third
// range.
BENCHMARK(Estimate)->Args({2, 3})->Args({8, 3})->Args({8, 4})->Args({8, 5})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
