// The three logos of the credits dialog, each naming only the game: a chip with the game's
// initial, the four suits, and the game's name over a rule.
#pragma once

#include "assets/art/glyph_source.h"

#include "platform/picture.h"

namespace art {

// Pictures of the given size on an opaque felt ground (the dialog shows them without alpha).
plat::Picture makeChipLogo(int width, int height, const GlyphSource& serifBold);
plat::Picture makeSuitsLogo(int width, int height);
plat::Picture makeNameLogo(int width, int height, const GlyphSource& serifBold, const GlyphSource& sansBold);

} // namespace art
