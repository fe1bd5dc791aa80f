// The frame a test drew, read back from the back buffer, and written as a picture into the
// folder KESTROVA_SHOTS names (nothing without it), to be looked at; the window sizes the
// pictures are taken at.
#pragma once

#include "app/frame_step.h"
#include "app/glapp.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "talmu/viewport_picture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

constexpr int kWindowEntry = 3, kWideWindowEntry = 12; // 800 x 600, 1280 x 720 in the window sizes

// The form opens its window at 4:3 or, wide, at 16:9.
inline void openWindowAt(Tglapp& form, bool wide) {
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&form, game, wide](int x, int y) {
        if (x == hkPreWindow) form.SetGraphicsWindowed(wide ? kWideWindowEntry : kWindowEntry);
        game(x, y);
    };
}

inline plat::Picture readFrame() {
    EXPECT_TRUE(tablePixels) << "a picture of a frame whose table was not drawn";
    return readViewportPicture(GL_BACK);
}

inline void writeShot(const plat::Picture& frame, const std::string& name) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (folder) EXPECT_TRUE(plat::writeFileSafely(std::string(folder) + "/" + name + ".bmp", plat::encodeBmp(frame)));
}
