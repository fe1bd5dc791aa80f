// The scene's own generator for cosmetic randomness (chip brightness, stack order), so that
// drawing never changes the game's sequence of random numbers. Seeded from KESTROVA_SEED
// when set, else from the clock.
#pragma once

#include <cstdint>

void seedSceneRandom(std::uint32_t seed);
// A whole number 0 <= r < range (0 when range <= 0).
int sceneRandom(int range);
// A real number 0 <= r < 1.
double sceneRandomReal();
