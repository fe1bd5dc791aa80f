#include "scene/scene_form.h"

void setSceneForm(TTLMApplication* form) { sceneapp = form; }
