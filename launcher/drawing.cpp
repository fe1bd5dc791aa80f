/*
 * Pixels are 32-bit words with alpha in the top byte, then red, green and blue. Colour arithmetic
 * unpacks them into floats and packs the result back. fillShape measures how much of a pixel a
 * shape covers, drawImage and drawImageRotated take pixels from another picture, and all three
 * write through blend, which clips to the target. blurAlpha instead rewrites the alpha bytes of
 * its picture in place.
 */
#include "launcher/drawing.h"

#include <algorithm>
#include <cmath>

namespace launcher {

namespace {

struct Rgba {
    float r, g, b, a; // straight alpha, 0..1
};

// 0x80FF0000 becomes r 1, g 0, b 0 and a 128/255, about 0.502.
Rgba unpack(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f};
}

std::uint32_t pack(Rgba c) {
    // Rounds to nearest, so an unpacked colour packs back to the same word; the clamp keeps a
    // channel from spilling into its neighbour's bits.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return argb(byte(c.a), byte(c.r), byte(c.g), byte(c.b));
}

// Porter-Duff "over" in straight alpha.
Rgba over(Rgba src, Rgba dst) {
    float a = src.a + dst.a * (1 - src.a);
    // With both layers fully transparent there is no colour to recover, and the division below
    // would be by zero.
    if (a <= 0) return {0, 0, 0, 0};
    // Each colour counts by its visible alpha, then is divided by the total to stay straight.
    // Half-opaque white over half-opaque black gives alpha 0.75 and channels of 0.5 / 0.75, about
    // 0.67.
    auto channel = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a};
}

constexpr int kSamples = 4; // per axis and pixel

} // namespace

std::uint32_t withAlpha(std::uint32_t colour, float alpha) {
    Rgba c = unpack(colour);
    c.a *= alpha;
    return pack(c);
}

std::uint32_t mix(std::uint32_t from, std::uint32_t to, float t) {
    Rgba a = unpack(from), b = unpack(to);
    // Callers may pass a t outside 0..1 and get one of the end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return pack({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

void blend(Image& target, int x, int y, std::uint32_t colour, float coverage) {
    // Shapes and pictures may hang over the border, so this test is what keeps writes inside the
    // pixel array.
    if (x < 0 || y < 0 || x >= target.width || y >= target.height || coverage <= 0) return;
    Rgba src = unpack(colour);
    src.a *= std::min(coverage, 1.0f);
    target.at(x, y) = pack(over(src, unpack(target.at(x, y))));
}

void fillShape(Image& target, Box bounds, const Inside& inside, const Paint& paint) {
    int x0 = std::max(bounds.left, 0), y0 = std::max(bounds.top, 0);
    int x1 = std::min(bounds.left + bounds.width, target.width),
        y1 = std::min(bounds.top + bounds.height, target.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on both axes.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples) ? 1 : 0;
            // Paint runs once per touched pixel, not per sample. 8 hits of 16 blend its colour at
            // coverage 0.5.
            if (hits) blend(target, x, y, paint(x + 0.5f, y + 0.5f), hits / float(kSamples * kSamples));
        }
}

void fillShape(Image& target, Box bounds, const Inside& inside, std::uint32_t colour) {
    fillShape(target, bounds, inside, [colour](float, float) { return colour; });
}

// Measures from the nearest point of the box shrunk by radius. In a 10 x 10 box with radius 3,
// point (1, 1) clamps to (3, 3): 8 <= 9, inside; (0, 0) gives 18, outside. The radius must not
// exceed half the width or height, or std::clamp gets crossed bounds.
bool insideRoundedBox(float x, float y, float left, float top, float width, float height, float radius) {
    if (x < left || y < top || x > left + width || y > top + height) return false;
    float cx = std::clamp(x, left + radius, left + width - radius);
    float cy = std::clamp(y, top + radius, top + height - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool insideTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // The sign tells on which side of the edge p-q the point lies. A point inside has no two
    // opposite signs, so either corner order works, and zeros on an edge count as inside.
    auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    bool anyNegative = d1 < 0 || d2 < 0 || d3<0, anyPositive = d1> 0 || d2 > 0 || d3 > 0;
    return !(anyNegative && anyPositive);
}

bool insideCircle(float x, float y, float cx, float cy, float radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

void drawImage(Image& target, const Image& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx) blend(target, x + sx, y + sy, source.at(sx, sy), opacity);
}

// Walks the target and turns each pixel back into the source, so the turned picture has no holes.
void drawImageRotated(Image& target, const Image& source, float centreX, float centreY, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float halfW = source.width / 2.0f, halfH = source.height / 2.0f;
    // Half the diagonal covers the picture at any angle; the extra pixel leaves room for the soft
    // rim.
    const float reach = std::sqrt(halfW * halfW + halfH * halfH) + 1;
    // Premultiplied sample, so transparent neighbours do not darken the edges.
    auto texel = [&](int x, int y) -> Rgba {
        if (x < 0 || y < 0 || x >= source.width || y >= source.height) return {0, 0, 0, 0};
        Rgba t = unpack(source.at(x, y));
        return {t.r * t.a, t.g * t.a, t.b * t.a, t.a};
    };
    for (int y = int(centreY - reach); y <= int(centreY + reach); ++y)
        for (int x = int(centreX - reach); x <= int(centreX + reach); ++x) {
            float dx = x + 0.5f - centreX, dy = y + 0.5f - centreY;
            // The half pixel turns centre positions into indices: unturned, a 10 wide source
            // centred at 5 gives u = -4.5 + 5 - 0.5 = 0 for x = 0.
            float u = c * dx + s * dy + halfW - 0.5f, v = -s * dx + c * dy + halfH - 0.5f;
            // floor, not a plain cast: u = -0.3 must give -1 with fraction 0.7, where a cast would
            // give 0 and a negative weight.
            int u0 = int(std::floor(u)), v0 = int(std::floor(v));
            float fu = u - u0, fv = v - v0;
            Rgba p[4] = {texel(u0, v0), texel(u0 + 1, v0), texel(u0, v0 + 1), texel(u0 + 1, v0 + 1)};
            float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            Rgba sum{0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                sum.r += p[i].r * w[i];
                sum.g += p[i].g * w[i];
                sum.b += p[i].b * w[i];
                sum.a += p[i].a * w[i];
            }
            if (sum.a <= 0) continue;
            // Dividing by the alpha undoes the premultiplying; the alpha itself goes in as
            // coverage of an opaque colour.
            blend(target, x, y, pack({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f}), sum.a);
        }
}

void blurAlpha(Image& image, int radius) {
    if (radius <= 0) return;
    std::vector<float> alpha(image.pixels.size()), scratch(image.pixels.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = (image.pixels[i] >> 24) / 255.0f;
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int px = horizontal ? x + k : x, py = horizontal ? y : y + k;
                    if (px >= 0 && py >= 0 && px < image.width && py < image.height) sum += in[py * image.width + px];
                }
                // Neighbours beyond the border add nothing but still count in the divisor, so
                // alpha fades there. With radius 1, an opaque border pixel drops to 2/3; leave a
                // margin around what is blurred.
                out[y * image.width + x] = sum / (2 * radius + 1);
            }
    };
    // Blurring across and then down equals a square blur at less cost. Each round ends with its
    // result back in alpha.
    for (int round = 0; round < 2; ++round) {
        pass(alpha, scratch, true);
        pass(scratch, alpha, false);
    }
    for (std::size_t i = 0; i < alpha.size(); ++i)
        image.pixels[i] =
            (image.pixels[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::lround(alpha[i] * 255)) << 24);
}

} // namespace launcher
