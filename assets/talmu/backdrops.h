// The full-screen felt background, the progress bar of the loading screen and the marker
// file that tells the framework where its pictures are.
#pragma once

#include "platform/picture.h"

namespace art {

plat::Picture makeBackground(); // back.bmp

struct ProgressBars {
    plat::Picture empty, full; // load0.jpg, load1.jpg
};
// The bars lie on the background at the loading screen's place, so their corners show it.
ProgressBars makeProgressBars(const plat::Picture& background);

plat::Picture makeBorderMarker(); // border.bmp

} // namespace art
