// The benchmark programs of the game application: each runs fresh main forms headless in the
// game's own working folder (its card pictures are written there).
#pragma once

#include "game_form.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

// Runs a fresh main form; `inFrame` runs in each of its main frames until it answers true.
inline void runFreshForm(const std::function<bool(Tglapp&)>& inFrame) {
    resetEngine();
    Tglapp form;
    TGameRun run;
    run.inFrame = [&] { return !inFrame(form); };
    runGameForm(form, run);
}

// The main of a benchmark program whose benchmarks work on the running main form (glapp): in the
// game's working folder, they run in the first main frame of a fresh main form.
inline int runBenchmarksOnForm(int argc, char** argv) {
    std::filesystem::current_path(KESTROVA_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    runFreshForm([](Tglapp&) {
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
    return 0;
}
