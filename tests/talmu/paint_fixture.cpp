#include "paint_fixture.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/ticks.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>

void PaintTest::SetUp() {
    setArguments({});
    drainMessages();
    form = std::make_unique<RecordingForm>();
    form->appoptions.debugflags[dsFastMode] = 1; // no swap: the probes read the back buffer
    form->framecount = 1;
    // The window opens at the size the display options choose (800 x 600), so the drawable
    // and the viewport agree: an offscreen surface keeps the size it was opened with.
    form->InitWindow(800, 600);
    ASSERT_FALSE(form->glfailed);
    for (int i = 1; i <= 8; ++i) form->appoptions.colours[i] = {{1, 1, 1, 1}};
}

void PaintTest::TearDown() { form.reset(); }

void PaintTest::clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
}

namespace {

std::array<double, 2> project(double x, double y, double z = -1.5) {
    GLdouble mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, proj[16];
    GLint vp[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, mv, proj, vp, &wx, &wy, &wz);
    return {wx, wy};
}

TPixel readPixel(int x, int y) {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

} // namespace

TPixel PaintTest::atGL(float glx, float gly) {
    auto w = project(glx, gly);
    return readPixel(static_cast<int>(w[0]), static_cast<int>(w[1]));
}

TPixel PaintTest::at(float x, float y) { return atGL(-0.635f + x / 637, 0.476f - y / 637); }

TPixel PaintTest::atBackground(float x, float y) {
    auto w = project(-0.803 + x / 502, 0.605 - y / 502, -1.9);
    return readPixel(static_cast<int>(w[0]), static_cast<int>(w[1]));
}

TPixel PaintTest::brightestNear(float x, float y, int r) {
    auto w = project(-0.635 + x / 637, 0.476 - y / 637);
    TPixel best{};
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            TPixel p = readPixel(static_cast<int>(w[0]) + dx, static_cast<int>(w[1]) + dy);
            if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
        }
    return best;
}

int PaintTest::rowOf(float y) { return static_cast<int>(project(0, 0.476 - y / 637)[1]); }
int PaintTest::columnOf(float x) { return columnOfGL(-0.635f + x / 637); }
int PaintTest::columnOfGL(float glx) { return static_cast<int>(project(glx, 0)[0]); }

std::vector<int> PaintTest::litColumns(int row) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> line(4 * static_cast<std::size_t>(vp[2]));
    glReadBuffer(GL_BACK);
    glReadPixels(0, row, vp[2], 1, GL_RGBA, GL_UNSIGNED_BYTE, line.data());
    std::vector<int> lit;
    for (int x = 0; x < vp[2]; ++x)
        if (line[4 * x] > 150) lit.push_back(x);
    return lit;
}

std::array<int, 2> PaintTest::litSpan() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> pixels(4 * static_cast<std::size_t>(vp[2]) * static_cast<std::size_t>(vp[3]));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::array<int, 2> span{-1, -1};
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] <= 100) continue;
        const int x = static_cast<int>(i / 4 % static_cast<std::size_t>(vp[2]));
        if (span[0] < 0 || x < span[0]) span[0] = x;
        span[1] = std::max(span[1], x);
    }
    return span;
}

void PaintTest::writeShot(const std::string& name) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (!folder) return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const int w = form->fwidth > 0 ? form->fwidth : vp[2], h = form->fheight > 0 ? form->fheight : vp[3];
    plat::Picture picture(w, h, 3, plat::RowOrder::BottomUp);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.bytes.data());
    EXPECT_TRUE(plat::writeFileSafely(std::string(folder) + "/" + name + ".bmp", plat::encodeBmp(picture)));
}

void DialogScene::SetUp() {
    PaintTest::SetUp();
    plat::useManualClock(50000);
    for (int i = 1; i <= form->diags.count; ++i) form->DialogRecord(i).visible = 0;
    form->isWindow = false;
}

void DialogScene::TearDown() {
    plat::useRealClock();
    PaintTest::TearDown();
}

void DialogScene::paintDialogs() {
    form->DialogBlendCheck();
    form->PaintDialogs();
}

void DialogScene::showFully() {
    clear();
    paintDialogs();
    plat::advanceManualClock(400);
    clear();
    paintDialogs();
}
