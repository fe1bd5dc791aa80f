// One tick of the chip animator with every place full and 130 chips in the air: the flights
// advancing, and all of them landing at once. Built, not run as a test.
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

bool landAtOnce = false;

// Every stack of types 0..4 at every place holds 169 chips except the pot's, which 130 chips
// from the seats are flying to.
void setUpFullTable() {
    installNullServices();
    createGameObject();
    seatCount = 8;
    cg.spieleranz = 8;
    for (TPokerSeat& seat : gs.seats) seat.status = ssPlaying;
    gs.phase = 4;
    uiServices.debugFlag = [](int i) { return i == dsFastMode && landAtOnce; };
    envparam.flightSpeed = 22;
    plat::useManualClock(1000);
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        initPlaceChips(place, true, kChipTypeMarker);
        if (place == kChipPlacePot) continue;
        for (int type = 0; type <= 4; ++type) addChips(place, type, kStackCapacity, -1);
    }
    animhandler.Reset();
    for (int i = 0; i < kFlightCapacity; ++i) {
        const int seat = 1 + i % 8;
        animhandler.QueueTransfer(seat, kChipPlacePot, chipValue(i % 5), 1, 4, 1);
    }
    animhandler.Process();
    animhandler.lastTick = plat::ticks();
}

void BM_TickInFlight(benchmark::State& state) {
    landAtOnce = false;
    setUpFullTable();
    if (animhandler.flightCount != kFlightCapacity) state.SkipWithError("not every flight started");
    // The clock stands still: every flight is advanced by the same rule, none lands.
    for (auto _ : state) {
        animhandler.Tick();
        benchmark::DoNotOptimize(animhandler.flights[0].progress);
    }
}
BENCHMARK(BM_TickInFlight);

void BM_TickLandingAll(benchmark::State& state) {
    landAtOnce = true;
    setUpFullTable();
    auto places = std::make_unique<decltype(chipPlaces)>(chipPlaces);
    auto handler = std::make_unique<tAnimationHandler>(animhandler);
    for (auto _ : state) {
        state.PauseTiming();
        chipPlaces = *places;
        animhandler = *handler;
        state.ResumeTiming();
        animhandler.Tick();
        benchmark::DoNotOptimize(animhandler.flightCount);
    }
}
BENCHMARK(BM_TickLandingAll);

} // namespace

BENCHMARK_MAIN();
