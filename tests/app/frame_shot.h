// The frame a test drew, read back from the back buffer, and written as a picture into the
// folder KESTROVA_SHOTS names (nothing without it), to be looked at.
#pragma once

#include "platform/files.h"
#include "platform/image_bmp.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline plat::Picture readFrame() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    plat::Picture picture(vp[2], vp[3], 3, plat::RowOrder::BottomUp);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, picture.bytes.data());
    return picture;
}

inline void writeShot(const plat::Picture& frame, const std::string& name) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (folder) EXPECT_TRUE(plat::writeFileSafely(std::string(folder) + "/" + name + ".bmp", plat::encodeBmp(frame)));
}
