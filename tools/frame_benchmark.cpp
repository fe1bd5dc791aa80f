// Cost of the framework's own work per frame: one main-loop pass with an empty game hook on the
// real OpenGL context (the software renderer in headless runs).
#include "platform/process.h"
#include "talmu/application.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

// range(0): window width; range(1): 1 waits for the renderer to finish each frame.
static void EmptyFrame(benchmark::State& state) {
    TTLMApplication form;
    form.InitWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 3 / 4);
    form.appstate = 2;
    bool finish = state.range(1) != 0;
    for (auto _ : state) {
        form.Mainloop(0);
        if (finish) glFinish();
    }
    form.Destroy();
}
BENCHMARK(EmptyFrame)->Args({640, 0})->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
