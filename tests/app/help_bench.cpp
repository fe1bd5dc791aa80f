// The help dialog's work on the shipped help: opening it (the file read and parsed, the index
// and the first chapter laid out) and a search through every chapter with its best hit laid out
// and marked. Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen KESTROVA_HEADLESS=1 tests/app/help_bench
#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/help_viewer.h"
#include "form_bench.h"

namespace {

void BM_OpenHelp(benchmark::State& state) {
    for (auto _ : state) buildhelp(*glapp);
}
BENCHMARK(BM_OpenHelp)->Unit(benchmark::kMillisecond);

void BM_SearchAllOfTheHelp(benchmark::State& state) {
    buildhelp(*glapp);
    for (auto _ : state) searchHelp(*glapp, *hc, "karte");
    state.counters["hits"] = static_cast<double>(hc->hits.size());
}
BENCHMARK(BM_SearchAllOfTheHelp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarksOnForm(argc, argv); }
