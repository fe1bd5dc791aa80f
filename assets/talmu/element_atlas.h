// The element atlas elem.bmp and its alpha picture: button background, check boxes, arrows,
// window buttons and icons in their cells, the edit field and scroll thumb bars, the dialog
// frame's gold bars and the glow under a dialog's title.
#pragma once

#include "platform/picture.h"

namespace art {

struct Atlas {
    plat::Picture colour, alpha;
};

Atlas makeElementAtlas();

} // namespace art
