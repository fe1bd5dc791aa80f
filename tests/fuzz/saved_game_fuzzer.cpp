// libFuzzer target of the saved-game loader. Every input starts from the three files of a game
// saved at the human's decision in the middle of a hand; the first byte chooses what the input
// replaces: the game file, the seat panel's record, the chip queue, or bytes of the game and
// queue files (patches of a 24-bit offset and a value, which reach the checks behind the size
// tests). A game that loads is then played on for some frames on the real table.
#include "engine/game_object.h"
#include "engine/records/save_name.h"
#include "engine/records/saved_game.h"
#include "engine/records/saved_game_files.h"
#include "engine/services/chip_services.h"
#include "engine/services/null_services.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/checked_array.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_wiring.h"
#include "scene/table_animation.h"
#include "talmu/application.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void frame() {
    if (gs.wartet == 2 && gs.akspi == 1) cg.SubmitDecision(2, 0, gs.knopfcode[2], 0);
    manualClockFrame(100);
}

struct Saved {
    Saved() {
        plat::setHeadless(true);
        plat::randomize(4711);
        plat::useManualClock(1000);
        app = std::make_unique<TTLMApplication>();
        installNullServices();
        // The seat panel: a dialog with a few labels, as the game builds it.
        ipanel.dialog = app->CreateCapDialog(0, "#ipanel");
        for (int e = 1; e <= 8; ++e) app->CreateCustomObject(ekLabel, 10 * e, 20, "Spieler", -1, -1, 1.0f, 1.0f);
        uiServices.dialogRecord = [this](int d) {
            const TTLMDialog& record = app->DialogRecord(d);
            return std::string(reinterpret_cast<const char*>(&record), sizeof record);
        };
        uiServices.loadDialogRecord = [this](int d, std::string_view bytes) { return app->LoadDialogRecord(d, bytes); };
        installChipServices();
        playerServices.computerPlayerMove = [] { cg.SubmitDecision(2, 0, gs.knopfcode[2], 0); };
        createGameObject();
        seatCount = 4;
        spielstatus = 1;
        cg.NewGame(kPokerKind, 0);
        for (int i = 0; i < 3000 && !(gs.strasse == 3 && gs.wartet == 2 && gs.akspi == 1); ++i) frame();
        std::string path;
        savedGamePath("fuzz", path);
        cg.SaveGame(path, "fuzz", 1);
        game = plat::readFile(savedGameFile(path)).value_or("");
        panel = plat::readFile(savedPanelFile(path)).value_or("");
        queue = plat::readFile(savedQueueFile(path)).value_or("");
        // Without a whole save to start from, every input would fail its size check.
        if (game.size() != sizeof(TSpielstand) || panel.size() != kSavedPanelSize) std::abort();
    }
    std::unique_ptr<TTLMApplication> app;
    std::string game, panel, queue;
};

void patchBytes(std::string_view input, std::string& game, std::string& queue) {
    for (std::size_t i = 0; i + 4 <= input.size(); i += 4) {
        const auto byte = [&](std::size_t k) {
            return static_cast<std::size_t>(static_cast<std::uint8_t>(input[i + k]));
        };
        const std::size_t offset = byte(0) | byte(1) << 8 | (byte(2) & 0x7f) << 16;
        std::string& target = byte(2) & 0x80 ? queue : game;
        if (!target.empty()) target[offset % target.size()] = input[i + 3];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Saved saved;
    if (size == 0) return 0;
    std::string game = saved.game, panel = saved.panel, queue = saved.queue;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        game = input;
        break;
    case 1:
        panel = input;
        break;
    case 2:
        queue = input;
        break;
    default:
        patchBytes(input, game, queue);
        break;
    }
    try {
        if (!loadSavedGame(game, panel, queue)) return 0;
        cg.RefreshAfterLoad();
        spielstatus = 1;
        for (int i = 0; i < 40; ++i) frame();
    } catch (const plat::ERangeError&) {
        // A range error is the program's own answer: it reaches the application's error handler.
    }
    return 0;
}
