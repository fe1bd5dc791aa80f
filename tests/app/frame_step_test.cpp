// The frame step's drawing in the running program: the menu background between games.
#include "game_folder.h"
#include "game_form.h"

#include "platform/ticks.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Pixels of the rectangle (x, y, w, h; y upwards) that are not the colour c.
int pixelsOtherThan(int x, int y, int w, int h, std::array<int, 3> c) {
    std::vector<unsigned char> block(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    int n = 0;
    for (std::size_t i = 0; i < block.size(); i += 4)
        n += block[i] != c[0] || block[i + 1] != c[1] || block[i + 2] != c[2];
    return n;
}

TEST(FrameStep, MenusShowTheBackground) {
    GameFolder folder;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    TGameRun run;
    run.frameLimit = 10;
    bool checked = false;
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (form.framecount < 3) return true;
        // Left of the start menu only the background lies under the dialogs (the hook runs
        // before the painter); the frame began with the clear colour.
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const std::array<int, 3> cleared{static_cast<int>(clear[0] * 255 + 0.5f),
                                         static_cast<int>(clear[1] * 255 + 0.5f),
                                         static_cast<int>(clear[2] * 255 + 0.5f)};
        EXPECT_GT(pixelsOtherThan(100, 200, 200, 200, cleared), 200 * 200 * 9 / 10) << "the background is drawn";
        checked = true;
        return false;
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_TRUE(checked);
}

} // namespace
