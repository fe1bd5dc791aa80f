// The main form's costs: a start-up from the constructor to the first frame, the time to the
// start menu on the screen on a first and on a later start, the game's frame
// step (the game tick, the animation and the developer panels, no drawing) during a hand, and a
// hand's whole frame with and without the in-game panels.
// Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KESTROVA_HEADLESS=1 tests/app/main_form_bench
#include "app/frame_step.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_clicks.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "form_bench.h"
#include "talmu/application.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool timed = false;
        runFreshForm([&](Tglapp&) {
            if (!timed)
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            timed = true;
            return true;
        });
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// From the constructor to the start menu on the screen (the first main frame drawn and shown:
// the second main frame begins), on a first start with the graphics test (the settings' folder
// field says "first", as a fresh install has it) and on a later start.
void startToMenu(benchmark::State& state, bool firstStart) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        resetEngine();
        Tglapp form;
        if (firstStart) form.SetFolderFieldCaption("first");
        TGameRun run;
        run.inFrame = [&] {
            if (run.frames < 2) return true;
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            return false;
        };
        runGameForm(form, run);
    }
}
void BM_FirstStartToMenu(benchmark::State& state) { startToMenu(state, true); }
void BM_SecondStartToMenu(benchmark::State& state) { startToMenu(state, false); }
BENCHMARK(BM_FirstStartToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondStartToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FrameStepBetweenGames(benchmark::State& state) {
    runFreshForm([&](Tglapp& form) {
        for (auto _ : state) gameFrameStep(form, false);
        return true;
    });
}
BENCHMARK(BM_FrameStepBetweenGames)->Unit(benchmark::kMicrosecond);

// Includes the computer players' decisions, which run nested frames of their own.
void BM_FrameStepDuringAHand(benchmark::State& state) {
    int frames = 0;
    runFreshForm([&](Tglapp& form) {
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

// A hand's frame as the user sees it at the human's decision: the frame step with the scene and
// the dialog painter, finished by the renderer. Once with every in-game panel shown (the bar, the
// head-up panel, both top panels, the tournament, text, button, help and frame-rate panels and
// the developer's two), once with all of them hidden.
void handFrame(benchmark::State& state, bool panels) {
    bool started = false;
    runFreshForm([&](Tglapp& form) {
        if (!started) {
            start_neuesspiel(form, 1);
            started = true;
            return false;
        }
        if (gs.wartet != 2 || gs.akspi != 1 || gs.phase < 1) return false;
        form.appoptions.debugflags[dsDevPanels] = panels ? 1 : 0;
        for (const int d : {ingamedi, ipanel.dialog, toppaneldi, toppanel2di, pokerpanel2di, textpaneldi, buttonpaneldi,
                            helppaneldi, fpspaneldi, infopaneldi, clusterpaneldi})
            form.VsbDialog(d, panels ? 1 : 0);
        for (auto _ : state) {
            gameFrameStep(form, false);
            form.DialogBlendCheck();
            form.DialogPaint();
            glFinish();
        }
        return true;
    });
}
void BM_HandFrameWithEveryPanel(benchmark::State& state) { handFrame(state, true); }
void BM_HandFrameWithoutPanels(benchmark::State& state) { handFrame(state, false); }
BENCHMARK(BM_HandFrameWithEveryPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandFrameWithoutPanels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(KESTROVA_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
