/*
 * Hashes lattice points into repeatable values, blends the four around a position, and sums finer
 * octaves of the result. Tiling comes from wrapping the lattice coordinates before hashing, so the
 * same seed and position give the same value everywhere.
 */
#include "assets/art/noise.h"

#include <cmath>

namespace art {

float latticeNoise(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

namespace {

// The % operator keeps the sign, so -1 with period 4 gives -1 and is shifted to 3.
int wrap(int v, int period) { return ((v % period) + period) % period; }

// Its slope is 0 at both ends, which hides creases at cell borders.
float smooth(float t) { return t * t * (3 - 2 * t); }

} // namespace

float tiledNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    auto at = [&](int dx, int dy) {
        return latticeNoise(wrap(x0 + dx, period), wrap(y0 + dy, period), seed) * 0.5f + 0.5f;
    };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

float tiledFbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * tiledNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u);
        total += weight;
        x *= 2;
        y *= 2;
        // Doubles along with the coordinates, so every octave repeats over the same distance.
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores the full range. At least one octave is
    // needed.
    return sum / total;
}

} // namespace art
