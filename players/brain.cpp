/*
 * Remembers labelled situations in one fixed block and answers a new situation with the label of
 * its nearest record. Lookup notes the records it used and AddPending collects candidates;
 * CommitPending then adds records and PruneLoser removes them, depending on the learning mode.
 * ClearPending empties both lists. The block is saved and loaded as raw bytes, so its memory
 * layout is the file format.
 */
#include "players/brain.h"

#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/skill_levels.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::unique_ptr<tClusterer> clusterer;

tClusterer::tClusterer(std::string fileName, bool load) : name(std::move(fileName)) {
    if (load) LoadFromFile(name);
}

// [SECTION] brain.txt

bool tClusterer::SaveToFile(const std::string& target) const {
    return plat::writeFileSafely(target, {reinterpret_cast<const char*>(&brain), sizeof brain});
}

bool tClusterer::LoadFromFile(const std::string& source) {
    const plat::TFileRead read = plat::readSmallFile(source);
    if (read.status == plat::ReadStatus::missing) return false;
    // Cleared before the status check, so a file that exists but can't be read leaves no old
    // records behind. A missing file has returned above, without a log entry and with the block
    // untouched.
    brain = TBrainBlock{};
    if (!read.ok()) {
        uiServices.logError(source + " " + read.problem() + "; the brain starts empty and the file is kept as it is");
        return false;
    }
    return LoadFromBytes(read.bytes, source);
}

bool tClusterer::LoadFromBytes(std::string_view bytes, const std::string& source) {
    // Stays -1 when the bytes are too few for a whole block, so the range test below rejects short
    // files and bad counts alike. The count must be checked before the block is taken over,
    // because it bounds every loop over the records. Bytes beyond the block are ignored.
    std::int32_t storedCount = -1;
    if (bytes.size() >= sizeof brain)
        std::memcpy(&storedCount, bytes.data() + offsetof(TBrainBlock, count), sizeof storedCount);
    if (storedCount < 0 || storedCount > kBrainLimit) {
        brain = TBrainBlock{};
        uiServices.logError(source + ": damaged brain file (" + std::to_string(bytes.size()) + " bytes, count " +
                            std::to_string(storedCount) + "); the brain starts empty");
        return false;
    }
    std::memcpy(&brain, bytes.data(), sizeof brain);
    return true;
}

// Frees the object even when saving fails; a second call finds null and does nothing.
void clustererSaveAndFree() {
    if (!clusterer) return;
    if (!clusterer->SaveToFile(clusterer->fileName()))
        uiServices.logError(clusterer->fileName() + ": the brain could not be saved; the previous file is kept");
    clusterer.reset();
}

// [SECTION] Distance and lookup

