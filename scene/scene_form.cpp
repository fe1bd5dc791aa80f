#include "scene/scene_form.h"

TTLMApplication* sceneapp = nullptr;

void setSceneForm(TTLMApplication* form) { sceneapp = form; }
