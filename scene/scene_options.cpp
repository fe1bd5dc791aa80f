/*
 * Chooses at each call between the form's own options and shared defaults.
 */
#include "scene/scene_options.h"

#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

const TTLMOptions& sceneOptions() {
    static const TTLMOptions defaults;
    return sceneapp ? sceneapp->appoptions : defaults;
}
