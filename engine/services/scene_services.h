// The engine's view of the 3D table scene's card pick (the chip world has its own table,
// chip_services.h). The scene fills `sceneServices` once at start-up. Tests install
// fakes.
#pragma once

#include <functional>

struct TSceneServices {
    // Clears a pair of pickCard's values: 1 the card under the mouse and the previous one,
    // 2 the second pair.
    std::function<void(int pair)> clearPickedCards;
    // updateRaiseButtons: shows and enables the raise-adjust buttons of `ingamedi` as the limit
    // type and the chips of the seat to act allow.
    std::function<void()> updateRaiseButtons;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TSceneServices sceneServices;
