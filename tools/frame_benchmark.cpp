// Cost of the framework's own work per frame: one main-loop pass with an empty game hook on the
// real OpenGL context (the software renderer in headless runs), the swap included.
#include "talmu/application.h"

#include <benchmark/benchmark.h>

// range(0): window width; range(1): 1 paints the framework's settings dialog, 0 no dialog.
// The framework shows its settings dialog when it creates it and only a game hook hides it, so
// both cases say so explicitly.
static void Frame(benchmark::State& state) {
    TTLMApplication form;
    form.InitWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 3 / 4);
    form.appstate = 2;
    for (int i = 1; i <= form.diags.count; ++i) form.DialogRecord(i).visible = 0;
    if (state.range(1)) form.ShowDialog(form.appoptions.di_tlmopt);
    for (auto _ : state) form.Mainloop(0);
    form.Destroy();
}
BENCHMARK(Frame)->Args({640, 0})->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
