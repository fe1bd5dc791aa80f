#include "scene/menu_background.h"

#include "engine/game_object.h"
#include "platform/random.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <chrono>
#include <cstdlib>

void drawMenuBackground() {
    if (!sceneapp) return;
    TTLMApplication& app = *sceneapp;
    drawBlindsCaption();
    glDepthMask(GL_FALSE);
    const auto& o = app.appoptions.xoffsets;
    app.paintquadcustom(app.tiback, -o[1], o[3] - o[2], 808 + 2 * o[1], 608 + 2 * o[2], 0, 0, 0, 0, 0, 1, 1);
    if (app.tititel2 != 0) app.paintquadcustom(app.tititel2, 220, 30, 360, 120, 0, 0, 0, 0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    reducedCardMesh = 0;
}

void initIntroScene() {
    if (!std::getenv("KESTROVA_SEED"))
        plat::randomize(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    gs.kartenmass = 1.0f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.25, viewaspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
}
