#include "app/game_services.h"

#include "app/engine_ui_services.h"
#include "app/glapp.h"
#include "app/ingame_clicks.h"
#include "app/table_environment.h"
#include "engine/services/app_services.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "players/brain.h"
#include "players/computer_players.h"
#include "players/players_host.h"
#include "players/preflop_table.h"
#include "scene/chip_wiring.h"
#include "scene/scene_wiring.h"

void installGameServices(Tglapp& form) {
    installChipServices();
    installSceneServices(form);

    installEngineUiServices(form);
    appServices.highscoreEntered = [](int, int place) { highscorePlace = place; };
    installTableEnvironment(form);

    playersHost.nestedFrame = [&form] { form.Mainloop(1); };
    playersHost.markFrameShown = [&form] { form.kflag = true; };
    playersHost.showDecisionLog = [&form](const std::string& text) { form.SetTes(text); };

    loadPreflopTable(form.workdir);
    clusterer = std::make_unique<tClusterer>(form.workdir + "\\data\\brain.txt", true);
    installComputerPlayers();

    // The other tables of tournaments play from the learnt histograms; a new autoplay series.
    poksim.ClearHistogram();
    poksim.LoadFile(form.workdir + "\\data\\sim.txt");
    pokc.Init();
}

void releaseGameServices() {
    if (clusterer) clustererSaveAndFree();
}
