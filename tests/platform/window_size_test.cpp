// A frame drawn after the window took a new size fills that size, also under the offscreen
// driver the tests draw with, whose pbuffer keeps the size its window was made at.
#include "platform/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

namespace {

TEST(WindowSize, AFrameAfterAResizeFillsTheNewSizeAndTheContextKeepsItsLists) {
    ASSERT_TRUE(plat::openWindow("size", 64, 48));
    ASSERT_TRUE(plat::createGLContext());
    const unsigned generation = plat::glContextGeneration();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    for (const auto& [width, height] : {std::pair{160, 120}, {96, 200}, {96, 200}}) {
        plat::setWindowRect({10, 20, width, height});
        const plat::Rect now = plat::windowRect();
        EXPECT_EQ(now.width, width);
        EXPECT_EQ(now.height, height);
        glViewport(0, 0, width, height);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::array<std::uint8_t, 4> corner{};
        glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
        EXPECT_EQ(corner[0], 255) << "the far corner of " << width << " x " << height;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_EQ(plat::glContextGeneration(), generation);
    EXPECT_TRUE(glIsList(list)) << "the context's lists stay with it";
    plat::closeWindow();
}

} // namespace
