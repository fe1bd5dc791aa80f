// The main form fills every slot of the engine's service tables that belongs to a subsystem
// already built. The slots of the subsystems still to come are listed below and must stay
// empty: each leaves the list when its subsystem fills it.
#include "game_folder.h"
#include "game_form.h"

#include "engine/services/service_slots.h"
#include "scene/chip_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using SlotName = std::pair<std::string, std::string>; // table, slot ("*": every slot of the table)

const std::set<SlotName> kStillToCome = {
    // The main form.
    {"app", "markNetworkHand"},
};

// A callable that ignores its arguments and answers 0, false or an empty value.
template <class R, class... A>
auto nothingOf(const std::function<R(A...)>&) {
    return [](A...) -> R {
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

bool stillToCome(const std::string& table, std::string_view slot) {
    return kStillToCome.count({table, "*"}) || kStillToCome.count({table, std::string(slot)});
}

struct SlotState {
    std::vector<std::string> unfilled, filledTooEarly;
};

template <class Table, class Slots>
void inspect(const std::string& name, Table& table, const Slots& slots, SlotState& state) {
    forEachSlot(table, slots, [&](std::string_view slot, const auto& function) {
        const std::string label = name + "." + std::string(slot);
        if (stillToCome(name, slot) && function.target_type() != typeid(decltype(nothingOf(function))))
            state.filledTooEarly.push_back(label);
        if (!stillToCome(name, slot) && !function) state.unfilled.push_back(label);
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

// Every slot still to come gets a stand-in that does nothing.
template <class Table, class Slots>
void fillStillToCome(const std::string& name, Table& table, const Slots& slots) {
    forEachSlot(table, slots, [&](std::string_view slot, auto& function) {
        if (!stillToCome(name, slot)) return;
        using F = std::remove_reference_t<decltype(function)>;
        function = F(nothingOf(function));
    });
}

void fillStillToCome() {
    fillStillToCome("ui", uiServices, kUiSlots);
    fillStillToCome("app", appServices, kAppSlots);
    fillStillToCome("sound", soundServices, kSoundSlots);
    fillStillToCome("net", netServices, kNetSlots);
    fillStillToCome("player", playerServices, kPlayerSlots);
    fillStillToCome("scene", sceneServices, kSceneSlots);
    fillStillToCome("chip", chipServices, kChipSlots);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

TEST(ServiceSlots, TheStartedMainFormFillsEverySlotOfTheBuiltSubsystems) {
    GameFolder folder;
    createGameObject();
    uiServices = {};
    appServices = {};
    soundServices = {};
    netServices = {};
    playerServices = {};
    sceneServices = {};
    chipServices = {};
    ASSERT_FALSE(uiServices.msgboxi) << "a slot starts empty";

    // The slots still to come get the null stand-ins the program gives them, so that the form
    // can start; a slot the form fills instead no longer holds its stand-in.
    fillStillToCome();
    Tglapp form;
    SlotState started;
    TGameRun run;
    run.inFrame = [&] {
        started = inspectAll();
        return false;
    };
    runGameForm(form, run);
    EXPECT_TRUE(started.unfilled.empty()) << "nothing fills " << joined(started.unfilled);
    EXPECT_TRUE(started.filledTooEarly.empty()) << "filled, take off the list: " << joined(started.filledTooEarly);
    installNullServices();
}

// The framework's lowest effect detail reaches the chip world: its chips lie flat and straight
// in one grey; at every other detail each chip has its own shade, offset and spin.
TEST(ServiceSlots, AtTheLowestEffectDetailChipsLieWithoutNoiseOrJitter) {
    GameFolder folder;
    resetEngine();
    for (const bool lowest : {false, true}) {
        SCOPED_TRACE(lowest ? "lowest effect detail" : "full effect detail");
        Tglapp form;
        std::set<float> shades;
        std::set<std::tuple<float, float, float>> offsets;
        TGameRun run;
        run.inFrame = [&] {
            form.appoptions.lowfx = lowest ? 1 : 0; // as the graphics dialog sets it
            initPlaceChips(3, true, kChipTypeMarker);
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
            EXPECT_GT(shades.size(), 5u);
            EXPECT_GT(offsets.size(), 5u);
        }
    }
    resetEngine();
}

} // namespace
