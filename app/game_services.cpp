/*
 * Connects the engine's service tables to the form, then creates the game's singletons, and frees
 * them again at shut-down. The tables hold callbacks, so wiring comes first: the sound objects,
 * for one, are created through the table filled just before. The form's creation clears stale
 * files, installs the services and then creates the brain; the release runs from the shut-down
 * hook.
 */
#include "app/game_services.h"

#include "app/engine_ui_services.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/ingame_clicks.h"
#include "app/lobby_wiring.h"
#include "app/net_poker_ui.h"
#include "app/net_setup_wiring.h"
#include "app/table_environment.h"
#include "app/trace_panel.h"
#include "app/tutorial.h"
#include "engine/game_object.h"
#include "engine/records/saved_game_set.h"
#include "engine/services/app_services.h"
#include "engine/services/sound_services.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "net/net_game.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "platform/files.h"
#include "players/brain.h"
#include "players/computer_players.h"
#include "players/players_host.h"
#include "players/preflop_table.h"
#include "scene/chip_wiring.h"
#include "scene/scene_wiring.h"
#include "sound/sound_wiring.h"

namespace {

void wireServices(Tglapp& form) {
    installChipServices();
    installSceneServices(form);
    installNetServices();
    installNetPokerUi(form);
    installNetSetup(form);
    installLobbyServices();

    installEngineUiServices(form);
    installSoundServices(
        form.appoptions, [&form] { return form.closing(); }, form.workdir);
    // Only the place is kept; the first argument is ignored.
    appServices.highscoreEntered = [](int, int place) { highscorePlace = place; };
    // The container is made on demand, so a topic can be loaded even when none exists yet.
    appServices.loadHelpTopic = [&form](const std::string& topic) {
        if (!ihc) ihc = std::make_unique<THelpContainer>();
        ihc->LoadTopic(form, topic);
    };
    installTableEnvironment(form);
    installTutorialServices(form);
    appServices.refreshflag = [&form] { return form.refreshflag(); };
    // The frame step keeps no slow-render counter.
    appServices.clearSlowRenderCounter = [] {};

    // These callbacks hold the form by reference, so it must outlive every call made through the
    // tables.
    playersHost.nestedFrame = [&form] { form.Mainloop(1); };
    playersHost.markFrameShown = [&form] { form.kflag = true; };
    playersHost.showDecisionLog = [&form](const std::string& text) { form.SetTes(text); };
    playersHost.networkSeatLevel = networkSeatLevel;
}

} // namespace

void installGameServices(Tglapp& form) {
    wireServices(form);
    cg.spielart = kPokerKind;
    gs.spielartmenue = kPokerKind;
    soundServices.createPhraseReader();
    soundServices.createSoundContainer();
    pokc.Init();
    // A missing table leaves every starting hand hopeless; the game goes on.
    loadPreflopTable(form.workdir);
    // Cleared before loading, as clearing afterwards would discard what the file supplied.
    poksim.ClearHistogram();
    poksim.LoadFile(form.workdir + "\\data\\sim.txt");
    createSessions();
}

void removeStaleFiles(const std::string& workdir) {
    // The working folder carries no trailing backslash: the empty entry means the folder itself,
    // and the others bring their own separator.
    for (const char* folder : {"", "\\data", "\\data\\settings", "\\data\\talmu"})
        plat::removeStaleTemporaries(workdir + folder);
    recoverSaveSets(workdir + "\\save");
}

void createBrain(Tglapp& form) {
    clusterer = std::make_unique<tClusterer>(form.workdir + "\\data\\brain.txt", true);
    installComputerPlayers();
}

void releaseGameServices() {
    soundServices.freeSoundContainer();
    soundServices.freePhraseReader();
    freeLobbyClient();
    freeSessions();
    // Without a brain, as when creation stopped before it, there is nothing to save.
    if (clusterer) clustererSaveAndFree();
}
