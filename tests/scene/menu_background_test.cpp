// The menu background and the intro reset.
#include "table_scene.h"

#include "engine/game_object.h"
#include "scene/frame_passes.h"
#include "scene/menu_background.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the menu background by its geometry and by its pixels. feedbackPolygons runs a drawing in
// GL feedback mode, where nothing reaches the frame buffer, and reduces each polygon to its
// bounding box. designUnits turns those window pixels back into layout units and undoes the same
// zoom by 2, so the two must change together. The other tests render normally and read back
// pixels, depth and GL state.
struct Quad {
    float left, right, bottom, top; // window pixels
};

// The polygons drawn by f, from the GL feedback buffer, as their bounding boxes. The view is
// zoomed out by 2 while f draws, so that nothing is clipped at the window's edge.
template <class F>
std::vector<Quad> feedbackPolygons(F&& f) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(0.5f, 0.5f, 1);
    gluPerspective(35.25, viewaspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(4096);
    // GL wants the buffer named before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    f();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow, which skips the loop and gives an empty result.
    const int n = glRenderMode(GL_RENDER);
    std::vector<Quad> out;
    for (int i = 0; i < n;) {
        const int token = static_cast<int>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) continue;
        // The vertex count follows the token, then two floats per vertex with GL_2D: a triangle
        // takes 1 + 1 + 6 floats.
        const int count = static_cast<int>(buffer[i++]);
        Quad q{1e9f, -1e9f, 1e9f, -1e9f};
        for (int v = 0; v < count; ++v, i += 2) {
            q.left = std::min(q.left, buffer[i]), q.right = std::max(q.right, buffer[i]);
            q.bottom = std::min(q.bottom, buffer[i + 1]), q.top = std::max(q.top, buffer[i + 1]);
        }
        out.push_back(q);
    }
    return out;
}

using MenuBackground = TableScene;

// Window pixels of the zoomed-out view to design units on the element plane (z -1.5), where
// the screen quads lie.
std::array<float, 2> designUnits(float wx, float wy, int w, int h, double aspect) {
    // Half the visible height at distance 1.5, about 0.4765, so the window's top edge comes out
    // near design y 0 and its bottom edge near 607.
    const double half = 1.5 * std::tan(35.25 / 2 * 3.14159265358979 / 180);
    const double x = 2 * (2 * wx / w - 1) * half * aspect, y = 2 * (2 * wy / h - 1) * half;
    return {static_cast<float>((x + 0.635) * 637), static_cast<float>((0.476 - y) * 637)};
}

TEST_F(MenuBackground, CoversTheWideScreenWithTheTitleOnTop) {
    wideScreen();
    ASSERT_NE(form->tititel2, 0);
    reducedCardMesh = 1;
    const auto withTitle = feedbackPolygons([] { drawMenuBackground(); });
    EXPECT_EQ(reducedCardMesh, 0);
    // With the title gone only the background is measured; a quad arrives as two polygons.
    form->tititel2 = 0;
    const auto alone = feedbackPolygons([] { drawMenuBackground(); });
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(alone.size(), 2u) << "one quad";
    EXPECT_EQ(withTitle.size(), 4u) << "the title is one more quad";
    Quad box = alone[0];
    for (const Quad& q : alone)
        box = {std::min(box.left, q.left), std::max(box.right, q.right), std::min(box.bottom, q.bottom),
               std::max(box.top, q.top)};
    const int w = viewportWidth(), h = viewportHeight();
    // The window is the middle half of the zoomed-out view.
    EXPECT_LE(box.left, w / 4.0f);
    EXPECT_GE(box.right, 3 * w / 4.0f);
    EXPECT_LE(box.bottom, h / 4.0f);
    EXPECT_GE(box.top, 3 * h / 4.0f);
    const auto topLeft = designUnits(box.left, box.top, w, h, 16.0 / 9);
    const auto bottomRight = designUnits(box.right, box.bottom, w, h, 16.0 / 9);
    // At 16:9 the window spans about -135 to 944 across and 0 to 607 down, so the quad reaches
    // past every edge.
    EXPECT_NEAR(topLeft[0], -140, 3);
    EXPECT_NEAR(topLeft[1], -140, 3);
    EXPECT_NEAR(bottomRight[0], 948, 3);
    EXPECT_NEAR(bottomRight[1], 688, 3);
}

TEST_F(MenuBackground, PaintsTheFrameworkBackgroundPicture) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const TPixel before = pixel(400, 200);
    drawMenuBackground();
    EXPECT_NE(pixel(400, 200), before);
    GLboolean depthMask = GL_FALSE;
    // A mask left off would also make later depth clears do nothing, since glClear obeys it.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    EXPECT_EQ(depth(400, 200), 1.0f) << "the background writes no depth";
}

TEST_F(MenuBackground, IntroResetsTheCardScaleAndTheProjection) {
    // The scale, the identity projection and the matrix mode all start different from the expected
    // values, so each check proves a change.
    gs.kartenmass = 0.96f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    initIntroScene();
    EXPECT_EQ(gs.kartenmass, 1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // The matrix is column-major: p[5] scales y by about 3.148, and p[0] is that divided by the
    // aspect.
    const double f = 1 / std::tan(35.25 / 2 * 3.14159265358979 / 180);
    EXPECT_NEAR(p[5], f, 1e-6);
    EXPECT_NEAR(p[0], f / viewaspect, 1e-6);
}

} // namespace
