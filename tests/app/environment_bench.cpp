// The whole environment step with every texture loaded anew, as at start-up and after a new
// GL context: loadenv(true, true) at each texture level, in the game's own working folder (its
// card pictures are written there) on the running main form. Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen KESTROVA_HEADLESS=1 tests/app/environment_bench
#include "app/glapp.h"
#include "app/table_environment.h"
#include "engine/services/null_services.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

Tglapp* form = nullptr;

void BM_LoadenvWithEveryTexture(benchmark::State& state) {
    form->appoptions.texdetail = static_cast<int>(state.range(0));
    for (auto _ : state) loadenv(*form, true, true);
}
BENCHMARK(BM_LoadenvWithEveryTexture)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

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
