// Framework textures and the loading screen.
#include "talmu/application.h"

void TTLMApplication::LoadText(const std::string&) {
    if (!starting) CallGameHook(hkTexturesReloaded, hkTexturesReloaded);
}
