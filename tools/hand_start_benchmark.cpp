// The hand-start wait of a LAN table of four game processes on loopback (the process tests' table
// program: the game headless, autoplay at every seat), played to the game's end: for every hand
// and machine, from the moment the last machine sent its ready record to that machine's release
// from the wait. The wait resends the own state every fifth 280 ms cycle, but a ready record goes
// out at once and the leader deals as soon as it has heard the last one, so the target is one
// cycle. The case's time is the median; the counters give the 90th percentile, the worst wait,
// the share within one cycle and the number of waits.
#include "tests/net_process/table_run.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr long long kCycleMs = 280;
constexpr int kMachines = 4;
constexpr int kGameLimitSeconds = 300;

void HandStartWaitAtFourMachines(benchmark::State& state) {
    for (auto _ : state) {
        table_run::Table t;
        t.machines.reserve(kMachines);
        if (!t.waitFor(t.start({"--host", std::to_string(kMachines), "0"}), "listening"))
            return state.SkipWithError("the host did not open its table");
        for (int c = 1; c < kMachines; ++c)
            if (!t.waitFor(t.start({"--join"}), "joined")) return state.SkipWithError("a client found no seat");
        if (!t.finish(kGameLimitSeconds)) return state.SkipWithError("the game did not end");
        const std::vector<long long> ms = table_run::handStartWaits(t.machines);
        if (ms.empty()) return state.SkipWithError("no hand-start wait was reported");
        long long within = 0;
        for (const long long w : ms) within += w <= kCycleMs;
        state.SetIterationTime(static_cast<double>(ms[ms.size() / 2]) / 1e3);
        state.counters["p90_ms"] = static_cast<double>(ms[ms.size() * 9 / 10]);
        state.counters["worst_ms"] = static_cast<double>(ms.back());
        state.counters["within_cycle"] = static_cast<double>(within) / static_cast<double>(ms.size());
        state.counters["waits"] = static_cast<double>(ms.size());
    }
}
BENCHMARK(HandStartWaitAtFourMachines)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
