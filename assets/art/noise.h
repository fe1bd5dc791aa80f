// Seeded value noise that tiles: a picture made from it repeats without a seam, as the table
// textures do across the table.
#pragma once

#include <cstdint>

namespace art {

// Smooth noise in 0..1 at (x, y) in lattice cells; the lattice repeats every `period` cells.
float tiledNoise(float x, float y, int period, std::uint32_t seed);

// Octaves of tiledNoise, each twice as fine and half as strong; 0..1.
float tiledFbm(float x, float y, int period, int octaves, std::uint32_t seed);

// Repeatable noise in -1..1 of one lattice point.
float latticeNoise(int x, int y, std::uint32_t seed);

} // namespace art
