#include "paint_fixture.h"

#include <GL/glu.h>

void PaintTest::SetUp() {
    setArguments({});
    drainMessages();
    form = std::make_unique<RecordingForm>();
    form->appoptions.debugflags[17] = 1; // no swap: the probes read the back buffer
    form->framecount = 1;
    form->InitWindow(640, 480);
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

std::array<double, 2> project(double x, double y) {
    GLdouble mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, proj[16];
    GLint vp[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble wx, wy, wz;
    gluProject(x, y, -1.5, mv, proj, vp, &wx, &wy, &wz);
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

int PaintTest::rowOf(float y) { return static_cast<int>(project(0, 0.476 - y / 637)[1]); }
int PaintTest::columnOf(float x) { return static_cast<int>(project(-0.635 + x / 637, 0)[0]); }

std::vector<int> PaintTest::litColumns(int row) {
    std::vector<unsigned char> line(4 * 640);
    glReadBuffer(GL_BACK);
    glReadPixels(0, row, 640, 1, GL_RGBA, GL_UNSIGNED_BYTE, line.data());
    std::vector<int> lit;
    for (int x = 0; x < 640; ++x)
        if (line[4 * x] > 150) lit.push_back(x);
    return lit;
}
