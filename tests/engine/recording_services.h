// Test fakes of the engine's service tables: message boxes and sounds are recorded, every
// table is restored to its defaults after each test.
#pragma once

#include "engine/app_services.h"
#include "engine/net_services.h"
#include "engine/player_services.h"
#include "engine/sound_services.h"
#include "engine/ui_services.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct RecordedSound {
    int effect, pile, slot;
    bool operator==(const RecordedSound&) const = default;
};

class EngineTest : public ::testing::Test {
protected:
    std::vector<int> messages;            // ids of the numbered boxes shown
    std::vector<std::string> plainBoxes;  // texts of ShowMessage and the error box
    std::vector<RecordedSound> sounds;

    void SetUp() override {
        plat::randomize(12345);
        uiServices.msgboxi = [this](int id, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
            messages.push_back(id);
            return 1;
        };
        uiServices.showMessage = [this](const std::string& text) { plainBoxes.push_back(text); };
        uiServices.exceptme = [this](const std::string& text) { plainBoxes.push_back(text); };
        soundServices.playEffect = [this](int effect, int pile, int slot) { sounds.push_back({effect, pile, slot}); };
    }
    void TearDown() override {
        uiServices = TUiServices{};
        soundServices = TSoundServices{};
        netServices = TNetServices{};
        playerServices = TPlayerServices{};
        appServices = TAppServices{};
    }
};
