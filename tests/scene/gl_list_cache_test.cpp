// The display-list cache on the software renderer: a key's geometry is compiled once and drawn
// from its list after, and a cache that reaches its capacity or outlives its context compiles
// afresh.
#include "paint_fixture.h"

#include "platform/window.h"
#include "scene/gl_list_cache.h"

#include <GL/gl.h>

namespace {

class ListCacheTest : public PaintTest {
protected:
    // A quad over the whole window in the key's grey level, counted each time it is compiled.
    void drawKey(TGlListCache<int>& cache, int key) {
        cache.draw(key, [this, key] {
            ++compiled;
            const float g = static_cast<float>(key) / 10;
            glColor3f(g, g, g);
            glBegin(GL_QUADS);
            glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
            glEnd();
        });
    }
    // The centre pixel's red after drawing a key over black.
    int drawnRed(TGlListCache<int>& cache, int key) {
        clear();
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_TEXTURE_2D), glDisable(GL_LIGHTING), glDisable(GL_DEPTH_TEST), glDisable(GL_FOG),
            glDisable(GL_BLEND);
        glMatrixMode(GL_PROJECTION), glPushMatrix(), glLoadIdentity();
        glMatrixMode(GL_MODELVIEW), glPushMatrix(), glLoadIdentity();
        drawKey(cache, key);
        glPopMatrix(), glMatrixMode(GL_PROJECTION), glPopMatrix(), glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::uint8_t px[4] = {};
        glReadPixels(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return px[0];
    }
    int compiled = 0;
};

TEST_F(ListCacheTest, AKeyIsCompiledOnceAndDrawnFromItsListAfter) {
    TGlListCache<int> cache(8);
    EXPECT_NEAR(drawnRed(cache, 5), 128, 1); // compiled and drawn at once
    EXPECT_NEAR(drawnRed(cache, 5), 128, 1); // the list
    EXPECT_NEAR(drawnRed(cache, 10), 255, 1);
    EXPECT_NEAR(drawnRed(cache, 5), 128, 1);
    EXPECT_EQ(compiled, 2);
}

TEST_F(ListCacheTest, AFullCacheStartsAfresh) {
    TGlListCache<int> cache(2);
    for (int key : {1, 2, 1, 2}) drawnRed(cache, key);
    EXPECT_EQ(compiled, 2);
    EXPECT_NEAR(drawnRed(cache, 3), 77, 1); // the third key empties the cache
    EXPECT_NEAR(drawnRed(cache, 1), 26, 1);
    EXPECT_EQ(compiled, 4);
}

TEST_F(ListCacheTest, ANewContextCompilesAfresh) {
    TGlListCache<int> cache(8);
    drawnRed(cache, 5);
    plat::deleteGLContext();
    ASSERT_TRUE(plat::createGLContext());
    EXPECT_NEAR(drawnRed(cache, 5), 128, 1); // the old list went with its context
    EXPECT_EQ(compiled, 2);
}

} // namespace
