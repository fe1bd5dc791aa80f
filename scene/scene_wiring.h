// Connects the scene to the main form and fills the engine's scene service slots
// (engine/services/scene_services.h). Called once at start-up.
#pragma once

class TTLMApplication;

void installSceneServices(TTLMApplication& form);
