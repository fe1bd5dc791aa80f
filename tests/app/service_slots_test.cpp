// The main form fills every slot of the engine's service tables.
#include "game_folder.h"
#include "game_form.h"

#include "engine/services/service_slots.h"
#include "scene/chip_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct SlotState {
    std::vector<std::string> unfilled;
};

// Each table is a type of its own, hence the template. A slot counts as unfilled when it tests
// false, and is reported with its table, as in "ui.msgboxi".
template <class Table, class Slots>
void inspect(const std::string& name, Table& table, const Slots& slots, SlotState& state) {
    forEachSlot(table, slots, [&](std::string_view slot, const auto& function) {
        if (!function) state.unfilled.push_back(name + "." + std::string(slot));
    });
}

SlotState inspectAll() {
    SlotState state;
    inspect("ui", uiServices, kUiSlots, state);
    inspect("app", appServices, kAppSlots, state);
    inspect("sound", soundServices, kSoundSlots, state);
    inspect("net", netServices, kNetSlots, state);
    inspect("player", playerServices, kPlayerSlots, state);
    inspect("scene", sceneServices, kSceneSlots, state);
    inspect("chip", chipServices, kChipSlots, state);
    return state;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

// The tables are emptied after the game object is created and before the form runs, so a slot
// filled earlier cannot hide one that the form leaves out.
TEST(ServiceSlots, TheStartedMainFormFillsEverySlot) {
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    createGameObject();
    uiServices = {};
    appServices = {};
    soundServices = {};
    netServices = {};
    playerServices = {};
    sceneServices = {};
    chipServices = {};
    // Shows that the reset really empties a slot; otherwise the check after the run would prove
    // nothing.
    ASSERT_FALSE(uiServices.msgboxi) << "a slot starts empty";

    Tglapp form;
    SlotState started;
    TGameRun run;
    // The slots are read inside a frame, while the form is running, and the false answer then ends
    // the run.
    run.inFrame = [&] {
        started = inspectAll();
        return false;
    };
    runGameForm(form, run);
    EXPECT_TRUE(started.unfilled.empty()) << "nothing fills " << joined(started.unfilled);
    // Replaces the services the form put in before the form itself is destroyed at the end of the
    // test.
    installNullServices();
}

// The framework's lowest effect detail reaches the chip world: its chips lie flat and straight
// in one grey; at every other detail each chip has its own shade, offset and spin.
TEST(ServiceSlots, AtTheLowestEffectDetailChipsLieWithoutNoiseOrJitter) {
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    resetEngine();
    for (const bool lowest : {false, true}) {
        SCOPED_TRACE(lowest ? "lowest effect detail" : "full effect detail");
        Tglapp form;
        // Sets keep equal values once, so their size is the number of different looks: 20
        // identical chips leave one entry.
        std::set<float> shades;
        std::set<std::tuple<float, float, float>> offsets;
        TGameRun run;
        run.inFrame = [&] {
            // Set before the chips are placed, since the shades and poses read below come from
            // that placing.
            form.appoptions.lowfx = lowest ? 1 : 0; // as the graphics dialog sets it
            initPlaceChips(3, true, kChipTypeMarker);
            // Puts 20 chips on stack 0 of place 3, the same 20 slots the loop reads back.
            addChips(3, 0, 20, -1);
            for (int slot = 0; slot < 20; ++slot) {
                const tChip& chip = chipPlaces[3].stacks[0].chips[slot];
                shades.insert(chip.brightness);
                offsets.insert({chip.pose.x, chip.pose.y, chip.pose.rz});
            }
            return false;
        };
        runGameForm(form, run);
        if (lowest) {
            EXPECT_EQ(shades, std::set<float>{0.95f});
            EXPECT_EQ(offsets, (std::set<std::tuple<float, float, float>>{{0.0f, 0.0f, 0.0f}}));
        } else {
            // More than 5 different values among 20 chips is enough to show variation, without
            // fixing exact values or forbidding that some chips coincide.
            EXPECT_GT(shades.size(), 5u);
            EXPECT_GT(offsets.size(), 5u);
        }
    }
    resetEngine();
}

} // namespace
