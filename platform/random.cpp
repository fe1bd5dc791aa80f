/*
 * Draws all numbers from one shared Mersenne Twister, built and seeded on first use; randomize
 * reseeds it, so equal seeds repeat the same sequence.
 */
#include "platform/random.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace plat {

namespace {
std::mt19937& engine() {
    static std::mt19937 gen([] {
        if (const char* s = std::getenv("KESTROVA_SEED")) return static_cast<std::uint32_t>(std::stoul(s));
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return gen;
}
} // namespace

void randomize(std::uint32_t seed) { engine().seed(seed); }

int random(int range) {
    if (range <= 0) return 0;
    // Both bounds are inclusive: a range of 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, range - 1)(engine());
}

double randomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }

} // namespace plat
