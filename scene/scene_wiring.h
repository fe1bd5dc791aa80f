// Connects the engine's scene service slots (engine/services/scene_services.h) to the scene's
// drawing helpers over the main form. Called once at start-up.
#pragma once

class TTLMApplication;

void installSceneServices(TTLMApplication& form);
