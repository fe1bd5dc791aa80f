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
#include "engine/cards/card_flights.h"
#include "engine/cards/card_moves.h"
#include "engine/cards/landed_cards.h"
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "players/brain.h"
#include "players/computer_players.h"
#include "players/preflop_table.h"
#include "scene/chip_animator.h"
#include "scene/chip_wiring.h"
#include "scene/chip_world.h"
#include "scene/scene_random.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kChunksPerLimit = 4;
constexpr int kDefaultSamples = 2000;
constexpr std::uint32_t kFrameMs = 1000;     // every step delay has passed by the next frame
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

// The engine with the chip world, the computer players and a framework that shows nothing.
void installHeadlessTable(const TChunk& c) {
    rulesDialog = {40, 1, 2, 3, 4, 5, 6, 7};
    settingsDialog = {41, 1, 2, 3, 4, 5};
    const std::map<int, int> lines = rulesLines(c);
    plat::useManualClock(1000);
    createGameObject();
    installNullServices();
    installChipServices();
    uiServices.logError = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    animhandler.lastTick = plat::ticks();
    uiServices.readTopIndex = [lines](int d, int e) {
        const auto it = lines.find(e);
        return d == rulesDialog.dialog && it != lines.end() ? it->second : 1;
    };
    uiServices.debugFlag = [](int flag) { return flag == dsFastMode; };
    uiServices.fps = [] { return 1000.0 / kFrameMs; };
    clusterer = std::make_unique<tClusterer>("unused", false);
    installComputerPlayers();
}

// The game's frame step in the autoplay: landed cards handed back, one tick, one animation
// step; the local seat is played by a computer player too.
void frame() {
    handBackLandedCards();
    cg.GameTick();
    plat::advanceManualClock(kFrameMs);
    moveStep();
    compactChipStacks();
    cg.spibild[1].computer = scComputer;
}

// One chunk's raw counts; false when its games stalled.
bool playChunk(const TChunk& c, int samples, TCounts& counts) {
    const std::uint32_t seed = 7919u * static_cast<std::uint32_t>(c.limitLine) + static_cast<std::uint32_t>(c.index);
    plat::randomize(seed);
    seedSceneRandom(seed);
    installHeadlessTable(c);
    // The counts are this tool's output: a series never ends and writes sim.txt itself.
    pokc.Init();
    pokc.matchlimit = std::numeric_limits<std::int32_t>::max();
    poksim.ClearHistogram();
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
    for (long f = 0; poksim.livehist[41] < samples; ++f) {
        if (f > kFramesPerSampleAtMost * samples) return false;
        frame();
    }
    std::copy(poksim.livehist.begin(), poksim.livehist.end(), counts.begin());
    return true;
}

struct TWorker {
    pid_t pid;
    int pipe;
    std::size_t chunk;
};

// Runs every chunk in a worker process, at most `workers` at a time; false when one failed.
bool playAll(const std::vector<TChunk>& chunks, int samples, int workers, std::vector<TCounts>& counts) {
    std::vector<TWorker> running;
    std::size_t next = 0;
    bool ok = true;
    while (next < chunks.size() || !running.empty()) {
        while (next < chunks.size() && static_cast<int>(running.size()) < workers) {
            int fds[2];
            if (::pipe(fds) != 0) return false;
            const pid_t pid = ::fork();
            if (pid < 0) return false;
            if (pid == 0) {
                ::close(fds[0]);
                TCounts c{};
                const bool played = playChunk(chunks[next], samples, c);
                const bool sent = played && ::write(fds[1], c.data(), sizeof c) == static_cast<ssize_t>(sizeof c);
                ::_exit(sent ? 0 : 1);
            }
            ::close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        TWorker w = running.front();
        running.erase(running.begin());
        TCounts& c = counts[w.chunk];
        const bool read = ::read(w.pipe, c.data(), sizeof c) == static_cast<ssize_t>(sizeof c);
        ::close(w.pipe);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "sim_generator: chunk %zu of the limit line %d failed\n", w.chunk,
                         chunks[w.chunk].limitLine);
            ok = false;
        }
    }
    return ok;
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
    std::vector<TCounts> counts(chunks.size());
    if (!playAll(chunks, samples / kChunksPerLimit, workers, counts)) return 1;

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
