// Drawing into a picture: straight-alpha colours, anti-aliased shapes, pictures blended over
// pictures. The launcher composes its whole window with these.
#pragma once

#include "platform/launcher_image.h"

#include <cstdint>
#include <functional>

namespace launcher {

using plat::Image;

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

constexpr std::uint32_t argb(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t rgb(int r, int g, int b) { return argb(255, r, g, b); }
std::uint32_t withAlpha(std::uint32_t colour, float alpha);       // alpha 0..1 times the colour's own
std::uint32_t mix(std::uint32_t from, std::uint32_t to, float t); // t 0..1, channel by channel

// Lays colour over the pixel with the given coverage (0..1); pixels outside are left alone.
void blend(Image& target, int x, int y, std::uint32_t colour, float coverage = 1.0f);

using Inside = std::function<bool(float x, float y)>;
using Paint = std::function<std::uint32_t(float x, float y)>;
// Fills what the shape covers inside bounds, anti-aliased by 4 x 4 samples per pixel;
// paint gives the colour at each pixel centre.
void fillShape(Image& target, Box bounds, const Inside& inside, const Paint& paint);
void fillShape(Image& target, Box bounds, const Inside& inside, std::uint32_t colour);

bool insideRoundedBox(float x, float y, float left, float top, float width, float height, float radius);
bool insideTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);
bool insideCircle(float x, float y, float cx, float cy, float radius);

// Lays source over target with its top-left corner at x, y.
void drawImage(Image& target, const Image& source, int x, int y, float opacity = 1.0f);
// Lays source over target turned by radians (clockwise on screen) about its centre, which
// lands at centreX, centreY; sampled bilinearly so the edges stay smooth.
void drawImageRotated(Image& target, const Image& source, float centreX, float centreY, float radians);
// Softens the alpha of a picture with a box blur of the given radius (two passes).
void blurAlpha(Image& image, int radius);

} // namespace launcher
