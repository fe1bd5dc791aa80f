#include "app/game_services.h"

#include "app/glapp.h"
#include "engine/ui_services.h"
#include "engine/poker_counter.h"
#include "engine/poker_simulator.h"
#include "players/brain.h"
#include "players/computer_players.h"
#include "players/players_host.h"
#include "players/preflop_table.h"
#include "scene/chip_table_wiring.h"
#include "scene/chip_wiring.h"

void installGameServices(Tglapp& form) {
    installChipServices();
    installEngineChipTable();

    uiServices.frag = [&form](const std::string& key) { return form.frag(key); };
    uiServices.beta = [&form] { return form.beta; };
    uiServices.debugFlag = [&form](int index) { return form.appoptions.debug(index); };
    uiServices.fps = [&form] { return static_cast<double>(form.info.fps); };
    uiServices.is169 = [&form] { return form.appoptions.is169 != 0; };
    uiServices.is1610 = [&form] { return form.appoptions.is1610 != 0; };
    uiServices.aspect = [&form] { return static_cast<double>(form.appoptions.aspect); };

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
