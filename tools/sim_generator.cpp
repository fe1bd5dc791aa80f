// Generates the tournament histograms data/sim.txt: computer players play games of the
// tournament's kind (100 chips, big blind 4 rising every 10 hands, 6 or 8 seats) in the
// engine's autoplay statistics mode, which counts every seat's net result of every hand into
// the simulator's histogram; per limit type the counts become per-mille shares in their slot.
//
// The engine lives in globals, so the games run in worker processes: each limit type is
// played in a fixed number of chunks, each chunk with its own seed and skill level, and the
// raw counts are summed. The file therefore does not depend on how many workers run at once.
//
//   sim_generator <pfp.txt> <output sim.txt> [samples per limit type]
#include "autoplay_table.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/random.h"
#include "players/preflop_table.h"
#include "scene/scene_random.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

namespace {

constexpr int kChunksPerLimit = 4;
constexpr int kDefaultSamples = 2000;
constexpr long kFramesPerSampleAtMost = 400; // a chunk that needs more has stalled
constexpr int kLimitLines[] = {liSplitLimit, liPotLimit, liNoLimit};
constexpr int kMaxWorkers = 4;

using TCounts = std::array<std::int32_t, 42>;

struct TChunk {
    int limitLine;
    int index; // 0..kChunksPerLimit-1
};

// The rules dialog's lists (1-based lines): a tournament-like single table.
std::map<int, int> rulesLines(const TChunk& c) {
    return {{rulesDialog.players, c.index % 2 == 0 ? 5 : 7}, // 6 or 8 seats
            {rulesDialog.startCapital, 1},                   // 100
            {rulesDialog.bigBlind, 2},                       // 4
            {rulesDialog.limit, c.limitLine},
            {rulesDialog.blindRise, 3}, // every 10 hands
            {rulesDialog.chipSet, 2},
            {rulesDialog.difficulty, 1 + c.index % 3}};
}

// One chunk's raw counts; false when its games stalled.
bool playChunk(const TChunk& c, int samples, TCounts& counts) {
    const std::uint32_t seed = 7919u * static_cast<std::uint32_t>(c.limitLine) + static_cast<std::uint32_t>(c.index);
    plat::randomize(seed);
    seedSceneRandom(seed);
    installAutoplayTable([&] { return rulesLines(c); }, dsFastMode);
    // The counts are this tool's output: a series never ends and writes sim.txt itself.
    pokc.Init();
    pokc.matchlimit = std::numeric_limits<std::int32_t>::max();
    poksim.ClearHistogram();
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
    for (long f = 0; poksim.livehist[41] < samples; ++f) {
        if (f > kFramesPerSampleAtMost * samples) return false;
        autoplayFrame();
    }
    std::copy(poksim.livehist.begin(), poksim.livehist.end(), counts.begin());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sim_generator <pfp.txt> <output sim.txt> [samples per limit type]\n");
        return 2;
    }
    const int samples = argc > 3 ? std::max(kChunksPerLimit, std::atoi(argv[3])) : kDefaultSamples;
    if (!readPreflopTable(argv[1])) {
        std::fprintf(stderr, "sim_generator: %s is not the pre-flop table\n", argv[1]);
        return 1;
    }

    std::vector<TChunk> chunks;
    for (int line : kLimitLines)
        for (int i = 0; i < kChunksPerLimit; ++i) chunks.push_back({line, i});
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
    std::vector<std::string> bytes;
    const auto play = [&](int i, std::string& out) {
        TCounts c{};
        if (!playChunk(chunks[static_cast<std::size_t>(i)], samples / kChunksPerLimit, c)) return false;
        out.assign(reinterpret_cast<const char*>(c.data()), sizeof c);
        return true;
    };
    if (!runWorkers(static_cast<int>(chunks.size()), workers, play, bytes)) return 1;
    std::vector<TCounts> counts(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (bytes[i].size() != sizeof(TCounts)) return 1;
        std::memcpy(counts[i].data(), bytes[i].data(), sizeof(TCounts));
    }

    poksim = TPokerSimulator{};
    for (int line : kLimitLines) {
        poksim.ClearHistogram();
        for (std::size_t i = 0; i < chunks.size(); ++i)
            if (chunks[i].limitLine == line)
                for (int b = 0; b <= 41; ++b) poksim.livehist[b] += counts[i][static_cast<std::size_t>(b)];
        poksim.NormaliseHistogram();
        gs.splitlimit = line == liSplitLimit;
        gs.potlimit = line == liPotLimit;
        poksim.StoreHistogram();
        std::printf("limit line %d: %d samples, %d per mille without change\n", line, poksim.livehist[41],
                    poksim.livehist[0]);
    }
    return poksim.SaveFile(argv[2]) ? 0 : 1;
}
