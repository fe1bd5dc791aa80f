// The whole environment step with every texture loaded anew, as at start-up and after a new
// GL context: loadenv(true, true) at each texture level, in the game's own working folder (its
// card pictures are written there) on the running main form. Built, not run as a test:
//   SDL_VIDEODRIVER=offscreen KESTROVA_HEADLESS=1 tests/app/environment_bench
#include "app/table_environment.h"
#include "form_bench.h"

namespace {

void BM_LoadenvWithEveryTexture(benchmark::State& state) {
    glapp->appoptions.texdetail = static_cast<int>(state.range(0));
    for (auto _ : state) loadenv(*glapp, true, true);
}
BENCHMARK(BM_LoadenvWithEveryTexture)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarksOnForm(argc, argv); }
