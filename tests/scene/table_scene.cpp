/*
 * Puts the scene's global state into a known, still condition for each test, draws frames with
 * flat-coloured textures and reads the results back from GL. Set-up fills the environment and the
 * textures. A test may then add chips or widen the window before it calls frame, and the probes
 * read what that frame left in the buffers. The environment, the chip places and the animation
 * handler are globals shared with the renderer, so they are reset here and not held in the
 * fixture.
 */
#include "table_scene.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"

#include <GL/glu.h>
#include <cstdlib>

// The base class goes first, because the form is handed to the scene and textures are created
// further down, which needs a current GL context.
void TableScene::SetUp() {
    PaintTest::SetUp();
    plat::useManualClock(50000); // fades and label timers stand still: equal frames stay equal
    installNullServices();
    resetEngineGlobals();
    chipPlaces = {};
    animhandler = tAnimationHandler{};
    setSceneForm(form.get());
    useEnvironment();
}

// The scene lets go of its raw form pointer before the base class tears down, so it cannot outlast
// the form.
void TableScene::TearDown() {
    setSceneForm(nullptr);
    envtex = {};
    plat::useRealClock();
    PaintTest::TearDown();
}

// Three bytes a texel make rows of 12 bytes, which fit GL's default unpack alignment of 4 without
// padding.
std::int32_t TableScene::flatTexture(TPixel colour, bool checker) {
    GLuint id = 0;
    glGenTextures(1, &id);
    std::uint8_t texels[4 * 4 * 3];
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) {
            // Texels whose column and row add up to an odd number are light: number 1 is, number 5
            // (column 1, row 1) is not. Light means halfway to 255, so 20 becomes 137.
            const bool light = checker && ((i % 4) + (i / 4)) % 2 == 1;
            texels[3 * i + c] = static_cast<std::uint8_t>(light ? (colour[c] + 255) / 2 : colour[c]);
        }
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter wants mipmaps. With level 0 alone the texture would be
    // incomplete and would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    return static_cast<std::int32_t>(id);
}

// The pictures take their colours at the time of the call, so a test that changes colours has to
// call this again before it draws.
void TableScene::useEnvironment(int rund) {
    envparam.tableModel = rund;
    envparam.reflection = 50;
    envparam.ref_weg = 50;
    envparam.tbreite = 2;
    envparam.thoehe = 2;
    envparam.kbreite = 4;
    envparam.gray = 30;
    envparam.transparenz = 0;
    envparam.wlight = 0;
    envtex.out = flatTexture(colours.out);
    envtex.tisch = flatTexture(colours.cloth);
    envtex.tischlm = flatTexture(colours.lightMap);
    envtex.tisch2 = flatTexture(colours.inset);
    envtex.tisch3 = flatTexture(colours.rail);
    envtex.tischk = flatTexture(colours.edge);
}

void TableScene::placeChips() {
    seatCount = 6;
    cg.spieleranz = 6;
    for (TPokerSeat& seat : gs.seats) seat.status = ssPlaying;
    animhandler = tAnimationHandler{};
    chipPlaces = {};
    for (int place = 1; place <= kChipPlaceCount; ++place) initPlaceChips(place, true, kChipTypeMarker);
    // Emptying the places after their initialisation leaves the two addChips calls below as the
    // sole source of chips, 42 in all.
    removeChips();
    addChips(10, 3, 30, -1);
    addChips(1, 1, 12, -1);
    envtex.chipFace = flatTexture({200, 30, 30});
    envtex.chipEdge = flatTexture({230, 230, 230});
}

// Places count from 1. Just the counts are cleared, and everything else in a stack stays as it
// was.
void TableScene::removeChips() {
    for (int place = 1; place <= kChipPlaceCount; ++place)
        for (tChipStack& s : chipPlaces[place].stacks) s.count = 0;
}

void TableScene::wideScreen() {
    TTLMOptions& o = form->appoptions;
    o.is169 = 1;
    o.is43 = o.is54 = o.is1610 = 0;
    o.aspect = 16.0f / 9.0f;
    o.xoffsets = {{140, 110, -30}};
    // The resize comes after the options, so whatever it reads from them is already 16:9: 800 · 9
    // / 16 = 450.
    form->ResizeViewport(800, 450);
}

void TableScene::frame(int mode) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    renderFrame(mode, false);
}

int TableScene::viewportWidth() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    return vp[2];
}

int TableScene::viewportHeight() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    return vp[3];
}

// Rows run from the bottom up, so pixel (x, y) starts at byte 4 · (y · w + x). Four bytes a pixel
// keep the rows free of padding at the default pack alignment.
std::vector<std::uint8_t> TableScene::pixels() {
    const int w = viewportWidth(), h = viewportHeight();
    std::vector<std::uint8_t> out(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

std::vector<std::uint8_t> TableScene::stencils() {
    const int w = viewportWidth(), h = viewportHeight();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // At one byte a pixel, GL's default alignment of 4 would pad a row of 801 to 804 bytes and
    // write past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, out.data());
    return out;
}

std::array<int, 2> TableScene::flatTablePoint(float x, float y) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tableBaseTransform();
    glRotatef(3, 0, 0, 1);
    glTranslatef(-0.2f, -0.2f, 0);
    GLdouble mv[16], proj[16], wx, wy, wz;
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    glPopMatrix();
    gluProject(x, y, 0, mv, proj, vp, &wx, &wy, &wz);
    return {static_cast<int>(wx), static_cast<int>(wy)};
}

TPixel TableScene::pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

int TableScene::stencil(int x, int y) {
    GLubyte s = 0;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
    return s;
}

float TableScene::depth(int x, int y) {
    GLfloat d = 0;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
}

// A difference of exactly the tolerance still passes.
bool near(const TPixel& a, const TPixel& b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}
