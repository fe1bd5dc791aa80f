// The main form's two costs: a start-up from the constructor to the first frame, and the game's
// frame step (the game tick, the animation and the developer panels, no drawing) during a hand.
// Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KESTROVA_HEADLESS=1 tests/app/main_form_bench
#include "app/frame_step.h"
#include "app/glapp.h"
#include "app/menu_clicks.h"
#include "engine/game_object.h"
#include "engine/services/null_services.h"
#include "talmu/application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

// Runs a fresh main form until its first frame; `inFrame` gets the running form.
template <class F>
void runToFirstFrame(F inFrame) {
    resetEngineGlobals();
    installNullServices();
    Tglapp form;
    glapp = &form;
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&](int x, int y) {
        game(x, y);
        if (x != hkFrame || y == 0) return;
        if (inFrame(form)) form.closeme();
    };
    form.Run();
    form.Destroy();
    glapp = nullptr;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool timed = false;
        runToFirstFrame([&](Tglapp&) {
            if (!timed)
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            timed = true;
            return true;
        });
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FrameStepBetweenGames(benchmark::State& state) {
    runToFirstFrame([&](Tglapp& form) {
        for (auto _ : state) gameFrameStep(form, false);
        return true;
    });
}
BENCHMARK(BM_FrameStepBetweenGames)->Unit(benchmark::kMicrosecond);

// Includes the computer players' decisions, which run nested frames of their own.
void BM_FrameStepDuringAHand(benchmark::State& state) {
    int frames = 0;
    runToFirstFrame([&](Tglapp& form) {
        if (frames++ == 0) {
            start_neuesspiel(form, 1);
            return false;
        }
        if (frames < 30) return false; // the deal under way
        for (auto _ : state) gameFrameStep(form, false);
        return true;
    });
}
BENCHMARK(BM_FrameStepDuringAHand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(KESTROVA_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
