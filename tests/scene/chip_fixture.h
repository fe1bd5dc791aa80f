// A table in the engine's globals for the chip world and the chip animator: six seats playing
// in a betting street of the tutorial, recorded message boxes, errors and sounds, a manual
// clock and a seeded scene generator.
#pragma once

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/scene_random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

struct ShownMessage {
    int id;
    std::string p1, p2, p3;
};

class ChipTest : public ::testing::Test {
protected:
    std::vector<ShownMessage> messages;
    std::vector<std::string> errors;         // lines for errors.txt
    std::vector<int> sayings;                // kinds queued with QueueSaying
    std::vector<std::array<int, 3>> effects; // effect, pile, slot
    bool autoplay = false;
    bool lowestEffects = false;

    void SetUp() override {
        chipPlaces = {};
        resetEngineGlobals();
        setSeats(6);
        for (TPokerSeat& seat : gs.seats) {
            seat.status = ssPlaying;
            seat.ansagetimer = 1.0f;
        }
        gs.phase = 4;
        gs.schritt = 3;
        gs.bankanimation = 1;
        gs.tutorial = 1;
        gs.startkapital = 100;
        animhandler = tAnimationHandler{};
        envparam = TEnvParam{};
        seedSceneRandom(12345);
        plat::useManualClock(100000);
        animhandler.lastTick = plat::ticks();
        installNullServices();
        installFakes();
        for (int place = 1; place <= kChipPlaceCount; ++place) initPlaceChips(place, true, kChipTypeMarker);
    }

    void TearDown() override {
        installNullServices();
        plat::useRealClock();
    }

    static void setSeats(int n) {
        seatCount = n;
        cg.spieleranz = n;
    }

    // The seat's action label is showing (a non-empty announcement) at progress `timer`.
    static void showLabel(int seat, float timer) {
        gs.seats[seat].ansage = "seCall";
        gs.seats[seat].ansagetimer = timer;
    }

    void installFakes() {
        uiServices.lowestEffects = [this] { return lowestEffects; };
        uiServices.logError = [this](const std::string& e) { errors.push_back(e); };
        uiServices.msgboxi = [this](int id, const std::string& a, const std::string& b, const std::string& c,
                                    const std::string&) {
            messages.push_back({id, a, b, c});
            return 1;
        };
        uiServices.debugFlag = [this](int i) { return i == dsFastMode && autoplay; };
        soundServices.queueSaying = [this](const std::string&, std::string&, int, int kind) {
            sayings.push_back(kind);
        };
        soundServices.playEffect = [this](int e, int p, int s) { effects.push_back({e, p, s}); };
    }

    // Puts chips of types 0..4 on a place.
    static void give(int place, std::array<int, 5> counts) {
        for (int t = 0; t <= 4; ++t) addChips(place, t, counts[static_cast<std::size_t>(t)], -1);
    }

    static std::array<int, 5> lying(int place) {
        std::array<int, 5> n{};
        for (int t = 0; t <= 4; ++t) n[static_cast<std::size_t>(t)] = chipsOfType(place, t);
        return n;
    }

    // The stack holds exactly `count` lying chips, no gaps.
    static void expectDense(int place, int type, int count) {
        const tChipStack& stack = chipPlaces[place].stacks[type];
        EXPECT_EQ(stack.count, count) << "place " << place << " type " << type;
        for (int s = 0; s < stack.count; ++s) EXPECT_EQ(stack.chips[s].state, csInStack) << "slot " << s;
    }

    // One frame as the game runs it: the engine asks, the animation steps, the stacks compact.
    static bool frame(std::uint32_t ms = 20) {
        const bool idle = animhandler.Process();
        plat::advanceManualClock(ms);
        animhandler.Tick();
        compactChipStacks();
        return idle;
    }

    static bool runUntilIdle(int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i)
            if (frame()) return true;
        return false;
    }
};
