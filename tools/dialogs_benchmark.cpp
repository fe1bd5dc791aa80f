// Cost of building the game's dialogs at start-up: every dialog with its elements and the
// final layout pass (one fresh main form per run, made outside the timing), and the layout
// pass alone on the built dialogs. Run in a folder without data: no picture is loaded.
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_layout.h"
#include "engine/services/null_services.h"
#include "platform/headless.h"

#include <benchmark/benchmark.h>

#include <memory>

static void BuildGameDialogs(benchmark::State& state) {
    plat::setHeadless(true);
    installNullServices();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<Tglapp>();
        state.ResumeTiming();
        createGameDialogs(*form);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildGameDialogs)->Unit(benchmark::kMillisecond);

static void FinalLayoutPass(benchmark::State& state) {
    plat::setHeadless(true);
    installNullServices();
    Tglapp form;
    buildGameDialogs(form);
    for (auto _ : state) ziehrunter(form);
}
BENCHMARK(FinalLayoutPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
