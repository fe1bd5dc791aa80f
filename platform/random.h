// The program's one uniform random generator. Seeded from KESTROVA_SEED when set
// (tests and headless runs), else from the clock.
#pragma once

#include <cstdint>

namespace plat {

void randomize(std::uint32_t seed);
// A whole number 0 <= r < range (0 when range <= 0).
int random(int range);
// A real number 0 <= r < 1.
double randomReal();

} // namespace plat
