// Test fakes of the engine's service tables: message boxes and sounds are recorded, chips come
// from a table per place; the engine's globals start empty and every service table is
// restored to its defaults after each test.
#pragma once

#include "engine/cards/card_moves.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "engine/services/player_services.h"
#include "engine/services/scene_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

struct RecordedSound {
    int effect, pile, slot;
    bool operator==(const RecordedSound&) const = default;
};

class EngineTest : public ::testing::Test {
protected:
    std::vector<int> messages;           // ids of the numbered boxes shown
    std::vector<std::string> plainBoxes; // texts of ShowMessage and the error box
    std::vector<RecordedSound> sounds;
    std::map<int, int> chips; // chip place -> value

    void SetUp() override {
        plat::randomize(12345);
        resetEngineGlobals();
        installNullServices();
        chipServices.placeChipValue = [this](int place) { return chips.count(place) ? chips[place] : 0; };
        uiServices.msgboxi = [this](int id, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
            messages.push_back(id);
            return 1;
        };
        uiServices.showMessage = [this](const std::string& text) { plainBoxes.push_back(text); };
        uiServices.exceptme = [this](const std::string& text) { plainBoxes.push_back(text); };
        soundServices.playEffect = [this](int effect, int pile, int slot) { sounds.push_back({effect, pile, slot}); };
    }
    void TearDown() override { installNullServices(); }
};