namespace {

// Equal values give 1, never 0, so a match in one factor can't wipe out the mismatch in the others
// when they are multiplied. Values a full range apart give 2 * 2 + 1 = 5.
double term(double x, double y, double range) {
    const double t = 2 * (x - y) / range;
    return t * t + 1;
}

int clampInt(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// The distance without the level noise.
int plainDistance(const tSituation& a, const tSituation& b) {
    const double d1 = 3 * term(a.mix, b.mix, 255) + term(a.chanceInHand, b.chanceInHand, 255) +
                      term(a.chanceSeated, b.chanceSeated, 255);
    // The wider range of 500 makes the amount to call count less: a gap of 200 gives 0.8 * 0.8 + 1
    // = 1.64, against 5 for the pot or the own bet.
    const double d2 = term(clampInt(a.potBB, 0, 200), clampInt(b.potBB, 0, 200), 200) +
                      term(clampInt(a.ownBetBB, 0, 200), clampInt(b.ownBetBB, 0, 200), 200) +
                      term(clampInt(a.toCallBB, 0, 200), clampInt(b.toCallBB, 0, 200), 500);
    const double d3 = term(a.street, b.street, 15);
    const double d4 = term(a.pressure, b.pressure, 255);
    const double d5 = term(clampInt(a.evMulti, -200, 200), clampInt(b.evMulti, -200, 200), 100) / 2 +
                      term(clampInt(a.ev, -200, 200), clampInt(b.ev, -200, 200), 100);
    // For two equal situations the parts are 1000 * 5 * 3 - 15000 = 0, 2000 * 1.5 - 4000 = -1000
    // and 0. An exact match therefore scores -1000, and near matches can be negative too; lower
    // means nearer.
    return plat::roundHalfEven(1000 * d1 * d2 * d3 * d4 - 15000) + plat::roundHalfEven(2000 * d5 - 4000) +
           plat::roundHalfEven(2000 * d3 - 2000);
}

// A beginner misjudges similarity by chance; a pro by a random factor.
int withLevelNoise(int d, int level) {
    if (level == kLevelBeginner) {
        struct Miss {
            double probability;
            int add;
        };
        static constexpr Miss kMisses[] = {{0.25, 15}, {0.25, 40}, {0.2, 100}, {0.2, 140}, {0.15, 300}, {0.15, 800}};
        // The draws are independent, so several misses can add up, to 1395 at most.
        for (const Miss& m : kMisses)
            if (plat::randomReal() < m.probability) d += m.add;
        return d;
    }
    if (level == kLevelPro) return plat::roundHalfEven(d * (0.8 + 0.6 * plat::randomReal()));
    return d;
}

// Calls weigh three times, raises twice as much as folds: a raise or call is preferred
// over a fold at the same distance.
int labelWeight(std::int16_t label) {
    if (label == kLabelFoldOrCheck) return 1;
    if (label == kLabelCall) return 3;
    return 2;
}

} // namespace

// The noise follows the level of seat gs.akspi and is drawn anew, so the same pair can give
// different results for a beginner or a pro.
int tClusterer::Distance(const tSituation& a, const tSituation& b) const {
    return withLevelNoise(plainDistance(a, b), computerSkillLevel(gs.akspi));
}

std::int16_t tClusterer::Lookup(const tSituation& query) {
    if (brain.count <= 0) return kLabelNoAnswer;
    const int level = computerSkillLevel(gs.akspi);
    int best = 0;
    std::int64_t bestWeighted = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < brain.count; ++i) {
        const tSituation& r = brain.records[i];
        const std::int64_t e = std::int64_t{withLevelNoise(plainDistance(query, r), level)} * labelWeight(r.label);
        // The strict comparison keeps the earliest record on a tie.
        if (e < bestWeighted) {
            bestWeighted = e;
            best = i;
        }
    }
    AddUsed(best, gs.akspi);
    return brain.records[best].label;
}

// [SECTION] Learning

void tClusterer::AddUsed(int index, int player) {
    // Record 0 is never noted, so a lookup that ends there can't lead to its removal.
    if (mode != lmPruneLosers || index <= 0 || index >= brain.count) return;
    if (brain.records[index].label == kLabelFoldOrCheck) return;
    if (used >= kUsedCapacity) return; // the list holds one hand's lookups; later ones are dropped
    usedList[used++] = {index, player};
}

void tClusterer::AddPending(const tSituation& labelled) {
    if (!learning || pending >= kPendingCapacity) return;
    // Situations of seats other than 1 are collected in lmComputerWins alone, the one mode in
    // which CommitPending can keep them.
    if (labelled.player != 1 && mode != lmComputerWins) return;
    pendingList[pending++] = labelled;
}

void tClusterer::ClearPending() {
    pending = 0;
    used = 0;
}

void tClusterer::CommitPending(int player, bool clear) {
    // The batch is taken or refused as a whole. On refusal the list stays filled even if `clear`
    // is set, until ClearPending empties it.
    if (!learning || pending + brain.count >= kBrainLimit) return;
    for (int i = 0; i < pending; ++i) {
        const tSituation& s = pendingList[i];
        // The win modes match the player passed in, while lmHumanAll keeps seat 1's situations on
        // the call with player 0. With `clear` false the same list can be offered again for
        // another player.
        const bool keep = (mode == lmComputerWins && s.player == player) ||
                          (mode == lmHumanAll && s.player == 1 && player == 0) ||
                          (mode == lmHumanWins && s.player == 1 && player == 1);
        if (keep) brain.records[brain.count++] = s;
    }
    if (clear) pending = 0;
}

void tClusterer::PruneLoser(int player) {
    if (!learning || mode != lmPruneLosers) return;
    for (int i = 0; i < used; ++i) {
        const UsedEntry& u = usedList[i];
        // An index at or past the count went with an earlier prune of this hand.
        if (u.player != player || u.index < kProtectedRecords || u.index >= brain.count) continue;
        if (brain.records[u.index].label == kLabelFoldOrCheck) continue;
        // The last record fills the gap, so the records stay contiguous but lose their order: with
        // 100 records, removing 40 moves record 99 there and leaves 99.
        brain.records[u.index] = brain.records[brain.count - 1];
        --brain.count;
    }
}

// Works regardless of `learning` and the mode, and drops the record silently once every slot is
// taken.
void tClusterer::appendRecord(const tSituation& s) {
    if (brain.count < TBrainBlock::slots) brain.records[brain.count++] = s;
}
