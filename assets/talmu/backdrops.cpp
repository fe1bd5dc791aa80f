/*
 * Paints the felt background, the two loading bars and a plain gold marker, each on a Canvas of
 * its own by filling shapes in order, later fills over earlier ones. A shape that returns -1
 * everywhere covers the whole box. The background must exist before the bars, because they copy
 * its pixels into their corners.
 */
#include "backdrops.h"

#include "assets/art/canvas.h"
#include "assets/art/noise.h"
#include "assets/art/shapes.h"
#include "assets/art/suits.h"
#include "palette.h"

#include <cmath>
#include <cstdint>

namespace art {

namespace {

// Felt: fine fibres (blurred noise) over a pixel grain.
Mask feltGrain(int w, int h) {
    Mask fibres(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fibres.at(x, y) = 0.5f + 0.5f * latticeNoise(x, y, 1);
    fibres.blur(2);
    // The blur flattens the noise, so its deviation from 0.5 is stretched by 6. The grain is added
    // only now, since the blur would smear it; the result varies around zero, to lighten as well
    // as darken.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fibres.at(x, y) = (fibres.at(x, y) - 0.5f) * 6 + 0.15f * latticeNoise(x, y, 2);
    return fibres;
}

// The suits in a faint diamond lattice, pressed into the felt.
float suitLattice(float x, float y) {
    constexpr float pitch = 96, size = 34;
    // Odd rows move by half a pitch. The point (100, 100) is in row 1, shift 48, column 0: its
    // cell is centred at (96, 144), and kind 2 makes it a club.
    const float row = std::floor(y / pitch), shift = std::fmod(row, 2.0f) == 0 ? 0 : pitch / 2;
    const float col = std::floor((x - shift) / pitch);
    const float cx = col * pitch + shift + pitch / 2, cy = row * pitch + pitch / 2;
    const Vec p{(x - cx) / size, (cy + 0.4f * size - y) / size};
    const int kind = static_cast<int>(col + 2 * row) & 3;
    const float d = kind == 0   ? suits::spade(p)
                    : kind == 1 ? suits::heart(p)
                    : kind == 2 ? suits::club(p)
                                : suits::diamond(p);
    return d * size;
}

} // namespace

plat::Picture makeBackground() {
    constexpr int w = 1024, h = 768;
    Canvas c(w, h);
    const Mask grain = feltGrain(w, h);
    c.fill([](float, float) { return -1.0f; },
           [&](float x, float y) {
               const float dx = (x - w * 0.5f) / (w * 0.62f), dy = (y - h * 0.42f) / (h * 0.7f);
               // Full light lies at the middle, 42% down, and fades to none on an ellipse of 0.62
               // w by 0.7 h, so the corners get plain feltDeep.
               const float light = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
               Colour base = mix(palette::feltDeep, palette::felt, std::pow(light, 1.3f));
               // Half a pixel minus the distance gives a soft edge one pixel wide; the print
               // darkens the felt by 6% at most.
               const float pressed = std::clamp(0.5f - suitLattice(x, y), 0.0f, 1.0f) * 0.06f;
               base = mix(base, palette::feltDeep, pressed);
               const float g = grain.get(static_cast<int>(x), static_cast<int>(y)) * 0.035f;
               return Colour{base.r * (1 + g), base.g * (1 + g), base.b * (1 + g), 1};
           },
           {0, 0, w, h});
    // A double gold line around the edge.
    auto frame = [](float inset, float half) {
        // Captured by value, because inset and half are gone once frame has returned.
        return [=](float x, float y) {
            return outline(roundedBox({x, y}, {w / 2.0f, h / 2.0f}, {w / 2.0f - inset, h / 2.0f - inset}, 10), half);
        };
    };
    c.fill(frame(18, 1.6f), vertical(palette::goldLight, palette::goldDark, 0, h), {0, 0, w, h});
    c.fill(frame(26, 0.6f), solid(withAlpha(palette::gold, 0.7f)), {0, 0, w, h});
    return c.colourPicture();
}

ProgressBars makeProgressBars(const plat::Picture& background) {
    constexpr int w = 800, h = 28;
    // The loading screen draws the bars at (200, 558), 400 x 14 of its 808 x 608 design units.
    const float sx = background.width / 808.0f, sy = background.height / 608.0f;
    auto felt = [&](float x, float y) {
        // Maps a bar pixel to the background pixel it will cover. On a 1024 x 768 background the
        // bar's middle (400, 14) reads pixel (506, 713). The clamp needs a picture of at least one
        // pixel.
        const int bx = std::clamp(static_cast<int>((200 + x / w * 400) * sx), 0, background.width - 1);
        const int by = std::clamp(static_cast<int>((558 + y / h * 14) * sy), 0, background.height - 1);
        const std::uint8_t* p = background.at(bx, by);
        return rgb(p[0], p[1], p[2]);
    };
    const Vec m{w / 2.0f, h / 2.0f};
    auto bar = [&](float inset) {
        return [=](float x, float y) {
            return roundedBox({x, y}, m, {w / 2.0f - 2 - inset, h / 2.0f - 2 - inset}, 11 - inset);
        };
    };
    auto base = [&](bool filled) {
        Canvas c(w, h);
        // The felt goes down first and stays visible outside the rounded rim.
        c.fill([](float, float) { return -1.0f; }, felt, {0, 0, w, h});
        c.fill(bar(0), vertical(palette::goldShine, palette::goldDark, 2, h - 2), {0, 0, w, h});
        if (filled) {
            c.fill(bar(3), vertical(palette::goldLight, palette::goldDark, 5, h - 5), {0, 0, w, h});
            c.fill([&](float x, float y) { return intersect(bar(5)(x, y), y - h * 0.45f); },
                   solid(withAlpha(palette::goldShine, 0.55f)), {0, 0, w, h});
        } else {
            c.fill(bar(3), vertical(rgb(2, 12, 8), rgb(10, 38, 26), 5, h - 5), {0, 0, w, h});
        }
        return c.colourPicture();
    };
    return {base(false), base(true)};
}

plat::Picture makeBorderMarker() {
    Canvas c(8, 8);
    c.fill([](float, float) { return -1.0f; }, solid(palette::gold), {0, 0, 8, 8});
    return c.colourPicture();
}

} // namespace art
