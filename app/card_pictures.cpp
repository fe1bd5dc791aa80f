/*
 * Cuts two card sheets into one picture per suit and picture number. cutCardPictures derives a
 * common cell size from the deck sheet, chooses sheet, column and row for each picture, and leaves
 * the clipped copying to copyBlock.
 */
#include "app/card_pictures.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kColumns = 4, kRows = 8;

// A copy of a w x h block at (x, y) of the source, black where it lies outside.
plat::Picture copyBlock(const plat::Picture& from, int x, int y, int w, int h) {
    plat::Picture block(w, h, 3, plat::RowOrder::TopDown);
    // Only block columns first to last - 1 lie inside the source: x = -2 and w = 10 on a wide
    // sheet give first = 2 and last = 10.
    const int first = std::max(0, -x), last = std::min(w, from.width - x);
    if (first >= last) return block;
    for (int row = 0; row < h; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= from.height) continue;
        std::memcpy(block.at(first, row), from.at(x + first, sy), static_cast<std::size_t>(last - first) * 3);
    }
    return block;
}

} // namespace

TCardPictures cutCardPictures(const plat::Picture& deckSheet, const plat::Picture& pokerSheet) {
    const double cellWidth = deckSheet.width / static_cast<double>(kColumns);
    const double cellHeight = deckSheet.height / static_cast<double>(kRows);
    const int w = plat::roundHalfEven(cellWidth), h = plat::roundHalfEven(cellHeight);
    TCardPictures pictures;
    for (int s = 1; s <= 4; ++s) {
        // Offsets come from the unrounded cell size, so rounding errors do not add up: a sheet 290
        // wide has cells of 72.5, hence w = 72 and columns at 0, 72, 145 and 218.
        const int x = plat::roundHalfEven((4 - s) * cellWidth);
        for (int n = 1; n <= kCardPictures; ++n) {
            if (n == kCardPictures && s != 1) continue;
            const bool deck = n <= 8;
            const int row = deck ? 8 - n : n <= 13 ? 13 - n : 0;
            const int y = plat::roundHalfEven(row * cellHeight);
            pictures[s][n] = copyBlock(deck ? deckSheet : pokerSheet, x, y, w, h);
        }
    }
    return pictures;
}

std::string cardPictureFileName(int suit, int picture) {
    return "kb" + std::to_string(suit) + std::to_string(picture) + ".jpg";
}
