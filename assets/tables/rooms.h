// The rooms behind the tables (out.jpg): a wall with its panelling or covering, a dado rail,
// the floor, and wall lamps whose light pools on the wall, seen through the screen quad of
// 1088 x 828 design units that covers every screen shape.
#pragma once

#include "surfaces.h"

namespace art::tables {

enum class WallKind { WoodPanels, StoneBlocks, Damask };

struct RoomStyle {
    WallKind wall;
    Rgb wallLight, wallDark; // the wall at a lamp and far from the lamps
    Rgb wainscot, floor;
    Rgb lamp; // the colour of the lamps' light
    std::uint32_t seed;
};

plat::Picture paintRoom(const RoomStyle& style, int width, int height);

} // namespace art::tables
