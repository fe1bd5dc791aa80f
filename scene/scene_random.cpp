/*
 * Draws whole and real numbers from one shared generator, created and seeded on first use.
 * seedSceneRandom replaces that seed, so the same seed followed by the same calls gives the same
 * numbers.
 */
#include "scene/scene_random.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace {
std::minstd_rand& generator() {
    static std::minstd_rand gen([] {
        if (const char* s = std::getenv("KESTROVA_SEED"))
            return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return gen;
}
} // namespace

void seedSceneRandom(std::uint32_t seed) { generator().seed(seed); }

int sceneRandom(int range) {
    if (range <= 0) return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}

double sceneRandomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator()); }
