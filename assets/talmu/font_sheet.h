// The bitmap font: font.bmp (white glyphs) and fonth.bmp (the same glyphs with a warm glow),
// each with its alpha picture, in the 16 x 8 glyph cells the text painter samples.
#pragma once

#include "assets/art/glyph_source.h"

#include "platform/picture.h"

namespace art {

struct FontSheets {
    plat::Picture font, fontAlpha, glow, glowAlpha;
};

// Letters come from the regular face: lower case as small capitals, because the width table
// measures a lower-case letter as its capital times 0.74; symbols are drawn as shapes.
FontSheets makeFontSheets(const GlyphSource& regular, const GlyphSource& bold);

} // namespace art
