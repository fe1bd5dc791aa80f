/*
 * Sets the scene's form first, then puts two scene functions into slots through which the engine
 * calls them.
 */
#include "scene/scene_wiring.h"

#include "engine/services/scene_services.h"
#include "scene/picking.h"
#include "scene/raise_arrows.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"

void installSceneServices(TTLMApplication& form) {
    setSceneForm(&form);
    TSceneServices& s = sceneServices;
    s.updateRaiseButtons = updateRaiseButtons;
    s.clearPickedCards = clearPickedCards;
}
