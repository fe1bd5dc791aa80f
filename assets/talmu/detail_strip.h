// detail.bmp: six level pictures side by side, one per entry of a six-step choice list
// (volume, 3D detail, game speed): level k lights the first k of six rising bars.
#pragma once

#include "platform/picture.h"

namespace art {

struct DetailStrip {
    plat::Picture colour, alpha;
};

DetailStrip makeDetailStrip();

} // namespace art
