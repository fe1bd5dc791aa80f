// The pictures of the chips: atlases of square face tiles side by side and their edge strips a
// quarter as high, laid around the rim by the chip drawing (the strip's u runs once around the
// chip, 0.02..0.98 of a tile column; its rows repeat once per chip of a column, so top and
// bottom rows meet in a dark seam). Chips of 1..100 units, the cent coins, the three marker
// buttons, and the eye icon of the human seats' labels. The top faces show their tiles
// mirrored, so the values are painted mirrored.
#pragma once

#include "assets/art/canvas.h"
#include "assets/art/glyph_source.h"

namespace art::chips {

// The tile size of a texture level 1..3: 64, 128 or 256 pixels.
int tileSize(int level);

enum class ChipSet { plain, coins, markers };
inline constexpr int tileCount(ChipSet set) { return set == ChipSet::markers ? 3 : 5; }

// The faces of a set (tile k for the chip type k, or marker id k) and their edge strip.
Canvas paintFaces(ChipSet set, int tile, const GlyphSource& bold);
Canvas paintEdges(ChipSet set, int tile);

// The eye of a human player's label, with its coverage as the alpha picture.
Canvas paintEye(int width, int height);

} // namespace art::chips
