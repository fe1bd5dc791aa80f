/*
 * Builds a sheet with one row per given rank and one column per suit, painting each face
 * separately and copying it into its cell, three bytes a pixel.
 */
#include "assets/cards/card_sheets.h"

#include <cstddef>

namespace art::cards {

plat::Picture paintSheet(const std::vector<Rank>& rows, int width, const CardFonts& fonts) {
    const int height = cellHeight(width);
    plat::Picture sheet(4 * width, static_cast<int>(rows.size()) * height, 3);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 4; ++column) {
            const plat::Picture cell = paintFace(rows[row], kSheetColumns[column], width, fonts).colourPicture();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* from = cell.at(x, y);
                    // With cells of 89 by 145, the first pixel of row 1, column 2 lands at (178,
                    // 145).
                    std::uint8_t* to = sheet.at(column * width + x, static_cast<int>(row) * height + y);
                    to[0] = from[0], to[1] = from[1], to[2] = from[2];
                }
        }
    return sheet;
}

} // namespace art::cards
