// The card sheets the table loader cuts into card pictures: kb0 holds the ranks of a 32-card
// deck, kbp0 the poker ranks 6 .. 2, in cells of one size with the suits in columns.
#pragma once

#include "assets/cards/card_painter.h"

#include "platform/picture.h"

#include <vector>

namespace art::cards {

inline constexpr Suit kSheetColumns[4] = {Suit::Diamonds, Suit::Hearts, Suit::Spades, Suit::Clubs};
// Rows from the top.
inline const std::vector<Rank> kDeckRows{1, 10, 13, 12, 11, 9, 8, 7};
inline const std::vector<Rank> kPokerRows{6, 5, 4, 3, 2};

// The cell width of texture level 1..3.
inline int cellWidth(int level) { return 89 << (level - 1); }

// The sheet of the given rows, cells of `width` pixels.
plat::Picture paintSheet(const std::vector<Rank>& rows, int width, const CardFonts& fonts);

} // namespace art::cards
