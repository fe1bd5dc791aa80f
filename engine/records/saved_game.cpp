// Saving and loading a running game, also in the middle of a hand. Saving writes the three
// files as one set (saved_game_set.h), so a failure or a kill keeps the old save or gives the new
// one whole. Loading reads and checks all three before anything in the running game changes.
#include "engine/records/saved_game.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/records/saved_game_check.h"
#include "engine/records/saved_game_files.h"
#include "engine/records/saved_game_set.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/score_columns.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kYes = 6;

template <typename T>
std::string_view bytesOf(const T& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

template <typename T>
void readRecord(T& record, std::string_view bytes) {
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof record);
}

// The tournament simulator's state is its saved record: copied whole into gs.simbild and back.
void snapshotSimulator() { gs.simbild = poksim; }
void restoreSimulator() { static_cast<TSimImage&>(poksim) = gs.simbild; }

void snapshotChipQueue() {
    TChipQueueImage& q = cg.chipqueue;
    q = TChipQueueImage{};
    // Only the entries stored are counted, so a longer queue never loads entries it lacks.
    q.count = chipServices.snapshotQueue(std::span<tChipTransfer>(q.entries.begin(), q.entries.end()));
}

// Ticks in a save come from the clock of the process that wrote it. The last game step counts
// as just now; a showing bubble keeps the age it had at that step.
void rebaseTicks() {
    const std::uint32_t now = plat::ticks();
    const std::uint32_t step = static_cast<std::uint32_t>(gs.schrittzeit);
    for (TSprechblase& b : gs.blasen.bubble) {
        std::uint32_t age = step - static_cast<std::uint32_t>(b.start);
        if (age > 0x7fffffffu) age = 0; // shown after the last step
        age = std::min(age, static_cast<std::uint32_t>(b.duration));
        b.start = static_cast<std::int32_t>(now - age);
    }
    gs.schrittzeit = static_cast<std::int32_t>(now);
}

// The result of the hand the save recorded last; the result in memory belongs to whatever ran
// before the load.
TGameResult recordedResult() {
    TGameResult result;
    const int hand = std::min(gs.spielnr, 200);
    std::int32_t best = 0;
    for (int p = 1; p <= cg.spieleranz; ++p) {
        result.net[p] = gs.handergebnis[p][hand];
        if (result.net[p] > best) {
            best = result.net[p];
            result.winner = p;
        }
    }
    return result;
}

// The hand was over and its result not yet confirmed: show it again, paused, without
// recording the hand a second time.
void reshowResult() {
    gs.aktionsleiste = 0;
    uiServices.setDialogVisible(buttonpaneldi, false);
    uiServices.setDialogVisible(ingamedi, false);
    spielstatus = 2;
    lastResult = recordedResult();
    cg.ShowResult(lastResult, true);
}

} // namespace

std::uint8_t TCG::SaveGame(const std::string& name, const std::string& title, std::uint8_t silent) {
    snapshotSimulator();
    snapshotChipQueue();
    const std::string gameFile = savedGameFile(name);
    if (plat::fileExists(gameFile) && !silent && msgboxi(msgSaveExists, title) != kYes) return 0;

    for (int p = 1; p <= kPileCount; ++p) pileToImage(spibild[p], spi[p]);
    astatuskopie = aStatus;
    auto record = std::make_unique<TSpielstand>();
    std::memcpy(record->header, static_cast<const void*>(this), kSavedHeaderSize);
    record->gs = gs;
    chipServices.saveChipCounts(record->chips);
    const std::string panel = uiServices.dialogRecord(ipanel.dialog);

    std::string game(bytesOf(*record));
    sealSave(game, panel, bytesOf(chipqueue));
    const bool written =
        writeSaveSet({gameFile, game}, {savedPanelFile(name), panel}, {savedQueueFile(name), bytesOf(chipqueue)});
    if (!written) return 1;
    if (!silent) msgboxi(msgGameSaved, title);
    return 0;
}

bool loadSavedGame(std::string_view game, std::optional<std::string_view> panel,
                   std::optional<std::string_view> queue) {
    if (game.size() != sizeof(TSpielstand)) return false;
    auto record = std::make_unique<TSpielstand>();
    readRecord(*record, game);
    auto staged = std::make_unique<TCG>(cg);
    std::memcpy(static_cast<void*>(staged.get()), record->header, kSavedHeaderSize);
    staged->gs = record->gs;
    if (!validSavedGame(*staged, record->chips)) return false;
    TChipQueueImage savedQueue{};
    if (queue) {
        if (queue->size() != sizeof savedQueue) return false;
        readRecord(savedQueue, *queue);
        if (!validSavedQueue(savedQueue)) return false;
    }
    // The panel's loader checks the record and leaves the dialog alone when it refuses it; it
    // is the last check, and nothing below can fail.
    if (!staged->gs.tutorial && !(panel && uiServices.loadDialogRecord(ipanel.dialog, *panel))) return false;

    std::memcpy(static_cast<void*>(&cg), staged.get(), kSavedHeaderSize + kSavedStateSize);
    for (int p = 1; p <= kPileCount; ++p) {
        imageToPile(cg.spibild[p], spi[p]);
        imageToPile(cg.spibild[p], spikopie[p]);
    }
    restoreSimulator();
    pk_relayAfterLoad(record->chips);
    aStatus = cg.astatuskopie;
    cg.RefreshGameDialog(0);
    // Nothing the refresh wrote into the game state survives.
    gs = record->gs;
    seatCount = cg.spieleranz;
    rebaseTicks();
    if (gs.phase == kPhaseHandOver) reshowResult();
    if (queue) {
        cg.chipqueue = savedQueue;
        chipServices.restoreQueue(std::span<const tChipTransfer>(savedQueue.entries.begin(), savedQueue.entries.end()),
                                  savedQueue.count);
    } else {
        cg.chipqueue.count = 0;
    }
    return true;
}

bool TCG::LoadGame(const std::string& name) {
    const auto game = plat::readFile(savedGameFile(name));
    if (!game) return false;
    bool mixed = false;
    const auto panel = readSavePart(*game, SavePart::panel, savedPanelFile(name), mixed);
    const auto queue = readSavePart(*game, SavePart::queue, savedQueueFile(name), mixed);
    if (mixed) {
        uiServices.logError(name + ": the files of this saved game come from different saves; it is not loaded");
        return false;
    }
    auto view = [](const std::optional<std::string>& s) -> std::optional<std::string_view> {
        if (!s) return std::nullopt;
        return std::string_view(*s);
    };
    return loadSavedGame(*game, view(panel), view(queue));
}

void TCG::RefreshAfterLoad() {
    layoutScoreColumns();
    pk_restoreTableAfterLoad();
}
