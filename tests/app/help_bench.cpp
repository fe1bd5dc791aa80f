// The help dialog's work on the shipped help: opening it (the file read and parsed, the index
// and the first chapter laid out) and a search through every chapter with its best hit laid out
// and marked. Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen KESTROVA_HEADLESS=1 tests/app/help_bench
#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "engine/services/null_services.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

Tglapp* form = nullptr;

void BM_OpenHelp(benchmark::State& state) {
    for (auto _ : state) buildhelp(*form);
}
BENCHMARK(BM_OpenHelp)->Unit(benchmark::kMillisecond);

void BM_SearchAllOfTheHelp(benchmark::State& state) {
    buildhelp(*form);
    for (auto _ : state) searchHelp(*form, *hc, "karte");
    state.counters["hits"] = static_cast<double>(hc->hits.size());
}
BENCHMARK(BM_SearchAllOfTheHelp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(KESTROVA_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    installNullServices();
    Tglapp main;
    form = glapp = &main;
    const auto game = main.OnMouseWheelDown;
    main.OnMouseWheelDown = [&](int x, int y) {
        game(x, y);
        if (x != hkFrame || y == 0) return;
        benchmark::RunSpecifiedBenchmarks();
        main.closeme();
    };
    main.Run();
    main.Destroy();
    glapp = nullptr;
    return 0;
}
