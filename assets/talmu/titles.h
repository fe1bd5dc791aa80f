// The game's title picture: "Kestrova" in gold over a shadow, with a rule and a subtitle.
#pragma once

#include "assets/art/glyph_source.h"

#include "platform/picture.h"

namespace art {

struct TitlePicture {
    plat::Picture colour, alpha;
};

// A picture of width x width / 3 (titel.bmp 600 wide, titel2.bmp 768 wide).
TitlePicture makeTitle(int width, const GlyphSource& serifBold, const GlyphSource& sansBold);

} // namespace art
