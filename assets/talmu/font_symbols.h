// The symbol glyphs of the bitmap font that no font glyph fits: suits, markers and icons,
// drawn as shapes.
#pragma once

#include "assets/art/canvas.h"
#include "assets/art/glyph_source.h"

#include <optional>

namespace art {

// Where a glyph sits in its cell: the pen's baseline, the horizontal centre, the em in
// pixels, and the horizontal squeeze that makes it look right once the font quad is drawn.
struct GlyphFrame {
    int width, height; // of the cell's mask, which reaches a little past the sampled box
    float boxWidth;    // of the sampled box
    float centreX, baseline, em, squeeze;
};

struct SymbolArt {
    Mask mask;
    Colour colour; // the glyph's own colour; white ones take the text colour
};

// The art of a symbol cell, or nothing when the cell holds a letter or is empty.
std::optional<SymbolArt> symbolArt(int cell, const GlyphFrame& frame, const GlyphSource& bold);

} // namespace art
