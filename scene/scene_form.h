// The framework object the scene draws with (texts, screen quads, element fades, switches):
// the main form, set once at start-up. Nothing is drawn while it is unset.
#pragma once

class TTLMApplication;

extern TTLMApplication* sceneapp;

void setSceneForm(TTLMApplication* form);
