// The card pictures: the 52 faces, the blank face and the three backs, painted at any cell
// width in the card's proportions 178:290. Faces carry international indices in two opposite
// corners, pips in the usual layouts, a large ace pip, and framed panels for the court cards;
// the backs are point-symmetric with a white margin, so they look the same either way round.
#pragma once

#include "assets/art/canvas.h"
#include "assets/art/glyph_source.h"

namespace art::cards {

// The suits in the order of the sheets' columns from the left.
enum class Suit { Diamonds, Hearts, Spades, Clubs };
// 1 ace, 2..10, 11 jack, 12 queen, 13 king.
using Rank = int;

inline constexpr int kDesignWidth = 178, kDesignHeight = 290;
// The cell height of a cell width, in the card's proportions.
inline int cellHeight(int width) { return width * kDesignHeight / kDesignWidth; }

struct CardFonts {
    const GlyphSource& index; // the corner indices
    const GlyphSource& court; // the court cards' large letters
};

bool isRed(Suit suit);
Canvas paintFace(Rank rank, Suit suit, int width, const CardFonts& fonts);
Canvas paintBlank(int width);
// design 1..3: "Karten 1" .. "Karten 3".
Canvas paintBack(int design, int width);

} // namespace art::cards
