// The card faces cut from their sheets: kb0.jpg holds the ranks of a 32-card deck, kbp0.jpg the
// poker ranks 2..6, in cells of one size, the suits in columns from "Karo" (left) to "Kreuz".
#pragma once

#include "engine/services/env_param.h"
#include "platform/checked_array.h"
#include "platform/picture.h"

#include <string>

inline constexpr int kCardPictures = 14; // pictures 1..14 of a suit: the rank codes, 14 the joker

// [suit 1..4][picture 1..14] by the card codes: 1 "7", 2 "8", 3 "9", 4 "Bube", 5 "Dame",
// 6 "König", 7 "10", 8 "As", 9 "2" .. 13 "6", 14 the joker (suit 1 only).
using TCardPictures = plat::CArray<plat::CArray<plat::Picture, 1, kCardPictures>, 1, 4>;

// Cuts every picture from the sheets (3 channels): a cell is a quarter of the deck sheet's
// width and an eighth of its height, the poker sheet taking the same cells. Pictures 1..8 come
// from the deck sheet's row 8 - n, 9..13 from the poker sheet's row 13 - n, the joker from the
// poker sheet's top row in suit 1's column. Corners are rounded to whole pixels; what lies
// outside a sheet is black.
TCardPictures cutCardPictures(const plat::Picture& deckSheet, const plat::Picture& pokerSheet);

// "kb<suit><picture>.jpg", the name under which a card picture is written and loaded.
std::string cardPictureFileName(int suit, int picture);
