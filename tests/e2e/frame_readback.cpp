// Draws frames of the framework's dialogs through the main loop on a stopped clock and writes the
// last one, read back from the window, as a BMP. The readback test runs it offscreen and in a
// real window under xvfb-run: the two pictures must be equal.
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/ticks.h"
#include "talmu/application.h"
#include "talmu/viewport_picture.h"

#include <GL/gl.h>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_readback <picture.bmp>\n");
        return 2;
    }
    plat::useManualClock(50000);
    TTLMApplication form;
    form.InitWindow(800, 600);
    if (form.glfailed) return 1;
    form.appstate = 2;
    form.ShowDialog(form.appoptions.di_tlmopt);
    // Frames on the stopped clock, then past every fade: the settled dialog is compared.
    for (int i = 0; i < 5; ++i) form.Mainloop(0);
    plat::advanceManualClock(1000);
    for (int i = 0; i < 5; ++i) form.Mainloop(0);

    const plat::Picture frame = readViewportPicture(GL_BACK);
    form.Destroy();
    return plat::writeFileSafely(argv[1], plat::encodeBmp(frame)) ? 0 : 1;
}
