// Trains the shipped brain data/brain.txt: computer players play single tables in the
// engine's autoplay mode with learning on ("learn.comp.win": every seat's situations after the
// flop, kept for the seats that win the pot), as a game learns while it is played. Each chunk
// starts from an empty brain in a worker process of its own seed and table; the chunks'
// records are joined in chunk order, so the file does not depend on how many workers run.
//
//   brain_trainer <pfp.txt> <output brain.txt> [records]
#include "autoplay_table.h"
#include "engine/services/null_services.h"
#include "platform/random.h"
#include "players/preflop_table.h"
#include "scene/scene_random.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

constexpr int kChunks = 8;
constexpr int kDefaultRecords = 10000;
constexpr long kFramesPerRecordAtMost = 2000; // a chunk that needs more has stalled
constexpr int kMaxWorkers = 4;

// The rules dialog's lists (1-based lines) of a chunk: 3 to 8 seats, each limit type, the
// three start capitals and skill levels.
std::map<int, int> rulesLines(int chunk) {
    return {{rulesDialog.players, 2 + chunk % 6},
            {rulesDialog.startCapital, 1 + chunk % 3},
            {rulesDialog.bigBlind, 2},
            {rulesDialog.limit, 1 + chunk % 3},
            {rulesDialog.blindRise, 3},
            {rulesDialog.chipSet, 2},
            {rulesDialog.difficulty, 1 + chunk / 2 % 3}};
}

// One chunk's records; false when its games stalled.
bool playChunk(int chunk, int records, std::string& out) {
    const std::uint32_t seed = 104729u + static_cast<std::uint32_t>(chunk);
    plat::randomize(seed);
    seedSceneRandom(seed);
    installAutoplayTable([&] { return rulesLines(chunk); }, dsAutoplayNoBox);
    clusterer->learning = true;
    clusterer->mode = lmComputerWins;
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
    for (long f = 0; clusterer->count() < records; ++f) {
        if (f > kFramesPerRecordAtMost * records) return false;
        autoplayFrame();
    }
    for (int i = 0; i < records; ++i)
        out.append(reinterpret_cast<const char*>(&clusterer->record(i)), sizeof(tSituation));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brain_trainer <pfp.txt> <output brain.txt> [records]\n");
        return 2;
    }
    const int records =
        std::clamp(argc > 3 ? std::atoi(argv[3]) : kDefaultRecords, kChunks, tClusterer::kBrainLimit - 1);
    if (!readPreflopTable(argv[1])) {
        std::fprintf(stderr, "brain_trainer: %s is not the pre-flop table\n", argv[1]);
        return 1;
    }
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
    const int perChunk = records / kChunks;
    std::vector<std::string> bytes;
    if (!runWorkers(
            kChunks, workers, [&](int i, std::string& out) { return playChunk(i, perChunk, out); }, bytes))
        return 1;

    installNullServices();
    tClusterer brain(argv[2], false);
    for (const std::string& chunk : bytes) {
        if (chunk.size() != static_cast<std::size_t>(perChunk) * sizeof(tSituation)) return 1;
        for (std::size_t at = 0; at < chunk.size(); at += sizeof(tSituation)) {
            tSituation s;
            std::memcpy(&s, chunk.data() + at, sizeof s);
            brain.appendRecord(s);
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ignored);
    if (!brain.SaveToFile(argv[2])) {
        std::fprintf(stderr, "brain_trainer: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("brain_trainer: %d situations\n", brain.count());
    return 0;
}
