// The pictures of the five table sets at a texture level, and the settings dialog's picture
// strips of the table sets and the card backs.
#pragma once

#include "platform/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace art::tables {

// The files of set 1..5 at level 1..3 (name, picture), param.txt aside.
std::vector<std::pair<std::string, plat::Picture>> tableSetPictures(int set, int level);

// The param.txt of set 1..5.
std::string paramText(int set);

// hl_tische.bmp: a tile per set, its table top in its cloth on transparent ground; and its
// alpha picture hl_tischea.bmp.
struct Strip {
    plat::Picture colour, alpha;
};
Strip tableStrip();
// hl_karten.bmp and hl_kartena.bmp: a tile per card back 1..3.
Strip backStrip();

} // namespace art::tables
