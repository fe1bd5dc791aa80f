// A fake table for the chip world and the chip animator: seats, hand state and labels as
// plain fields, recorded message boxes and sounds, a manual clock and a seeded scene generator.
#pragma once

#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_table.h"
#include "scene/chip_world.h"
#include "scene/scene_random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

struct FakeSeat {
    int status = 1;
    bool winner = false;
    int win = 0;
    int display = 0;
    bool label = false;
    float labelTimer = 1.0f;
    float pileX = 0, pileZ = 0;
};

struct FakeTable {
    int seats = 6;
    std::array<FakeSeat, 9> seat{}; // 1..8
    int phase = 4, schritt = 3, absent = 0;
    bool bankAnimation = true, tutorial = true, cent = false, lowestEffects = false;
    int startCapital = 100;
    float chipScale = 0.85f;
    float hudAngle = 0;
    std::vector<std::array<int, 3>> decisions;
    std::vector<std::string> errors;
};

struct ShownMessage {
    int id;
    std::string p1, p2, p3;
};

class ChipTest : public ::testing::Test {
protected:
    FakeTable table;
    std::vector<ShownMessage> messages;
    std::vector<int> sayings;                // kinds queued with QueueSaying
    std::vector<std::array<int, 3>> effects; // effect, pile, slot
    bool autoplay = false;

    void SetUp() override {
        chipPlaces = {};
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
        chipTable = TChipTable{};
        installNullServices();
        plat::useRealClock();
    }

    void installFakes() {
        FakeTable& t = table;
        chipTable.seatCount = [&t] { return t.seats; };
        chipTable.isSeated = [&t](int s) { return s >= 1 && s <= t.seats && t.seat[s].status != 0; };
        chipTable.countSeated = [&t] {
            int n = 0;
            for (int s = 1; s <= t.seats; ++s) n += t.seat[s].status != 0;
            return n;
        };
        chipTable.countAbsentSeats = [&t] { return t.absent; };
        chipTable.seatStatus = [&t](int s) { return t.seat[s].status; };
        chipTable.isWinner = [&t](int s) { return t.seat[s].winner; };
        chipTable.seatWin = [&t](int s) { return t.seat[s].win; };
        chipTable.seatDisplay = [&t](int s) { return t.seat[s].display; };
        chipTable.labelShowing = [&t](int s) { return t.seat[s].label; };
        chipTable.clearLabel = [&t](int s) { t.seat[s].label = false; };
        chipTable.labelTimer = [&t](int s) { return t.seat[s].labelTimer; };
        chipTable.setLabelTimer = [&t](int s, float v) { t.seat[s].labelTimer = v; };
        chipTable.seatPilePose = [&t](int s) { return tPilePose{t.seat[s].pileX, 0, t.seat[s].pileZ, 0, 0, 0}; };
        chipTable.phase = [&t] { return t.phase; };
        chipTable.schritt = [&t] { return t.schritt; };
        chipTable.spieleranz = [&t] { return t.seats; };
        chipTable.bankAnimation = [&t] { return t.bankAnimation; };
        chipTable.tutorial = [&t] { return t.tutorial; };
        chipTable.centCurrency = [&t] { return t.cent; };
        chipTable.startCapital = [&t] { return t.startCapital; };
        chipTable.hudAngle = [&t] { return t.hudAngle; };
        chipTable.setHudAngle = [&t](float a) { t.hudAngle = a; };
        chipTable.submitDecision = [&t](int k, int v, int c) { t.decisions.push_back({k, v, c}); };
        chipTable.chipScale = [&t] { return t.chipScale; };
        uiServices.lowestEffects = [&t] { return t.lowestEffects; };
        chipTable.logError = [&t](const std::string& e) { t.errors.push_back(e); };
        uiServices.msgboxi = [this](int id, const std::string& a, const std::string& b, const std::string& c,
                                    const std::string&) {
            messages.push_back({id, a, b, c});
            return 1;
        };
        uiServices.debugFlag = [this](int i) { return i == 17 && autoplay; };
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
