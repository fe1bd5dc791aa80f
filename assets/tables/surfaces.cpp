/*
 * Paints the surface pictures: render asks a colour function for each pixel, and the surfaces are
 * such functions, built from noise that scales or blends their base colours. Offsets to the one
 * seed keep the layers of a surface apart. To tile, the factors on u and v must be whole multiples
 * of the period handed to tiledFbm, and the sines must repeat across the picture. Colours may pass
 * 1 on the way, as they are clamped when the pixel is stored.
 */
#include "surfaces.h"

#include "assets/art/noise.h"

#include <algorithm>
#include <cmath>

namespace art::tables {

namespace {

constexpr float kPi = 3.14159265f;

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Fine per-pixel grain of a surface, in -1..1.
float grain(float u, float v, int side, std::uint32_t seed) {
    // render samples at pixel centres, so u * side is x + 0.5 and the cast yields x: one lattice
    // point per pixel on a square picture.
    return latticeNoise(static_cast<int>(u * side), static_cast<int>(v * side), seed);
}

} // namespace

Rgb mixRgb(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scaled(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

plat::Picture render(int w, int h, const std::function<Rgb(float u, float v)>& colour) {
    plat::Picture p(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour((x + 0.5f) / w, (y + 0.5f) / h);
            std::uint8_t* px = p.at(x, y);
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
        }
    return p;
}

plat::Picture woodPlanks(int side, Rgb light, Rgb dark, std::uint32_t seed) {
    constexpr int planks = 4;
    return render(side, side, [=](float u, float v) {
        const int plank = std::min(static_cast<int>(v * planks), planks - 1);
        const float across = v * planks - static_cast<float>(plank); // 0..1 within the plank
        const float tone = 0.5f + 0.5f * latticeNoise(plank, 0, seed);
        // Grain: stretched noise along the plank, bent into rings.
        const float warp = tiledFbm(u * 2, v * 16, 2, 4, seed + 7);
        const float rings = 0.5f + 0.5f * std::sin((across * 3 + warp * 6 + tone * 5) * 2 * kPi);
        const float streaks = tiledFbm(u * 32, v * 64, 32, 3, seed + 11);
        // Cubing narrows the dark rings: a half-way value of 0.5 counts as 0.125.
        float t = 0.25f + 0.35f * std::pow(rings, 3.0f) + 0.4f * streaks;
        t = t * 0.8f + tone * 0.2f;
        Rgb c = mixRgb(light, dark, std::clamp(t, 0.0f, 1.0f));
        // A dark seam between planks and a joint at one place along each.
        const float seam = std::min(across, 1 - across) * side / planks;
        const float jointAt = 0.5f + 0.5f * latticeNoise(plank, 1, seed);
        float along = std::fabs(u - jointAt);
        // The distance wraps round the picture's edge: with the joint at 0.95 and u at 0.05 it is
        // 0.1, not 0.9. Without this a joint near the edge would be cut off there.
        along = std::min(along, 1 - along) * side;
        const float edge = std::min(seam, along);
        // Measured in pixels, so seams keep their width at any side: brightness is 0.55 on the
        // line and 0.85 near 1.5 pixels.
        if (edge < 1.5f) c = scaled(c, 0.55f + 0.3f * edge / 1.5f);
        return scaled(c, 1 + 0.04f * grain(u, v, side, seed + 3));
    });
}

plat::Picture marble(int side, Rgb base, Rgb vein, std::uint32_t seed) {
    return render(side, side, [=](float u, float v) {
        // Veins run diagonally, bent by turbulence; a fainter second set crosses them.
        const float turbulence = std::fabs(2 * tiledFbm(u * 3, v * 3, 3, 6, seed) - 1);
        // The high power leaves thin veins where the sine is near zero: a sine of 0.1 gives
        // 0.9^28, about 0.05. Whole factors on u and v let the absolute sine repeat at the edges.
        const float main = std::pow(1 - std::fabs(std::sin((u + v * 2 + turbulence * 1.6f) * kPi)), 28.0f);
        const float turbulence2 = std::fabs(2 * tiledFbm(u * 5, v * 5, 5, 5, seed + 17) - 1);
        const float cross = std::pow(1 - std::fabs(std::sin((3 * u - v + turbulence2 * 1.2f) * kPi)), 60.0f);
        const float cloud = tiledFbm(u * 4, v * 4, 4, 5, seed + 5);
        const float strength = 0.55f + 0.45f * tiledFbm(u * 2, v * 2, 2, 3, seed + 23);
        Rgb c = scaled(base, 0.9f + 0.14f * cloud);
        c = mixRgb(c, vein, std::clamp((main * 0.8f + cross * 0.4f) * strength, 0.0f, 1.0f));
        return scaled(c, 1 + 0.012f * grain(u, v, side, seed + 9));
    });
}

plat::Picture felt(int side, Rgb base, std::uint32_t seed) {
    return render(side, side, [=](float u, float v) {
        const float cloud = tiledFbm(u * 6, v * 6, 6, 4, seed);
        const float fibres = tiledFbm(u * 48, v * 48, 48, 2, seed + 3);
        return scaled(base, 0.9f + 0.12f * cloud + 0.1f * (fibres - 0.5f) + 0.05f * grain(u, v, side, seed + 1));
    });
}

plat::Picture leather(int side, Rgb base, std::uint32_t seed) {
    return render(side, side, [=](float u, float v) {
        const float pebbles = tiledFbm(u * 64, v * 64, 64, 2, seed);
        // Noise near 0.5 makes a crease; at 0.55 the power has already cut it to about 0.04.
        const float creases = std::pow(1 - std::fabs(2 * tiledFbm(u * 8, v * 8, 8, 3, seed + 5) - 1), 30.0f);
        const float sheen = tiledFbm(u * 3, v * 3, 3, 3, seed + 9);
        const float k = 0.8f + 0.3f * pebbles + 0.15f * sheen - 0.12f * creases;
        return scaled(base, k + 0.03f * grain(u, v, side, seed + 2));
    });
}

plat::Picture woodEdge(int w, int h, Rgb light, Rgb dark, std::uint32_t seed) {
    // A strip of 1024 x 64 gets the period 16, so a longer strip repeats more grain instead of
    // stretching it. The minimum of 1 covers strips taller than wide, where the division gives 0.
    const int period = std::max(1, w / h);
    return render(w, h, [=](float u, float v) {
        const float warp = tiledFbm(u * period, v * 2, period, 4, seed);
        const float rings = 0.5f + 0.5f * std::sin((v * 4 + warp * 5) * 2 * kPi);
        Rgb c = mixRgb(light, dark, 0.35f + 0.45f * rings * rings);
        // The lip of the top catches the light; the lower edge lies in shadow.
        const float lip = std::exp(-std::pow((v - 0.12f) / 0.08f, 2.0f));
        c = scaled(c, 0.75f + 0.45f * lip - 0.35f * std::pow(v, 2.0f));
        return scaled(c, 1 + 0.04f * grain(u, v, w, seed + 1));
    });
}

plat::Picture lightMap(int side) {
    return render(side, side, [](float u, float v) {
        // The pool ends within the picture, so its edges meet where the table repeats it.
        const float dx = (u - 0.5f) / 0.5f, dy = (v - 0.5f) / 0.5f;
        // In the corners r2 would pass 1, and std::pow of a negative base gives NaN. Capped, they
        // stay at grey 104 of 255, while the centre reaches 166.
        const float r2 = std::min(dx * dx + dy * dy, 1.0f);
        const float pool = std::pow(1 - r2, 1.2f);
        const float g = (104 + 62 * pool) / 255.0f;
        return Rgb{g, g * 0.99f, g * 0.96f};
    });
}

} // namespace art::tables
