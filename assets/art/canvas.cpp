/*
 * Rasterises distance shapes and masks into a premultiplied float canvas, then converts that into
 * byte pictures. A shape's signed distance becomes coverage, either kept in a Mask for blurring
 * and combining or painted at once; both fill methods clip to the canvas and blend through over().
 * Painting order matters, since each fill lies on top of the earlier ones. The two picture methods
 * only read the pixels, so colour and alpha can be exported in either order.
 */
#include "assets/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Colour mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

Paint vertical(Colour top, Colour bottom, float y0, float y1) {
    // Points beyond either end keep the end colour. y0 and y1 must differ, as their difference is
    // the divisor.
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The edge is one pixel wide and centred on distance 0: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
static float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Mask Mask::of(int w, int h, const Shape& shape) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.at(x, y) = coverageOf(shape(x + 0.5f, y + 0.5f));
    return m;
}

// One running-sum box pass along rows (step 1) or columns (step width).
static void boxPass(std::vector<float>& v, int count, int lines, int step, int lineStep, int radius) {
    // The results overwrite the samples in place, so the window sums need an untouched copy of the
    // line.
    std::vector<float> line(static_cast<std::size_t>(count));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = v.data() + static_cast<std::size_t>(l) * lineStep;
        for (int i = 0; i < count; ++i) line[i] = base[static_cast<std::size_t>(i) * step];
        float sum = 0;
        // Samples outside the line count as 0 while the divisor stays the full window, so ink
        // fades towards the mask's border. With radius 1 a lone 0.9 becomes three values of 0.3.
        for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < count ? line[i] : 0.0f;
        for (int i = 0; i < count; ++i) {
            base[static_cast<std::size_t>(i) * step] = sum * scale;
            // Slides the window to i + 1 by dropping its oldest sample and taking in the next, so
            // the cost per pixel does not depend on the radius.
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[out];
            if (in < count) sum += line[in];
        }
    }
}

Box inkBox(const Mask& m) {
    // Starts inside out, so the first inked pixel sets all four sides.
    Box b{m.width, m.height, 0, 0};
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.get(x, y) > 0.02f)
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
    return b;
}

void Mask::blur(int radius) {
    if (radius <= 0) return;
    // Half the radius goes to each pass, at least 1 so that a blur of 1 still acts. Radius 8 makes
    // passes of 4, and ink reaches up to 12 pixels.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(values, width, height, 1, width, r);
        boxPass(values, height, width, width, 1, r);
    }
}

void Mask::multiply(float factor) {
    for (float& v : values) v = std::min(1.0f, v * factor);
}

void Mask::cut(const Mask& other, int ox, int oy) {
    // get() gives 0 outside the other mask, so it may overhang or be placed at negative offsets;
    // pixels it does not reach keep their value.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) at(x, y) *= 1.0f - other.get(x - ox, y - oy);
}

void Mask::add(const Mask& other, int ox, int oy) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float o = other.get(x - ox, y - oy);
            // Overlapping soft edges build up without passing 1: 0.5 and 0.5 give 0.75.
            at(x, y) = at(x, y) + o - at(x, y) * o;
        }
}

void Canvas::over(int x, int y, Colour c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    // There is no bounds check here; both fill methods clip before they call.
    float* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fill(const Shape& shape, const Paint& paint, Box b) {
    for (int y = std::max(0, b.y0); y < std::min(height, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(width, b.x1); ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float c = coverageOf(shape(fx, fy));
            if (c > 0) over(x, y, paint(fx, fy), c);
        }
}

void Canvas::fill(const Mask& mask, int ox, int oy, const Paint& paint, float strength) {
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx) {
            const int x = ox + mx, y = oy + my;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            // Capped because a strength above 1 could otherwise push the coverage past 1 and make
            // the share left for the background negative.
            const float c = std::min(1.0f, mask.get(mx, my) * strength);
            if (c > 0) over(x, y, paint(x + 0.5f, y + 0.5f), c);
        }
}

Colour Canvas::at(int x, int y) const {
    const float* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
    // Stored colour is already multiplied by alpha, so it is divided back; an empty pixel has no
    // colour to recover.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

static std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

plat::Picture Canvas::colourPicture() const {
    const std::size_t n = static_cast<std::size_t>(width) * height;
    std::vector<Colour> colour(n);
    std::vector<bool> known(n);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            colour[i] = at(x, y);
            // Pixels fainter than one alpha byte step count as unknown, and their colour is
            // replaced by that of their neighbours.
            known[i] = colour[i].a >= 1.0f / 255;
        }
    // Transparent pixels take the mean of their known neighbours, ring by ring.
    for (int ring = 0; ring < 12; ++ring) {
        // Pixels filled in this ring become sources only in the next one. Marking them in known at
        // once would smear colours along the scan direction. Pixels more than 12 rings from known
        // colour keep what at() gave.
        std::vector<bool> next = known;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (known[i]) continue;
                Colour sum{0, 0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width + nx;
                        if (!known[j]) continue;
                        sum = {sum.r + colour[j].r, sum.g + colour[j].g, sum.b + colour[j].b, 0};
                        ++count;
                    }
                if (count == 0) continue;
                colour[i] = {sum.r / count, sum.g / count, sum.b / count, 0};
                next[i] = true;
            }
        known.swap(next);
    }
    plat::Picture out(width, height, 3);
    for (std::size_t i = 0; i < n; ++i) {
        out.bytes[3 * i] = byteOf(colour[i].r);
        out.bytes[3 * i + 1] = byteOf(colour[i].g);
        out.bytes[3 * i + 2] = byteOf(colour[i].b);
    }
    return out;
}

plat::Picture Canvas::alphaPicture() const {
    plat::Picture out(width, height, 1);
    // Blending leaves alpha itself unscaled, so it is exported without the division that colour
    // needs.
    for (std::size_t i = 0; i < out.bytes.size(); ++i) out.bytes[i] = byteOf(px[4 * i + 3]);
    return out;
}

} // namespace art
