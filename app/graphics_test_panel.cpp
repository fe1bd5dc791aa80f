#include "app/graphics_test_panel.h"

#include "app/glapp.h"
#include "app/player_names.h"
#include "platform/display.h"
#include "platform/window.h"
#include "scene/frame_passes.h"

#include <GL/gl.h>

namespace {

constexpr int kPlain = 0, kWithEffects = 4;

void readDefaultName(const std::string& workdir) {
    defaultname.female = false;
    defaultname.text = DefaultPlayerName("Username");
    if (defaultname.text.empty()) defaultname.text = DefaultPlayerName("Computername");
    if (!defaultname.text.empty()) defaultname.female = IsFemaleName(defaultname.text, workdir);
}

void showPanel(Tglapp& form) {
    const plat::Point screen = plat::screenSize();
    form.SetBounds(0, 0, screen.x, screen.y);
    panini.caption += ".";
    panini.width = 120;
    panini.height = 20;
    panini.left = screen.x / 2 - 60;
    panini.top = screen.y - 100;
    panini.visible = true;
}

// The panel: a black box with its caption in white, in the form's pixels.
void drawPanel(Tglapp& form) {
    if (!panini.visible || form.fwidth <= 0 || form.fheight <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, form.fwidth, form.fheight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // the flipped projection turns the box's back to the viewer
    glColor4f(0, 0, 0, 1);
    glRecti(panini.left, panini.top, panini.left + panini.width, panini.top + panini.height);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The caption in design units: the panel's centre mapped onto the 800 x 600 space.
    const float x = (panini.left + 4) * 800.0f / form.fwidth;
    const float y = (panini.top + 3) * 600.0f / form.fheight;
    std::string tail;
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    form.bprintit(panini.caption, 0, 0.8f, x, y, 0, 0, 0, 1, 0, true, "", tail);
}

} // namespace

std::vector<int> benchFrameModes(int n) {
    if (n == 1) return {kPlain};
    if (n == 2) return {kWithEffects};
    if (n != 3) return {};
    std::vector<int> modes;
    for (int pair = 0; pair < 5; ++pair) modes.insert(modes.end(), {kWithEffects, kPlain});
    return modes;
}

void graphicsTestStep(Tglapp& form, int code, int y) {
    if (code == hkBenchBegin) {
        readDefaultName(form.workdir);
        showPanel(form);
    } else if (code == hkBenchEnd) {
        panini.visible = false;
    } else if (code == hkBenchFrame) {
        for (const int mode : benchFrameModes(y)) renderFrame(mode, true);
        // The measured scene stays behind the loading screen, which the player sees until the menu.
        form.PaintLoadingScreen(true);
        drawPanel(form);
    }
}
